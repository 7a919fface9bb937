# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Assembles the site in SITE from the program built in PROGRAM, the page and the service worker
# in WEB, the manifest configured in BUILT, the icons in ICONS, and in licenses/ Tessane's
# licence LICENCE, the copyright files COPYRIGHTS of the Debian packages PACKAGES (at VERSIONS)
# whose parts the program holds, the licence texts COMMON they name, and a notice.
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
string(CONCAT notice "Tessane ${VERSION}, for the browser\n\nTessane is free software under the GNU General "
           "Public License, version 3 or (at your option) any later version: "
           "GPL-3.0-or-later.txt.\n\ntessane.wasm and tessane.js hold, besides Tessane, parts of "
           "these Debian packages, built from their Debian source packages; each one's copyright "
           "file, here, gives its licences, whose texts are in common-licenses/:\n\n")
foreach(package copyright version IN ZIP_LISTS PACKAGES COPYRIGHTS VERSIONS)
  file(COPY_FILE ${copyright} ${SITE}/licenses/${package}.copyright.txt)
  string(APPEND notice "  ${version}: ${package}.copyright.txt\n")
endforeach()
string(APPEND notice "\nqt6-base-dev: Qt's Core, Gui and Widgets with its platform plugin for the "
       "browser, the libraries it carries (FreeType, HarfBuzz, libpng, PCRE2, zlib) and its "
       "DejaVu fonts; Qt's licence for them is the GNU LGPL, version 3. emscripten: the C and "
       "C++ libraries the program runs on (musl, libc++, libc++abi, compiler-rt). "
       "fonts-ipafont-gothic: the window's font, IPAPGothic, cut to the glyphs of the program's "
       "texts.\n\nThe source of Tessane is its release's source archive; those of the others "
       "are Debian's source packages qt6-base and emscripten of the versions above.\n")
file(WRITE ${SITE}/licenses/NOTICE.txt "${notice}")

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
