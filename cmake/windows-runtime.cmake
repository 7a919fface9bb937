# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What Tessane.exe needs beside it besides Qt. TESSANE_MINGW_RUNTIME: the DLLs of the
# compiler's runtime, from the compiler that builds it.
set(TESSANE_MINGW_RUNTIME)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dll} is")
  endif()
  list(APPEND TESSANE_MINGW_RUNTIME ${path})
endforeach()

# The Japanese Gothic the program loads for itself where Windows has none of the faces it asks
# for (a Windows without Japanese fonts, or Wine without the machine's fonts).
set(TESSANE_FALLBACK_FONT /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf
    CACHE FILEPATH "The Japanese Gothic shipped beside Tessane.exe")

# Qt's own texts (the message box, the text box's menu) in each of Tessane's languages, which
# the Qt built here does not have: TESSANE_QT_TRANSLATIONS.
set(TESSANE_QT_TRANSLATIONS_DIR /usr/share/qt6/translations
    CACHE PATH "Where Qt's translations shipped beside Tessane.exe are taken from")
list(TRANSFORM TESSANE_LANGUAGES REPLACE "(.+)" "${TESSANE_QT_TRANSLATIONS_DIR}/qtbase_\\1.qm"
     OUTPUT_VARIABLE TESSANE_QT_TRANSLATIONS)
