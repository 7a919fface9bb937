# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The site's notice and the release's zip of the site, for resources/web/CMakeLists.txt (which
# sets licence_packages, the Debian packages whose parts tessane.wasm holds). As for Windows
# (packaging/windows-licenses.cmake): the notice lists Tessane's source archive and every file
# of the Debian source packages of what the site holds, with their checksums; the font's licence
# agreement, from the font package's upstream source, goes beside its licence; the build tree
# gets source-packages.txt, the source packages the release ships beside the zip
# (`scripts/web.sh sources`). The zip, Tessane-<version>-web.zip, is CPack's, sorted and dated
# as the Windows zip is (packaging/sorted-zip.cmake).

# The source packages, as name|version: Qt's from the .dsc that scripts/web.sh built it from, the
# others from the packages installed, with what their files were built from besides (Debian's
# Built-Using).
file(GLOB qt_dsc ${QT6_INSTALL_PREFIX}/source/*.dsc)
list(LENGTH qt_dsc count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${QT6_INSTALL_PREFIX}/source/ holds ${count} .dsc files, not Qt's one")
endif()
file(STRINGS ${qt_dsc} qt_source REGEX "^(Source|Version): ")
string(REGEX REPLACE "Source: ([^;]*);Version: ([^;]*)" "\\1|\\2" qt_source "${qt_source}")
set(source_packages ${qt_source})
foreach(package IN LISTS licence_packages)
  if(package STREQUAL qt6-base-dev)
    continue()
  endif()
  execute_process(
    COMMAND dpkg-query -W "-f=\${source:Package}|\${source:Version}\n\${Built-Using}" ${package}
    OUTPUT_VARIABLE fields OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" fields "${fields}")
  list(POP_FRONT fields source built_using)
  list(APPEND source_packages ${source})
  string(REGEX MATCHALL "[^ ,]+ \\(= [^)]+\\)" built_using "${built_using}")
  foreach(other IN LISTS built_using)
    string(REGEX REPLACE "([^ ]+) \\(= ([^)]+)\\)" "\\1|\\2" other "${other}")
    list(APPEND source_packages ${other})
  endforeach()
  if(package STREQUAL fonts-ipafont-gothic)
    set(font_source ${source})
  endif()
endforeach()
list(REMOVE_DUPLICATES source_packages)
list(SORT source_packages)
string(REPLACE ";" "\n" lines "${source_packages}")
string(REPLACE "|" " " lines "${lines}")
file(WRITE ${CMAKE_BINARY_DIR}/source-packages.txt "${lines}\n")

# The IPA Font Licence asks for its agreement with the font, as its authors wrote it.
set(font_agreement_name IPA_Font_License_Agreement_v1.0.txt)
string(REPLACE "|" ";" font_source "${font_source}")
execute_process(COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/windows.sh upstream-file ${font_source}
                        ${font_agreement_name}
                OUTPUT_VARIABLE font_agreement OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)

# Tessane's source archive, which the notice names with its checksum: the release's, or that of
# the last commit, which scripts/web.sh makes where git is.
set(TESSANE_SOURCE_ARCHIVE "" CACHE FILEPATH
    "Tessane's source archive, which the site's notice names with its checksum")
if(NOT TESSANE_SOURCE_ARCHIVE)
  message(FATAL_ERROR "TESSANE_SOURCE_ARCHIVE does not name the source archive these sources "
                      "are from, for the notice (scripts/web.sh names it)")
endif()
get_filename_component(name ${TESSANE_SOURCE_ARCHIVE} NAME)
if(NOT name STREQUAL "${CPACK_SOURCE_PACKAGE_FILE_NAME}.tar.gz")
  message(FATAL_ERROR "${TESSANE_SOURCE_ARCHIVE} is not ${CPACK_SOURCE_PACKAGE_FILE_NAME}.tar.gz")
endif()
file(SHA256 ${TESSANE_SOURCE_ARCHIVE} sum)
set(sources "  ${sum}  ${name}\n")
foreach(source IN LISTS source_packages)
  string(REPLACE "|" ";" source "${source}")
  execute_process(COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/windows.sh source-files ${source}
                  OUTPUT_VARIABLE files COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE "([^\n]+)\n" "  \\1\n" files "${files}")
  string(APPEND sources "${files}")
endforeach()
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
