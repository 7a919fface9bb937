# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by CPack on the packages it made: CPack writes the zip's entries in the order the build
# filesystem lists the folder, which differs from one filesystem to another. For a release
# (SOURCE_DATE_EPOCH set) they are sorted by name, the same on any filesystem, at that time.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.zip$")
      execute_process(COMMAND strip-nondeterminism --type zip
                              --timestamp $ENV{SOURCE_DATE_EPOCH} ${package}
                      OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    endif()
  endforeach()
endif()
