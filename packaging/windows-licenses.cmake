# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The licences of the Windows folder, for packaging/windows.cmake, from what it ships:
# licenses/INDEX.txt names, for each file, the parts built into it and the copyright lines,
# licence and texts of each; the texts are in licenses/; NOTICE.txt lists the source files of all
# of it with their checksums. Qt's licences were gathered from its source and its configure
# result beside the cached Qt (qt-built-in.sh, qt-notices.cmake); the files taken as they are
# from Debian's packages have their packages' copyright files, with the texts that those name in
# /usr/share/common-licenses/ shipped in licenses/common-licenses/, and named there instead.
# The build tree gets source-packages.txt: the Debian source packages of what ships, for
# `scripts/windows.sh sources`. The source packages and the notice's list of their files are
# gathered as for the site (packaging/source-packages.cmake).
set(licenses_dir ${CMAKE_BINARY_DIR}/licenses)
file(REMOVE_RECURSE ${licenses_dir})
set(TESSANE_QT_NOTICES ${QT6_INSTALL_PREFIX}/notices
    CACHE PATH "The licences gathered from the source of the Qt built (scripts/windows.sh)")
set(qt_notices ${TESSANE_QT_NOTICES}/qt-notices.cmake)
include(${qt_notices} OPTIONAL RESULT_VARIABLE found)
if(NOT found OR NOT qt_files)
  message(FATAL_ERROR "${TESSANE_QT_NOTICES} holds no licences gathered from the source of the "
                      "Qt in ${QT6_INSTALL_PREFIX} (scripts/windows.sh gathers them)")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/source-packages.cmake)

# A text of the folder from its template, with Windows' own line ends, in the values filled in
# too: older Notepads show a file without them as one line.
function(windows_text template out)
  file(READ ${template} text)
  string(CONFIGURE "${text}" text @ONLY)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${out} "${text}")
endfunction()

# The index, as it is written: a file, then for each part its licences and texts (paths in the
# folder, as Windows writes them).
set(index "")
function(index_part name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "COPYRIGHT;LICENCES;TEXTS")
  string(APPEND index "  ${name}\n")
  foreach(line IN LISTS arg_COPYRIGHT)
    string(REGEX REPLACE "^Copyright *(\\([cC]\\)|©)? *" "" line "${line}")
    string(APPEND index "    Copyright: ${line}\n")
  endforeach()
  foreach(line IN LISTS arg_LICENCES)
    string(APPEND index "    Licence: ${line}\n")
  endforeach()
  foreach(text IN LISTS arg_TEXTS)
    string(REPLACE "/" "\\" text "${text}")
    string(APPEND index "    Text: ${text}\n")
  endforeach()
  set(index "${index}" PARENT_SCOPE)
endfunction()
# A shipped file's path in the folder, as Windows writes it, in OUT (FOLDER "." for the folder
# itself).
function(folder_path folder name out)
  if(folder STREQUAL ".")
    set(${out} ${name} PARENT_SCOPE)
  else()
    set(${out} "${folder}\\${name}" PARENT_SCOPE)
  endif()
endfunction()
# A shipped file's line.
function(index_file folder name)
  folder_path(${folder} ${name} path)
  string(APPEND index "\n${path}\n")
  set(index "${index}" PARENT_SCOPE)
endfunction()
# One of Qt's files, as built: Qt's own part (its target), with the copyright lines and
# licences of its sources, then each piece of third-party code built into it.
set(qt_texts)
function(index_qt_file name)
  if(NOT name IN_LIST qt_files)
    message(FATAL_ERROR "Qt's build, as gathered in ${qt_notices}, makes no ${name}")
  endif()
  list(TRANSFORM qt_file_${name}_texts PREPEND licenses/ OUTPUT_VARIABLE texts)
  index_part("Qt: ${qt_file_${name}_target}${ARGN}" COPYRIGHT ${qt_file_${name}_copyright}
             LICENCES ${qt_file_${name}_licences} TEXTS ${texts})
  list(APPEND qt_texts ${qt_file_${name}_texts})
  foreach(record IN LISTS qt_file_${name}_records)
    set(texts ${qt_attribution_${record}_texts})
    list(TRANSFORM texts PREPEND licenses/ OUTPUT_VARIABLE shipped)
    index_part("Qt: ${qt_file_${name}_target}: ${qt_attribution_${record}_name}"
               COPYRIGHT ${qt_attribution_${record}_copyright}
               LICENCES "${qt_attribution_${record}_licence}" TEXTS ${shipped})
    list(APPEND qt_texts ${texts})
  endforeach()
  set(index "${index}" PARENT_SCOPE)
  set(qt_texts "${qt_texts}" PARENT_SCOPE)
endfunction()

# Tessane.exe, with Qt's entry point linked in (Qt links it into every Windows program built
# with it).
string(APPEND index "${program_file}\n")
index_part(Tessane COPYRIGHT "${TESSANE_COPYRIGHT_YEARS} ${TESSANE_COMPANY}"
           LICENCES ${TESSANE_LICENSE} TEXTS licenses/Tessane/LICENSE)
get_target_property(location Qt6::EntryPointImplementation LOCATION)
get_filename_component(name ${location} NAME)
index_qt_file(${name} " (${name}, linked in)")

# Qt's files; their paths for the notice.
set(qt_dlls)
foreach(entry IN LISTS qt_shipped)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 folder)
  list(GET entry 1 part)
  get_target_property(location Qt6::${part} LOCATION)
  get_filename_component(name ${location} NAME)
  index_file(${folder} ${name})
  index_qt_file(${name})
  folder_path(${folder} ${name} path)
  list(APPEND qt_dlls ${path})
endforeach()
list(JOIN qt_dlls ", " qt_dlls)
list(REMOVE_DUPLICATES qt_texts)
foreach(text IN LISTS qt_texts)
  get_filename_component(folder ${text} DIRECTORY)
  install(FILES ${TESSANE_QT_NOTICES}/${text} DESTINATION licenses/${folder})
endforeach()

# The source packages of everything shipped, as name|version: Qt's from the .dsc it was built
# from.
qt_source_package(source_packages)

# The files from Debian's packages: each package's copyright file, and the texts it names.
set(common_licenses)
set(copyrights)
foreach(entry IN LISTS debian_shipped)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 folder)
  list(GET entry 1 path)
  get_filename_component(real ${path} REALPATH)
  execute_process(COMMAND dpkg-query -S ${real} OUTPUT_VARIABLE owner RESULT_VARIABLE status
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${real} (shipped in ${folder}) is in no Debian package: its licence is "
                        "not known")
  endif()
  string(REGEX REPLACE "[:,].*" "" package "${owner}")
  debian_package_sources(${package} version source source_packages)
  if(path STREQUAL TESSANE_FALLBACK_FONT)
    font_agreement(${source} agreement)
    install(FILES ${agreement} DESTINATION fonts)
  endif()
  set(copyright licenses/Debian/${package}/copyright.txt)
  if(NOT package IN_LIST copyrights)
    list(APPEND copyrights ${package})
    file(READ /usr/share/doc/${package}/copyright text)
    string(REGEX MATCHALL "/usr/share/common-licenses/[A-Za-z0-9+-]+(\\.[0-9]+)*" named
           "${text}")
    list(REMOVE_DUPLICATES named)
    set(texts_${package} ${copyright})
    string(REGEX REPLACE "/usr/share/common-licenses/([A-Za-z0-9+-]+(\\.[0-9]+)*)"
           "licenses\\\\common-licenses\\\\\\1.txt" text "${text}")
    foreach(common IN LISTS named)
      get_filename_component(licence ${common} NAME)
      list(APPEND common_licenses ${licence})
      list(APPEND texts_${package} licenses/common-licenses/${licence}.txt)
    endforeach()
    file(WRITE ${CMAKE_BINARY_DIR}/${copyright} "${text}")
    get_filename_component(destination ${copyright} DIRECTORY)
    install(FILES ${CMAKE_BINARY_DIR}/${copyright} DESTINATION ${destination})
  endif()
  get_filename_component(name ${path} NAME)
  index_file(${folder} ${name})
  string(REGEX REPLACE "[.+*?^$()\\[\\]|]" "\\\\\\0" name_regex "${name}")
  set(licence ${TESSANE_SHIPPED_LICENCES})
  list(FILTER licence INCLUDE REGEX "^${name_regex}[|]")
  if(NOT licence)
    message(FATAL_ERROR "${name} (from ${package}) has no licence in TESSANE_SHIPPED_LICENCES")
  endif()
  string(REGEX REPLACE "^[^|]*[|]" "" licence "${licence}")
  set(how "")
  if(path IN_LIST TESSANE_MINGW_RUNTIME)
    set(how ", stripped of its symbols")
  endif()
  set(texts ${texts_${package}})
  if(path STREQUAL TESSANE_FALLBACK_FONT)
    list(PREPEND texts fonts/${TESSANE_FONT_AGREEMENT_NAME})
  endif()
  index_part("${real} from Debian's package ${package} ${version}${how}" LICENCES "${licence}"
             TEXTS ${texts})
endforeach()
list(REMOVE_DUPLICATES common_licenses)
file(MAKE_DIRECTORY ${licenses_dir}/common-licenses)
foreach(licence IN LISTS common_licenses)
  # The names Debian gives the newest versions (GPL, LGPL) are links to them.
  file(COPY_FILE /usr/share/common-licenses/${licence}
       ${licenses_dir}/common-licenses/${licence}.txt)
endforeach()
if(common_licenses)
  install(DIRECTORY ${licenses_dir}/common-licenses DESTINATION licenses)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION licenses/Tessane)

write_source_packages(source_packages)

windows_text(${CMAKE_CURRENT_LIST_DIR}/windows-index.txt.in ${licenses_dir}/INDEX.txt)
install(FILES ${licenses_dir}/INDEX.txt DESTINATION licenses)

# The notice: Tessane's source archive, then every file of each source package, each with its
# SHA-256.
notice_sources(sources ${source_packages})
windows_text(${CMAKE_CURRENT_LIST_DIR}/windows-notice.txt.in ${CMAKE_BINARY_DIR}/NOTICE.txt)
install(FILES ${CMAKE_BINARY_DIR}/NOTICE.txt DESTINATION .)
