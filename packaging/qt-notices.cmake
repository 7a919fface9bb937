# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The licences of Qt for Windows, gathered from the unpacked source it was built from and the
# files of it built into each of its DLLs, once per cached Qt (scripts/windows.sh), for the
# Windows files to ship:
#   cmake -DQT_SOURCE=<qtbase> -DBUILT_IN=<folder> -DOUT=<folder> -DSCANNER=<qtattributionsscanner>
#         -P qt-notices.cmake
# BUILT_IN holds, for each file Qt's build makes, the list packaging/qt-built-in.sh wrote of the
# source files built into it. OUT gets the texts (Qt/<licence>.txt, Qt/<file>/...,
# Qt/3rdparty/<record>/...) and qt-notices.cmake, which packaging/windows-licenses.cmake reads:
# - for each file (qt_files): its target, the licences that the SPDX lines of Qt's own sources
#   built into it give, without the commercial one, which is for The Qt Company's licensees
#   only, with their texts, and those sources' copyright lines; a licence whose text is a
#   template for the holder's name (BSD's) gets a text of its own with them;
# - the third-party code built into it, as Qt's attribution records (qt_attribution.json, read
#   by Qt's own scanner) name it: each record's licence files and a note of its copyright.
cmake_minimum_required(VERSION 3.25)
foreach(variable QT_SOURCE BUILT_IN OUT SCANNER)
  if(NOT ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT}/Qt/3rdparty)
set(data "# Made by packaging/qt-notices.cmake from Qt's source.\n")

# A value of the data file, whatever characters it holds.
function(quoted out value)
  set(${out} "[==[${value}]==]" PARENT_SCOPE)
endfunction()

# The texts that a licence file names without holding them, where Qt's records leave them out:
# FreeType's (for FreeType and for Qt's rasterizer taken from it) offers two licences, each in a
# file of its own. By path in Qt's source: the licence file, then the files it names.
get_filename_component(source_root ${QT_SOURCE} REALPATH)
set(named_by_src/3rdparty/freetype/LICENSE.txt src/3rdparty/freetype/docs/FTL.TXT
    src/3rdparty/freetype/docs/GPLv2.TXT)

# The files of Qt's source built into each file of the build: qt_built_<file> (Qt's own among
# them until the records below claim theirs).
file(GLOB lists ${BUILT_IN}/*.txt)
list(SORT lists)
set(qt_files)
foreach(list IN LISTS lists)
  get_filename_component(name ${list} NAME)
  string(REGEX REPLACE "\\.txt$" "" name "${name}")
  file(STRINGS ${list} lines)
  list(POP_FRONT lines target)
  list(APPEND qt_files ${name})
  set(qt_built_${name} ${lines})
  set(qt_own_${name} ${lines})
  set(qt_records_${name})
  string(APPEND data "list(APPEND qt_files ${name})\nset(qt_file_${name}_target ${target})\n")
endforeach()
if(NOT qt_files)
  message(FATAL_ERROR "${BUILT_IN} has no lists of the files built into Qt's")
endif()

# The third-party code built into each file, as Qt's scanner reads the records (it resolves their
# licence files and their older and newer forms alike). Records for Qt's tools, tests and
# examples alone are left out: none of them ships.
execute_process(COMMAND ${SCANNER} --output-format json -o ${OUT}/attributions.json
                        ${QT_SOURCE}/src
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCANNER} failed (${status}): ${errors}")
endif()
file(READ ${OUT}/attributions.json records)
file(REMOVE ${OUT}/attributions.json)
# In the order of their modules, names and places: the scanner's follows the filesystem's.
string(JSON count LENGTH "${records}")
math(EXPR last "${count} - 1")
set(order)
foreach(i RANGE ${last})
  foreach(field QDocModule Id Path)
    string(JSON ${field} ERROR_VARIABLE none GET "${records}" ${i} ${field})
  endforeach()
  list(APPEND order "${QDocModule}/${Id}/${Path}|${i}")
endforeach()
list(SORT order)
set(number 0)
foreach(entry IN LISTS order)
  string(REGEX REPLACE ".*[|]" "" i "${entry}")
  string(JSON record GET "${records}" ${i})
  string(JSON parts ERROR_VARIABLE none GET "${record}" QtParts)
  string(JSON module ERROR_VARIABLE none GET "${record}" QDocModule)
  if(NOT parts MATCHES "\"libs\"" OR NOT module)
    continue()
  endif()
  string(JSON Path GET "${record}" Path)
  string(JSON Files ERROR_VARIABLE none GET "${record}" Files)
  get_filename_component(Path ${Path} REALPATH)
  file(RELATIVE_PATH Path ${source_root} ${Path})
  string(REGEX REPLACE "[.+*?^$()\\[\\]|]" "\\\\\\0" path_regex "${Path}")
  if(none OR Files STREQUAL "")
    set(code_regex "^${path_regex}(/|$)")
  else()
    string(REGEX MATCHALL "[^ ,]+" Files "${Files}")
    list(TRANSFORM Files REPLACE "[.+*?^$()\\[\\]|]" "\\\\\\0")
    list(JOIN Files "|" Files)
    set(code_regex "^${path_regex}/(${Files})$")
  endif()
  # A header that only declares what a source elsewhere defines (a DLL including another's) is
  # not the code: a record counts where a source of its is compiled in, or, for a record of
  # headers alone, where one of them is included.
  set(headers_regex "\\.(h|hh|hpp|hxx)$")
  set(header_only FALSE)
  if(Path MATCHES "${headers_regex}")
    set(header_only TRUE)
  elseif(Files)
    string(REPLACE "|" ";" listed "${Files}")
    list(FILTER listed EXCLUDE REGEX "${headers_regex}")
    if(NOT listed)
      set(header_only TRUE)
    endif()
  endif()
  set(built_into)
  foreach(name IN LISTS qt_files)
    set(matched ${qt_built_${name}})
    list(FILTER matched INCLUDE REGEX "${code_regex}")
    if(NOT header_only)
      list(FILTER matched EXCLUDE REGEX "${headers_regex}")
    endif()
    if(matched)
      list(APPEND built_into ${name})
      list(FILTER qt_own_${name} EXCLUDE REGEX "${code_regex}")
    endif()
  endforeach()
  if(NOT built_into)
    continue()
  endif()
  foreach(field Id Name QtUsage License LicenseId Copyright CopyrightFile LicenseFile)
    string(JSON ${field} ERROR_VARIABLE none GET "${record}" ${field})
    if(none)
      set(${field} "")
    endif()
  endforeach()
  set(files ${LicenseFile})
  string(JSON more ERROR_VARIABLE none LENGTH "${record}" LicenseFiles)
  if(NOT none AND more GREATER 0)
    math(EXPR more "${more} - 1")
    foreach(j RANGE ${more})
      string(JSON file GET "${record}" LicenseFiles ${j})
      list(APPEND files ${file})
    endforeach()
  endif()
  if(CopyrightFile)
    list(APPEND files ${CopyrightFile})
  endif()
  foreach(file IN LISTS files)
    get_filename_component(file ${file} REALPATH)
    file(RELATIVE_PATH file ${source_root} ${file})
    list(TRANSFORM named_by_${file} PREPEND ${source_root}/ OUTPUT_VARIABLE named)
    list(APPEND files ${named})
  endforeach()
  list(REMOVE_DUPLICATES files)
  math(EXPR number "${number} + 1")
  set(folder Qt/3rdparty/${Id})
  if(EXISTS ${OUT}/${folder})
    set(folder Qt/3rdparty/${Id}-${number})
  endif()
  file(MAKE_DIRECTORY ${OUT}/${folder})
  set(texts)
  foreach(file IN LISTS files)
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "Qt's record ${Id} names ${file}, which is not there")
    endif()
    get_filename_component(name ${file} NAME)
    if(EXISTS ${OUT}/${folder}/${name})
      message(FATAL_ERROR "Qt's record ${Id} has two files named ${name}")
    endif()
    file(COPY ${file} DESTINATION ${OUT}/${folder})
    list(APPEND texts ${folder}/${name})
  endforeach()
  # As an SPDX expression: some records write its operators in lower case, and a licence that
  # SPDX does not list is a reference of this record's own.
  string(REGEX REPLACE " (or|OR|and|AND|WITH) |[()]" "" ids "${LicenseId}")
  if(NOT ids MATCHES "^[A-Za-z0-9.+-]+$")
    string(MAKE_C_IDENTIFIER "${Id}" ref)
    string(REPLACE "_" "-" ref "${ref}")
    set(LicenseId "LicenseRef-Qt-${ref}")
  endif()
  string(REGEX REPLACE " or " " OR " LicenseId "${LicenseId}")
  string(REGEX REPLACE " and " " AND " LicenseId "${LicenseId}")
  # The record itself: its copyright lines are the notice that licences such as BSD's ask to be
  # kept, where the licence file is a general text.
  file(WRITE ${OUT}/${folder}/ATTRIBUTION.txt
       "${Name}\n\nUsed in Qt: ${QtUsage}\nLicence: ${License} (${LicenseId})\n"
       "Copyright: ${Copyright}\n")
  list(APPEND texts ${folder}/ATTRIBUTION.txt)
  # Its copyright lines, one item each.
  string(REPLACE ";" "," copyright "${Copyright}")
  string(REGEX REPLACE "[ \t]*\n[ \t]*" ";" copyright "${copyright}")
  list(FILTER copyright EXCLUDE REGEX "^$")
  list(TRANSFORM copyright REPLACE "(.+)" "[==[\\1]==]")
  list(JOIN copyright " " copyright)
  foreach(field Name QtUsage LicenseId)
    string(REGEX REPLACE "[ \t]*\n[ \t]*" " " ${field} "${${field}}")
    quoted(${field} "${${field}}")
  endforeach()
  foreach(name IN LISTS built_into)
    string(APPEND data "list(APPEND qt_file_${name}_records ${number})\n")
  endforeach()
  string(APPEND data "list(APPEND qt_records ${number})\n"
         "set(qt_attribution_${number}_name ${Name})\n"
         "set(qt_attribution_${number}_usage ${QtUsage})\n"
         "set(qt_attribution_${number}_licence ${LicenseId})\n"
         "set(qt_attribution_${number}_texts ${texts})\n"
         "set(qt_attribution_${number}_copyright ${copyright})\n")
endforeach()

# Qt's own sources in each file: the licences and copyright lines at their heads. A licence
# text that is a template for the holder (BSD's "Copyright (c) <year> <owner>") is written
# again for the file with the lines of the sources under it in the template's place.
# The licence lines are Qt's, not this file's (REUSE-IgnoreStart).
foreach(name IN LISTS qt_files)
  set(licences)
  set(copyrights)
  foreach(path IN LISTS qt_own_${name})
    file(STRINGS ${source_root}/${path} head LIMIT_COUNT 12 ENCODING UTF-8
         REGEX "^[ \t/*#]*(Copyright \\([cC]\\) [0-9]|SPDX-License-Identifier:)")
    set(file_licence)
    set(file_copyrights)
    foreach(line IN LISTS head)
      if(line MATCHES "SPDX-License-Identifier: *([^*\"]*)")
        string(REGEX REPLACE "^LicenseRef-Qt-Commercial( OR )?" "" file_licence
                             "${CMAKE_MATCH_1}")
        string(STRIP "${file_licence}" file_licence)
      elseif(line MATCHES "Copyright \\([cC]\\) (.*)")
        string(STRIP "${CMAKE_MATCH_1}" line)
        list(APPEND file_copyrights "${line}")
      endif()
    endforeach()
    if(file_licence)
      list(APPEND licences "${file_licence}")
      string(MAKE_C_IDENTIFIER "${file_licence}" key)
      list(APPEND copyrights_${key} ${file_copyrights})
      list(APPEND copyrights ${file_copyrights})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES licences)
  list(SORT licences)
  list(REMOVE_DUPLICATES copyrights)
  list(SORT copyrights)
  set(texts)
  foreach(licence IN LISTS licences)
    string(MAKE_C_IDENTIFIER "${licence}" key)
    list(REMOVE_DUPLICATES copyrights_${key})
    list(SORT copyrights_${key})
    string(REGEX MATCHALL "[A-Za-z0-9.+-]+" ids "${licence}")
    list(REMOVE_ITEM ids OR AND WITH)
    foreach(id IN LISTS ids)
      set(text ${QT_SOURCE}/LICENSES/${id}.txt)
      if(NOT EXISTS ${text})
        message(FATAL_ERROR "${name} is under ${id}, of which LICENSES/ has no text")
      endif()
      file(READ ${text} content)
      if(content MATCHES "Copyright \\(c\\) <year> <owner>\\.?")
        list(TRANSFORM copyrights_${key} PREPEND "Copyright (C) " OUTPUT_VARIABLE holders)
        list(JOIN holders "\n" holders)
        string(REGEX REPLACE "Copyright \\(c\\) <year> <owner>\\.?" "${holders}" content
                             "${content}")
        file(WRITE ${OUT}/Qt/${name}/${id}.txt "${content}")
        list(APPEND texts Qt/${name}/${id}.txt)
      else()
        file(COPY ${text} DESTINATION ${OUT}/Qt)
        list(APPEND texts Qt/${id}.txt)
      endif()
    endforeach()
    unset(copyrights_${key})
  endforeach()
  list(REMOVE_DUPLICATES texts)
  list(TRANSFORM licences REPLACE "(.+)" "[==[\\1]==]")
  list(JOIN licences " " licences)
  list(TRANSFORM copyrights REPLACE "(.+)" "[==[\\1]==]")
  list(JOIN copyrights " " copyrights)
  string(APPEND data "set(qt_file_${name}_licences ${licences})\n"
         "set(qt_file_${name}_texts ${texts})\n"
         "set(qt_file_${name}_copyright ${copyrights})\n")
endforeach()
# REUSE-IgnoreEnd
file(WRITE ${OUT}/qt-notices.cmake "${data}")
