# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Tessane for Windows: the folder Tessane.exe runs from, installed as one directory, and CPack's
# zip of it (Tessane-<version>-win64.zip) and NSIS installer (Tessane-<version>-win64-setup.exe).
# Only what the program loads ships: Qt's three modules, the windows platform plugin, the
# style plugin, the MinGW runtime and the fallback font, with the licence texts of each, an index
# of which covers which file, and a notice of where the source of all of it is.

# Qt's files that ship, each as folder|target: Qt finds plugins in platforms/ and styles/ beside
# the executable, as it looks in the application's own folder first.
# Qt 6.7 renamed the style plugin (windowsvista, and windows11 beside it). Debian 13's Qt does
# not define plugins' targets unless asked (QT_SKIP_AUTO_PLUGIN_INCLUSION), so the two that
# ship are asked for by name.
if(Qt6_VERSION VERSION_LESS 6.7)
  set(style_plugin QWindowsVistaStylePlugin)
else()
  set(style_plugin QModernWindowsStylePlugin)
endif()
find_package(Qt6QWindowsIntegrationPlugin REQUIRED CONFIG PATHS ${Qt6Gui_DIR} NO_DEFAULT_PATH
             NO_CMAKE_FIND_ROOT_PATH)
find_package(Qt6${style_plugin} REQUIRED CONFIG PATHS ${Qt6Widgets_DIR} NO_DEFAULT_PATH
             NO_CMAKE_FIND_ROOT_PATH)
set(qt_shipped ".|Core" ".|Gui" ".|Widgets" "platforms|QWindowsIntegrationPlugin"
               "styles|${style_plugin}")
foreach(entry IN LISTS qt_shipped)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 folder)
  list(GET entry 1 part)
  install(FILES $<TARGET_FILE:Qt6::${part}> DESTINATION ${folder})
endforeach()

# The compiler's runtime, and the Japanese Gothic loaded where Windows has none.
include(${PROJECT_SOURCE_DIR}/cmake/windows-runtime.cmake)
# Debian ships them with their symbols, which would treble their size.
set(stripped_runtime)
foreach(dll IN LISTS TESSANE_MINGW_RUNTIME)
  get_filename_component(name ${dll} NAME)
  add_custom_command(OUTPUT runtime/${name}
                     COMMAND ${CMAKE_STRIP} -o runtime/${name} ${dll} DEPENDS ${dll})
  list(APPEND stripped_runtime ${CMAKE_BINARY_DIR}/runtime/${name})
endforeach()
add_custom_target(stripped_runtime ALL DEPENDS ${stripped_runtime})
install(FILES ${stripped_runtime} DESTINATION .)
install(FILES ${TESSANE_FALLBACK_FONT} DESTINATION fonts)

# Qt's own texts in each of Tessane's languages (standard buttons and dialogs), where the
# program looks for them.
install(FILES ${TESSANE_QT_TRANSLATIONS} DESTINATION translations)

get_target_property(program_name tessane OUTPUT_NAME)
set(program_file ${program_name}${CMAKE_EXECUTABLE_SUFFIX})
# The files above that come from Debian's packages as they are, each as folder|path.
set(debian_shipped)
foreach(file IN LISTS TESSANE_MINGW_RUNTIME)
  list(APPEND debian_shipped ".|${file}")
endforeach()
list(APPEND debian_shipped "fonts|${TESSANE_FALLBACK_FONT}")
foreach(file IN LISTS TESSANE_QT_TRANSLATIONS)
  list(APPEND debian_shipped "translations|${file}")
endforeach()
# Their licences as SPDX expressions, by file: their packages' copyright files name them in
# Debian's own short names, and for the whole source, not for each file built from it.
set(TESSANE_SHIPPED_LICENCES
    "libstdc++-6.dll|GPL-3.0-or-later WITH GCC-exception-3.1"
    "libgcc_s_seh-1.dll|GPL-3.0-or-later WITH GCC-exception-3.1"
    "libwinpthread-1.dll|MIT AND BSD-3-Clause"
    "ipagp.ttf|IPA")
foreach(language IN LISTS TESSANE_LANGUAGES)
  list(APPEND TESSANE_SHIPPED_LICENCES "qtbase_${language}.qm|GPL-3.0-only WITH Qt-GPL-exception-1.0")
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/windows-licenses.cmake)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME Tessane)
set(CPACK_PACKAGE_VERSION ${TESSANE_VERSION_TEXT})
set(CPACK_PACKAGE_VENDOR ${TESSANE_COMPANY})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator for staff readings")
set(CPACK_PACKAGE_FILE_NAME Tessane-${TESSANE_VERSION_TEXT}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Tessane)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Tessane)
# The installer is CPack's NSIS generator with a script of our own (packaging/nsis/), which
# remembers where Tessane is installed, replaces an older install wherever it is, and whose
# uninstaller leaves nothing behind.
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/nsis)
set(CPACK_TESSANE_PROGRAM ${program_file})
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DISPLAY_NAME Tessane)
set(CPACK_NSIS_PACKAGE_NAME Tessane)
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/icons/tessane.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/icons/tessane.ico)
set(CPACK_NSIS_URL_INFO_ABOUT ${TESSANE_HOMEPAGE})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# The installer's name differs from the zip's by "-setup".
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/windows-cpack-options.cmake)
# Stripping writes the PE headers again, with SOURCE_DATE_EPOCH as their time where it is set.
set(CPACK_STRIP_FILES ON)
# The NSIS names above ($PROGRAMFILES64) reach the installer script as written, without a second
# round of CMake's escapes.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/nsis-uninstall-lists.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/sorted-zip.cmake)
include(CPack)
