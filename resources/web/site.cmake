# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Assembles the site in SITE from the program built in PROGRAM, the page and the service worker
# in WEB, the manifest configured in BUILT, the icons in ICONS, and in licenses/ Tessane's
# licence LICENCE, the copyright files COPYRIGHTS of the Debian packages PACKAGES whose parts the
# program holds, the licence texts COMMON they name, the font's licence agreement AGREEMENT and
# the notice NOTICE (packaging/web.cmake).
# The service worker's cache is named by the version and a digest of every file it keeps, so
# that a new release, or any other change to the site, replaces the cache of the last one.
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE}/icons ${SITE}/licenses)
file(COPY ${WEB}/index.html ${PROGRAM}/tessane.js ${PROGRAM}/tessane.wasm ${PROGRAM}/qtloader.js
     ${BUILT}/manifest.webmanifest DESTINATION ${SITE})
file(COPY ${ICONS}/tessane-128.png ${ICONS}/tessane-256.png ${ICONS}/tessane-32.png
     DESTINATION ${SITE}/icons)
file(COPY_FILE ${LICENCE} ${SITE}/licenses/GPL-3.0-or-later.txt)
file(MAKE_DIRECTORY ${SITE}/licenses/common-licenses)
foreach(text IN LISTS COMMON)
  get_filename_component(name ${text} NAME)
  file(COPY_FILE ${text} ${SITE}/licenses/common-licenses/${name}.txt)
endforeach()
foreach(package copyright IN ZIP_LISTS PACKAGES COPYRIGHTS)
  file(COPY_FILE ${copyright} ${SITE}/licenses/${package}.copyright.txt)
endforeach()
file(COPY ${NOTICE} ${AGREEMENT} DESTINATION ${SITE}/licenses)

file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(SORT files)
set(digests "")
foreach(file IN LISTS files)
  file(SHA256 ${SITE}/${file} digest)
  string(APPEND digests "${digest}  ${file}\n")
endforeach()
string(SHA256 digest "${digests}")
string(SUBSTRING ${digest} 0 16 digest)
set(CACHE_NAME "tessane-${VERSION}-${digest}")
# The page itself is kept as "./" too, the address the site opens with.
set(FILES "\"./\"")
foreach(file IN LISTS files)
  string(APPEND FILES ",\n  \"${file}\"")
endforeach()
configure_file(${WEB}/sw.js.in ${SITE}/sw.js @ONLY)
