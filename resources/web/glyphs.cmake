# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The characters the window's font must hold, into OUT: printable ASCII, and every text of the
# catalogues in CATALOGUES (the program's .ts files, whole; Qt's .qm files, of the contexts
# whose texts the program shows: the text box's menu, the boxes' buttons, the keys' names).
# LCONVERT reads the .qm files.
set(qt_contexts QLineEdit QWidgetTextControl QDialogButtonBox QPlatformTheme QMessageBox
    QShortcut QKeySequence QDialog)
set(text "")
foreach(code RANGE 32 126)
  string(ASCII ${code} character)
  string(APPEND text "${character}")
endforeach()
foreach(catalogue IN LISTS CATALOGUES)
  if(catalogue MATCHES "\\.qm$")
    execute_process(COMMAND ${LCONVERT} -i ${catalogue} -of ts -o ${OUT}.ts
                    COMMAND_ERROR_IS_FATAL ANY)
    file(READ ${OUT}.ts content)
    file(REMOVE ${OUT}.ts)
    set(wanted "")
    foreach(context IN LISTS qt_contexts)
      string(FIND "${content}" "<name>${context}</name>" start)
      if(start EQUAL -1)
        continue()
      endif()
      string(SUBSTRING "${content}" ${start} -1 rest)
      string(FIND "${rest}" "</context>" end)
      string(SUBSTRING "${rest}" 0 ${end} block)
      string(APPEND wanted "${block}")
    endforeach()
    set(content "${wanted}")
  else()
    file(READ ${catalogue} content)
  endif()
  string(REGEX MATCHALL "<(source|translation|numerusform)[^>]*>[^<]*<" texts "${content}")
  foreach(one IN LISTS texts)
    string(REGEX REPLACE "^<[^>]*>" "" one "${one}")
    string(APPEND text "${one}")
  endforeach()
endforeach()
file(WRITE ${OUT} "${text}\n")
