# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by CPack once it has staged the files: the uninstaller's lists of what it removes, sorted,
# where CPack would list them in the order the build filesystem lists its folders (which differs
# from one filesystem to another). Folders deepest first, as each is removed only once empty.
file(GLOB_RECURSE staged LIST_DIRECTORIES true RELATIVE ${CPACK_TEMPORARY_DIRECTORY}
     ${CPACK_TEMPORARY_DIRECTORY}/*)
list(SORT staged)
set(CPACK_NSIS_DELETE_FILES "")
set(folders "")
foreach(path IN LISTS staged)
  string(REPLACE "/" "\\" windows_path "${path}")
  string(APPEND CPACK_NSIS_DELETE_FILES "  Delete \"$INSTDIR\\${windows_path}\"\n")
  if(IS_DIRECTORY ${CPACK_TEMPORARY_DIRECTORY}/${path})
    list(APPEND folders "${windows_path}")
  endif()
endforeach()
list(SORT folders ORDER DESCENDING)
set(CPACK_NSIS_DELETE_DIRECTORIES "")
foreach(folder IN LISTS folders)
  string(APPEND CPACK_NSIS_DELETE_DIRECTORIES "  RMDir \"$INSTDIR\\${folder}\"\n")
endforeach()
