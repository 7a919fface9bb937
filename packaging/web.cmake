# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The site's notice and the release's zip of the site, for resources/web/CMakeLists.txt (which
# sets licence_packages, the Debian packages whose parts tessane.wasm holds). As for Windows,
# with the same code (packaging/source-packages.cmake): the notice lists Tessane's source
# archive and every file of the Debian source packages of what the site holds, with their
# checksums; the font's licence agreement, from the font package's upstream source, goes beside
# its licence; the build tree gets source-packages.txt, the source packages the release ships
# beside the zip (`scripts/web.sh sources`). The zip, Tessane-<version>-web.zip, is CPack's,
# sorted and dated as the Windows zip is (packaging/sorted-zip.cmake).

include(${CMAKE_CURRENT_LIST_DIR}/source-packages.cmake)

# The source packages, as name|version: Qt's from the .dsc that scripts/web.sh built it from, the
# others from the packages installed, with what their files were built from besides.
qt_source_package(source_packages)
foreach(package IN LISTS licence_packages)
  if(package STREQUAL qt6-base-dev)
    continue()
  endif()
  debian_package_sources(${package} version source source_packages)
  if(package STREQUAL fonts-ipafont-gothic)
    font_agreement(${source} font_agreement)
  endif()
endforeach()
write_source_packages(source_packages)

# The notice: Tessane's source archive, the release's or that of the last commit, which
# scripts/web.sh makes where git is; then the files of the source packages.
notice_sources(sources ${source_packages})
set(web_notice ${CMAKE_CURRENT_BINARY_DIR}/NOTICE.txt)
configure_file(${CMAKE_CURRENT_LIST_DIR}/web-notice.txt.in ${web_notice} @ONLY)

# The zip: the site, as built, in a folder of the zip's name; the program's other install rules
# (the desktop's) are not the site's.
install(DIRECTORY ${TESSANE_SITE_DIR}/ DESTINATION . COMPONENT site)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Tessane;site;/")
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Tessane)
set(CPACK_PACKAGE_VERSION ${TESSANE_VERSION_TEXT})
set(CPACK_PACKAGE_VENDOR ${TESSANE_COMPANY})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for staff readings, for the browser")
# Files of the project rather than CMake's templates: on Debian 12 the zip is made by Debian 12's
# cpack from the tree that Debian 13's CMake configured (scripts/web.sh), whose templates are
# elsewhere.
set(CPACK_PACKAGE_DESCRIPTION_FILE ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_RESOURCE_FILE_WELCOME ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_PACKAGE_FILE_NAME Tessane-${TESSANE_VERSION_TEXT}-web)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/sorted-zip.cmake)
include(CPack)
