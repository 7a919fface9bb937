# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The licences of Qt for Windows, gathered from the unpacked source it was built from, once per
# cached Qt (scripts/windows.sh), for the Windows files to ship:
#   cmake -DQT_SOURCE=<qtbase> -DOUT=<folder> -DSCANNER=<qtattributionsscanner> -P qt-notices.cmake
# OUT (notices/ in the cached Qt) gets the texts (Qt/<licence>.txt, Qt/3rdparty/<record>/...) and
# qt-notices.cmake, which packaging/windows-licenses.cmake reads:
# - for each part of Qt (each target its CMake files add with qt_internal_add_module or
#   qt_internal_add_plugin): the licences its own sources give in their SPDX lines, without the
#   commercial one, which is for The Qt Company's licensees only;
# - for each module: the third-party code Qt's attribution records (qt_attribution.json, read
#   by Qt's own scanner) give for it, with their licence files and a note of each record's
#   copyright and use.
cmake_minimum_required(VERSION 3.25)
foreach(variable QT_SOURCE OUT SCANNER)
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

# Qt's own licence for each part, from its sources: C and C++ only, without the snippets of its
# documentation (scripts and documents beside them have licences of their own) nor its 3rdparty
# folders (the records below name the code there).
file(GLOB_RECURSE lists ${QT_SOURCE}/src/*/CMakeLists.txt)
list(SORT lists)
foreach(list IN LISTS lists)
  file(STRINGS ${list} adds REGEX "^[ \t]*qt_internal_add_(module|plugin)\\([A-Za-z0-9_]+")
  foreach(add IN LISTS adds)
    string(REGEX REPLACE "^[ \t]*qt_internal_add_[a-z]+\\(([A-Za-z0-9_]+).*" "\\1" part "${add}")
    get_filename_component(dir ${list} DIRECTORY)
    # The licence lines are Qt's, not this file's (REUSE-IgnoreStart).
    execute_process(
      COMMAND grep -rhoE "SPDX-License-Identifier: [^*\\\"]*" --include=*.c --include=*.cpp
              --include=*.h --include=*.mm --exclude-dir=3rdparty --exclude-dir=doc
              ${dir}
      OUTPUT_VARIABLE lines)
    string(REGEX REPLACE "SPDX-License-Identifier: *" "" lines "${lines}")
    # REUSE-IgnoreEnd
    string(REGEX REPLACE "[ \t\r]*\n" ";" lines "${lines}")
    set(licences)
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^LicenseRef-Qt-Commercial( OR )?" "" line "${line}")
      string(STRIP "${line}" line)
      if(line)
        list(APPEND licences "${line}")
      endif()
    endforeach()
    list(REMOVE_DUPLICATES licences)
    list(SORT licences)
    set(texts)
    foreach(licence IN LISTS licences)
      string(REGEX MATCHALL "[A-Za-z0-9.+-]+" ids "${licence}")
      list(REMOVE_ITEM ids OR AND WITH)
      foreach(id IN LISTS ids)
        if(NOT EXISTS ${QT_SOURCE}/LICENSES/${id}.txt)
          message(FATAL_ERROR "${part} (${dir}) is under ${id}, of which LICENSES/ has no text")
        endif()
        file(COPY ${QT_SOURCE}/LICENSES/${id}.txt DESTINATION ${OUT}/Qt)
        list(APPEND texts Qt/${id}.txt)
      endforeach()
    endforeach()
    list(REMOVE_DUPLICATES texts)
    list(TRANSFORM licences REPLACE "(.+)" "[==[\\1]==]")
    list(JOIN licences " " licences)
    string(APPEND data "list(APPEND qt_parts ${part})\n"
           "set(qt_part_${part}_licences ${licences})\n"
           "set(qt_part_${part}_texts ${texts})\n")
  endforeach()
endforeach()

# The texts that a licence file names without holding them, where Qt's records leave them out:
# FreeType's (for FreeType and for Qt's rasterizer taken from it) offers two licences, each in a
# file of its own. By path in Qt's source: the licence file, then the files it names.
get_filename_component(source_root ${QT_SOURCE} REALPATH)
set(named_by_src/3rdparty/freetype/LICENSE.txt src/3rdparty/freetype/docs/FTL.TXT
    src/3rdparty/freetype/docs/GPLv2.TXT)

# The third-party code, module by module, as Qt's scanner reads the records (it resolves their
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
  if(NOT LicenseId)
    set(LicenseId "${License}")
  endif()
  # The record itself: its copyright lines are the notice that licences such as BSD's ask to be
  # kept, where the licence file is a general text.
  file(WRITE ${OUT}/${folder}/ATTRIBUTION.txt
       "${Name}\n\nUsed in Qt: ${QtUsage}\nLicence: ${License} (${LicenseId})\n"
       "Copyright: ${Copyright}\n")
  list(APPEND texts ${folder}/ATTRIBUTION.txt)
  foreach(field Name QtUsage LicenseId)
    string(REGEX REPLACE "[ \t]*\n[ \t]*" " " ${field} "${${field}}")
    quoted(${field} "${${field}}")
  endforeach()
  string(APPEND data "list(APPEND qt_attributions_${module} ${number})\n"
         "set(qt_attribution_${number}_name ${Name})\n"
         "set(qt_attribution_${number}_usage ${QtUsage})\n"
         "set(qt_attribution_${number}_licence ${LicenseId})\n"
         "set(qt_attribution_${number}_texts ${texts})\n")
endforeach()
file(WRITE ${OUT}/qt-notices.cmake "${data}")
