# The Windows build's tests, run here under Wine: the calculation (the Windows C runtime's pow,
# sqrt and floor), the window on the windows platform plugin, the resources as linked into
# Tessane.exe, and the zip and the installer as a user gets them.
include(${PROJECT_SOURCE_DIR}/cmake/windows-runtime.cmake)

set(wine ${CMAKE_CURRENT_SOURCE_DIR}/wine.sh)
set(dll_dirs ${QT6_INSTALL_PREFIX}/bin)
foreach(dll IN LISTS TESSANE_MINGW_RUNTIME)
  get_filename_component(dir ${dll} DIRECTORY)
  list(APPEND dll_dirs ${dir})
endforeach()
list(REMOVE_DUPLICATES dll_dirs)
list(JOIN dll_dirs ":" dll_dirs)
set(wine_env "TESSANE_WINEPREFIX=${CMAKE_BINARY_DIR}/wine" "TESSANE_WINEPATH=${dll_dirs}")

# One prefix for the build, made by the first test that needs it; tests that change it or draw
# on a screen work on copies.
add_test(NAME wine_prefix COMMAND ${wine} --prefix)
set_tests_properties(wine_prefix PROPERTIES ENVIRONMENT "${wine_env}" FIXTURES_SETUP wine
                     TIMEOUT 300)

set_target_properties(calc_test PROPERTIES CROSSCOMPILING_EMULATOR ${wine})
add_test(NAME calc_windows COMMAND calc_test)

# Under Wine, Qt Test's plain output goes to the debugger even with -o -,txt; TAP reaches stdout.
set_target_properties(form1_test PROPERTIES CROSSCOMPILING_EMULATOR "${wine};--display")
add_test(NAME form1_windows COMMAND form1_test -o -,tap)
# Without the machine's fonts, as on a Windows without Japanese fonts: the font shipped beside
# the program has to be the one in use.
add_test(NAME form1_windows_no_japanese_fonts COMMAND form1_test -o -,tap)
add_custom_command(TARGET form1_test POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TESSANE_FALLBACK_FONT}
          $<TARGET_FILE_DIR:form1_test>/fonts/ipagp.ttf)
set_tests_properties(form1_windows_no_japanese_fonts PROPERTIES ENVIRONMENT
                     "TESSANE_WINE_NO_HOST_FONTS=1;QT_QPA_PLATFORM=windows;${wine_env}")
set_tests_properties(form1_windows PROPERTIES ENVIRONMENT
                     "QT_QPA_PLATFORM=windows;TESSANE_TEST_LOGICAL_DPI=96;${wine_env}")
# Japanese where Windows' display language is Japanese: Wine takes it from LANG (LANGUAGE
# and LC_MESSAGES it leaves aside), and Qt's texts come from translations/ beside the
# program, as in the zip.
add_test(NAME form1_windows_japanese
         COMMAND form1_test -o -,tap startsMaximizedAndEmpty refusalInTheUsersLanguage
                 qtTextsInTheUsersLanguage copyInTheUsersLanguage resultNamesInTheUsersLanguage)
add_custom_command(TARGET form1_test POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${TESSANE_QT_TRANSLATIONS}
          $<TARGET_FILE_DIR:form1_test>/translations/qtbase_ja.qm)
set_tests_properties(form1_windows_japanese PROPERTIES ENVIRONMENT
                     "QT_QPA_PLATFORM=windows;TESSANE_TEST_LANGUAGE=ja;${wine_env}")
# The other runs are in English whatever the caller's language.
set(language_settings LANGUAGE LC_ALL LC_MESSAGES LANG)
list(TRANSFORM language_settings APPEND "=unset:" OUTPUT_VARIABLE no_language)
set_tests_properties(form1_windows form1_windows_no_japanese_fonts PROPERTIES
                     ENVIRONMENT_MODIFICATION "${no_language}")
set_tests_properties(form1_windows_japanese PROPERTIES
                     ENVIRONMENT_MODIFICATION "${no_language};LANG=set:ja_JP.UTF-8")

# The resources as linked, read out of Tessane.exe through Windows' own resource functions,
# with the same checks as for the compiled script.
add_resources_test(TESSANE_EXE_FILE="$<TARGET_FILE:tessane>")
add_dependencies(resources_test tessane)
set_target_properties(resources_test PROPERTIES CROSSCOMPILING_EMULATOR ${wine})
add_test(NAME resources_windows_exe COMMAND resources_test)

set_tests_properties(calc_windows form1_windows form1_windows_no_japanese_fonts
                     form1_windows_japanese resources_windows_exe PROPERTIES FIXTURES_REQUIRED wine)
set_property(TEST calc_windows resources_windows_exe APPEND PROPERTY ENVIRONMENT ${wine_env})

# The zip and the installer, made by CPack as `cpack` in the build folder makes them.
set(packages ${CMAKE_CURRENT_BINARY_DIR}/packages)
add_test(NAME windows_packages
         COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}
                 cpack --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake -B ${packages})
set_tests_properties(windows_packages PROPERTIES FIXTURES_SETUP windows_packages TIMEOUT 300)

set(package_name Tessane-${TESSANE_VERSION_TEXT}-win64)
add_test(NAME windows_zip
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows_zip_test.sh ${packages}/${package_name}.zip)
add_test(NAME windows_installer
         COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows_installer_test.sh
                 ${packages}/${package_name}-setup.exe)
set_tests_properties(windows_zip windows_installer PROPERTIES
  ENVIRONMENT "${wine_env}" FIXTURES_REQUIRED "wine;windows_packages" TIMEOUT 300)

# The zip and the installer built twice more, from copies of the sources in two other folders
# with another time zone, umask and locale and the same cached Qt, must be the same files
# (diffoscope shows where not).
add_test(NAME windows_release_reproducible
         COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/release.sh twice windows
                 ${CMAKE_CURRENT_BINARY_DIR}/release-twice)
set_tests_properties(windows_release_reproducible PROPERTIES TIMEOUT 1200)
