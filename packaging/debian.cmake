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
# Libraries from the binary itself; what it loads at run time is needed as well, though nothing
# links it: the window's font. Qt's own translations (the message box, the text box's menu in
# Japanese) are recommended: without them those texts are in English.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic | fonts-japanese-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_STRIP_FILES ON)
# CPack's strip leaves the compilers' notes (.comment, .note) that Debian's dh_strip takes out;
# they go the same way here, after it.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment --remove-section=.note
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/$<TARGET_FILE_NAME:tessane>\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")

# What Debian's policy asks of every package: the copyright file, the changelog and a manual
# page, the last two compressed without a timestamp so that rebuilds give the same bytes.
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in packaging/copyright @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tessane.1.in packaging/tessane.1 @ONLY)
set(packaging_dir ${CMAKE_CURRENT_BINARY_DIR}/packaging)
add_custom_command(
  OUTPUT ${packaging_dir}/changelog.gz ${packaging_dir}/tessane.1.gz
  COMMAND gzip -9nc ${CMAKE_CURRENT_LIST_DIR}/changelog > ${packaging_dir}/changelog.gz
  COMMAND gzip -9nc ${packaging_dir}/tessane.1 > ${packaging_dir}/tessane.1.gz
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog ${packaging_dir}/tessane.1
  COMMENT "Compressing the changelog and the manual page")
add_custom_target(package_docs ALL DEPENDS ${packaging_dir}/changelog.gz
                                           ${packaging_dir}/tessane.1.gz)
install(FILES ${packaging_dir}/copyright ${packaging_dir}/changelog.gz DESTINATION ${doc_dir})
install(FILES ${packaging_dir}/tessane.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

include(CPack)
