# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The licences of the Windows folder, for packaging/windows.cmake, from what it ships:
# licenses/INDEX.txt names, for each file, the parts it holds and the licence and texts of each;
# the texts are in licenses/; NOTICE.txt names the source files of all of it. Qt's licences were
# gathered from its source beside the cached Qt (qt-notices.cmake); the files taken as they are
# from Debian's packages have their packages' copyright files, with the texts that those name in
# /usr/share/common-licenses/ shipped in licenses/common-licenses/, and named there instead.
# The build tree gets source-packages.txt: the Debian source packages of what ships, for
# `scripts/windows.sh sources`.
set(licenses_dir ${CMAKE_BINARY_DIR}/licenses)
file(REMOVE_RECURSE ${licenses_dir})
set(qt_notices ${QT6_INSTALL_PREFIX}/notices/qt-notices.cmake)
if(NOT EXISTS ${qt_notices})
  message(FATAL_ERROR "The Qt in ${QT6_INSTALL_PREFIX} has no licences gathered from its source "
                      "(scripts/windows.sh gathers them)")
endif()
include(${qt_notices})

# The index, as it is written: a file, then for each part its licences and texts (paths in the
# folder, as Windows writes them).
set(index "")
function(index_part name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "COPYRIGHT;LICENCES;TEXTS")
  string(APPEND index "  ${name}\n")
  foreach(line IN LISTS arg_COPYRIGHT)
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
# A shipped file's line: its path in the folder (FOLDER "." for the folder itself).
function(index_file folder name)
  if(folder STREQUAL ".")
    string(APPEND index "\n${name}\n")
  else()
    string(APPEND index "\n${folder}\\${name}\n")
  endif()
  set(index "${index}" PARENT_SCOPE)
endfunction()
set(qt_texts)
function(index_qt_part part)
  list(TRANSFORM qt_part_${part}_texts PREPEND licenses/ OUTPUT_VARIABLE texts)
  index_part("Qt: ${part}${ARGN}" LICENCES ${qt_part_${part}_licences} TEXTS ${texts})
  list(APPEND qt_texts ${qt_part_${part}_texts})
  set(index "${index}" PARENT_SCOPE)
  set(qt_texts "${qt_texts}" PARENT_SCOPE)
endfunction()
function(check_qt_part part)
  if(NOT part IN_LIST qt_parts)
    message(FATAL_ERROR "Qt's source, as gathered in ${qt_notices}, has no part ${part}")
  endif()
endfunction()

# Tessane.exe, with Qt's entry point linked in (Qt links it into every Windows program built
# with it).
check_qt_part(EntryPointPrivate)
string(APPEND index "${program_file}\n")
index_part(Tessane COPYRIGHT "${TESSANE_COPYRIGHT_YEARS} ${TESSANE_COMPANY}"
           LICENCES ${TESSANE_LICENSE} TEXTS licenses/Tessane/LICENSE)
index_qt_part(EntryPointPrivate " (linked in)")

# Qt's files: Qt's own part, and in each module's file the third-party code that Qt's records
# give for that module (qtcore for Core, and so on), each saying where Qt uses it.
foreach(entry IN LISTS qt_shipped)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 folder)
  list(GET entry 1 part)
  check_qt_part(${part})
  get_target_property(location Qt6::${part} LOCATION)
  get_filename_component(name ${location} NAME)
  index_file(${folder} ${name})
  index_qt_part(${part})
  string(TOLOWER "qt${part}" module)
  foreach(record IN LISTS qt_attributions_${module})
    set(texts ${qt_attribution_${record}_texts})
    list(TRANSFORM texts PREPEND licenses/ OUTPUT_VARIABLE shipped)
    index_part("Qt: ${part}: ${qt_attribution_${record}_name}; ${qt_attribution_${record}_usage}"
               LICENCES "${qt_attribution_${record}_licence}" TEXTS ${shipped})
    list(APPEND qt_texts ${texts})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES qt_texts)
foreach(text IN LISTS qt_texts)
  get_filename_component(folder ${text} DIRECTORY)
  install(FILES ${QT6_INSTALL_PREFIX}/notices/${text} DESTINATION licenses/${folder})
endforeach()

# The source packages of everything shipped, as name|version: Qt's from the .dsc it was built
# from.
file(GLOB qt_dsc ${QT6_INSTALL_PREFIX}/source/*.dsc)
list(LENGTH qt_dsc count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${QT6_INSTALL_PREFIX}/source/ holds ${count} .dsc files, not Qt's one")
endif()
file(STRINGS ${qt_dsc} qt_source REGEX "^(Source|Version): ")
string(REGEX REPLACE "Source: ([^;]*);Version: ([^;]*)" "\\1|\\2" qt_source "${qt_source}")
set(source_packages ${qt_source})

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
  execute_process(
    COMMAND dpkg-query -W "-f=\${Version}\n\${source:Package}|\${source:Version}\n\${Built-Using}"
            ${package}
    OUTPUT_VARIABLE fields OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" fields "${fields}")
  list(POP_FRONT fields version source built_using)
  list(APPEND source_packages ${source})
  # Built-Using names the sources of what the package's files were built from besides its own:
  # "gcc-12 (= 12.2.0-14), ...".
  string(REGEX MATCHALL "[^ ,]+ \\(= [^)]+\\)" built_using "${built_using}")
  foreach(other IN LISTS built_using)
    string(REGEX REPLACE "([^ ]+) \\(= ([^)]+)\\)" "\\1|\\2" other "${other}")
    list(APPEND source_packages ${other})
  endforeach()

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
  index_part("Debian's package ${package} ${version}"
             LICENCES "as the package's copyright file says" TEXTS ${texts_${package}})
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

list(REMOVE_DUPLICATES source_packages)
list(SORT source_packages)
string(REPLACE ";" "\n" lines "${source_packages}")
string(REPLACE "|" " " lines "${lines}")
file(WRITE ${CMAKE_BINARY_DIR}/source-packages.txt "${lines}\n")

configure_file(${CMAKE_CURRENT_LIST_DIR}/windows-index.txt.in ${licenses_dir}/INDEX.txt @ONLY)
install(FILES ${licenses_dir}/INDEX.txt DESTINATION licenses)

# The notice: Tessane's source archive, then each file of Qt's source package (its .dsc names
# them), then the .dsc of each other package, which names its own files.
set(sources "  ${CPACK_SOURCE_PACKAGE_FILE_NAME}.tar.gz\n")
get_filename_component(qt_source_dir ${qt_dsc} DIRECTORY)
get_filename_component(name ${qt_dsc} NAME)
string(APPEND sources "  ${name}\n")
file(STRINGS ${qt_dsc} qt_files REGEX "^ [0-9a-f]+ [0-9]+ [^ ]+$")
list(REMOVE_DUPLICATES qt_files)
set(qt_source_files)
foreach(line IN LISTS qt_files)
  string(REGEX REPLACE ".* " "" file "${line}")
  if(NOT file IN_LIST qt_source_files)
    list(APPEND qt_source_files ${file})
    string(APPEND sources "  ${file}\n")
  endif()
endforeach()
foreach(source IN LISTS source_packages)
  if(source STREQUAL qt_source)
    continue()
  endif()
  string(REPLACE "|" ";" source "${source}")
  list(GET source 0 package)
  list(GET source 1 version)
  string(REGEX REPLACE "^[0-9]+:" "" version "${version}")
  string(APPEND sources "  ${package}_${version}.dsc\n")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows-notice.txt.in ${CMAKE_BINARY_DIR}/NOTICE.txt
               @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/NOTICE.txt DESTINATION .)
