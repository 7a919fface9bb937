# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What the Windows folder (packaging/windows-licenses.cmake) and the site (packaging/web.cmake)
# say alike of their sources: the Debian source packages of what they ship, as name|version, the
# list of them for the release (source-packages.txt in the build tree), the font's licence
# agreement, and the notice's lines of Tessane's source archive and of every file of those
# source packages, each with its SHA-256.

# The font's licence agreement, a file of its upstream source.
set(TESSANE_FONT_AGREEMENT_NAME IPA_Font_License_Agreement_v1.0.txt)

# Qt's source package, from the .dsc that Qt in QT6_INSTALL_PREFIX was built from, in OUT.
function(qt_source_package out)
  file(GLOB qt_dsc ${QT6_INSTALL_PREFIX}/source/*.dsc)
  list(LENGTH qt_dsc count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${QT6_INSTALL_PREFIX}/source/ holds ${count} .dsc files, not Qt's one")
  endif()
  file(STRINGS ${qt_dsc} qt_source REGEX "^(Source|Version): ")
  string(REGEX REPLACE "Source: ([^;]*);Version: ([^;]*)" "\\1|\\2" qt_source "${qt_source}")
  set(${out} ${qt_source} PARENT_SCOPE)
endfunction()

# The installed PACKAGE: its version in VERSION, its source package in SOURCE, and that with the
# sources of what its files were built from besides (Debian's Built-Using: "gcc-12 (= 12.2.0-14),
# ...") appended to the list LIST.
function(debian_package_sources package version source list)
  execute_process(
    COMMAND dpkg-query -W "-f=\${Version}\n\${source:Package}|\${source:Version}\n\${Built-Using}"
            ${package}
    OUTPUT_VARIABLE fields OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" fields "${fields}")
  list(POP_FRONT fields package_version package_source built_using)
  set(sources ${${list}} ${package_source})
  string(REGEX MATCHALL "[^ ,]+ \\(= [^)]+\\)" built_using "${built_using}")
  foreach(other IN LISTS built_using)
    string(REGEX REPLACE "([^ ]+) \\(= ([^)]+)\\)" "\\1|\\2" other "${other}")
    list(APPEND sources ${other})
  endforeach()
  set(${version} ${package_version} PARENT_SCOPE)
  set(${source} ${package_source} PARENT_SCOPE)
  set(${list} ${sources} PARENT_SCOPE)
endfunction()

# The IPA Font Licence asks for its agreement with the font, as its authors wrote it: the file
# from the upstream source of the font's source package SOURCE (name|version), its path in OUT.
function(font_agreement source out)
  string(REPLACE "|" ";" source "${source}")
  execute_process(COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/windows.sh upstream-file ${source}
                          ${TESSANE_FONT_AGREEMENT_NAME}
                  OUTPUT_VARIABLE agreement OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  set(${out} ${agreement} PARENT_SCOPE)
endfunction()

# The list LIST without repeats and sorted, in the build tree's source-packages.txt as
# "name version" lines, for `scripts/windows.sh sources` and `scripts/web.sh sources`.
function(write_source_packages list)
  set(sources ${${list}})
  list(REMOVE_DUPLICATES sources)
  list(SORT sources)
  string(REPLACE ";" "\n" lines "${sources}")
  string(REPLACE "|" " " lines "${lines}")
  file(WRITE ${CMAKE_BINARY_DIR}/source-packages.txt "${lines}\n")
  set(${list} ${sources} PARENT_SCOPE)
endfunction()

# Tessane's source archive, which the notices name with its checksum: the release's (release.sh
# and scripts/web.sh name it), or in a checkout without one, that of its last commit, as
# release.sh makes it, in the build tree.
set(TESSANE_SOURCE_ARCHIVE "" CACHE FILEPATH
    "Tessane's source archive, which the notice names with its checksum")

# The notice's lines of the sources, in OUT: Tessane's source archive, then every file of each
# source package (name|version) in the rest of the arguments, each with its SHA-256 (Debian's
# lists of sources give those of the packages: scripts/windows.sh asks them once and caches them).
function(notice_sources out)
  set(source_archive ${TESSANE_SOURCE_ARCHIVE})
  if(NOT source_archive)
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/.git)
      message(FATAL_ERROR "TESSANE_SOURCE_ARCHIVE does not name the source archive these "
                          "sources are from, for the notice")
    endif()
    execute_process(COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/release.sh archive
                            ${CMAKE_BINARY_DIR}/source-archive
                    OUTPUT_VARIABLE source_archive OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()
  get_filename_component(name ${source_archive} NAME)
  if(NOT name STREQUAL "${CPACK_SOURCE_PACKAGE_FILE_NAME}.tar.gz")
    message(FATAL_ERROR "${source_archive} is not ${CPACK_SOURCE_PACKAGE_FILE_NAME}.tar.gz")
  endif()
  file(SHA256 ${source_archive} sum)
  set(sources "  ${sum}  ${name}\n")
  foreach(source IN LISTS ARGN)
    string(REPLACE "|" ";" source "${source}")
    execute_process(COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/windows.sh source-files ${source}
                    OUTPUT_VARIABLE files COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX REPLACE "([^\n]+)\n" "  \\1\n" files "${files}")
    string(APPEND sources "${files}")
  endforeach()
  set(${out} "${sources}" PARENT_SCOPE)
endfunction()
