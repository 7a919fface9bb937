# `cpack -G DEB` in the build folder makes tessane_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessane)
set(CPACK_PACKAGE_VERSION ${TESSANE_VERSION_TEXT})
set(CPACK_PACKAGE_VENDOR ${TESSANE_COMPANY})
set(CPACK_PACKAGE_CONTACT "${TESSANE_COMPANY} <developers@tessane.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for staff readings")
set(CPACK_PACKAGE_DESCRIPTION "Tessane turns a staff reading into the corrected radius and \
the Tessane value,\nshown as a whole part, minutes and seconds.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TESSANE_HOMEPAGE})
# Libraries from the binary itself; the window's font is needed as well, though nothing
# links it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic | fonts-japanese-gothic")
set(CPACK_STRIP_FILES ON)
include(CPack)
