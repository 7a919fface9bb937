# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package is made by Debian's own tools from debian/ (`dpkg-buildpackage`, with dh
# running this project's CMake install); what it takes from here: the manual page, which dh
# compresses, the notice of where the package's source is, and the project's address for its
# Homepage (debian/rules).
configure_file(${CMAKE_CURRENT_LIST_DIR}/tessane.1.in packaging/tessane.1 @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/tessane.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/packaging/homepage "${TESSANE_HOMEPAGE}")

# The Debian package's version, as Debian's tools read it from debian/changelog (the package
# test checks that it is of this version).
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/debian/changelog)
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog newest LIMIT_COUNT 1)
string(REGEX REPLACE "^[^ ]+ \\(([^)]+)\\).*" "\\1" debian_version "${newest}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian-notice.txt.in packaging/NOTICE @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/NOTICE
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tessane)
