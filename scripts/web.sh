#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Tessane in the browser: Qt for WebAssembly from Debian 13's own qt6-base source, built with
# Debian 13's emscripten (once, into a cache outside the clone), then Tessane from the same
# sources and the site around it in build-web/site/.
#
#   bash scripts/web.sh build     Qt for WebAssembly when missing, then the site
#   bash scripts/web.sh qt        only Qt for WebAssembly; prints its prefix
#   bash scripts/web.sh test      the site, then the browser's tests (ctest -L web in build/)
#   bash scripts/web.sh zip       the site, then its zip, build-web/Tessane-<version>-web.zip
#                                 (reproducible where SOURCE_DATE_EPOCH is set, as for a release)
#   bash scripts/web.sh sources   the Debian source packages of what the site holds (Qt's
#                                 among them) into build-web/sources/, for the release
#   bash scripts/web.sh packages  the Debian packages the builds need, on a Debian 13 machine
#
# Debian 12 has no emscripten recent enough for Qt 6.8: there (and on any Debian without
# Debian 13's emscripten) both builds run in a Debian 13 system of their own, made with
# mmdebstrap from Debian's mirror and cached in $XDG_CACHE_HOME/tessane/chroots/, with this
# checkout and the cache mounted where they are here. Needs root there (through sudo otherwise).
# Called by scripts/dev.sh, which installs the packages first.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/progress.sh
source scripts/progress.sh
# shellcheck source=scripts/debian.sh
source scripts/debian.sh

cache=${XDG_CACHE_HOME:-$HOME/.cache}/tessane
jobs=$(nproc)
# What the builds need in the Debian 13 system (and on a Debian 13 machine): the compiler, the
# host Qt whose tools (moc, rcc, lrelease) the WebAssembly build runs, Qt's own translations, the
# font and the tool that cuts it.
web_packages=(emscripten cmake ninja-build qt6-base-dev qt6-tools-dev qt6-l10n-tools
    qt6-translations-l10n libxkbcommon-dev fonts-ipafont-gothic fonttools dpkg-dev ca-certificates)

# What Qt for WebAssembly is built with: Core, Gui and Widgets without threads (a page's main
# thread; threads would need cross-origin isolation headers from every server), optimized for
# size, with Qt's own copies of the libraries it needs, and without the modules and widgets that
# Tessane does not use, each of which adds to the download of every visit.
qt_options=(
    -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten
    -DCMAKE_BUILD_TYPE=Release -DFEATURE_optimize_size=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DFEATURE_thread=OFF
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
    -DFEATURE_style_stylesheet=OFF -DFEATURE_itemviews=OFF -DFEATURE_graphicsview=OFF
    -DFEATURE_textbrowser=OFF -DFEATURE_splashscreen=OFF -DFEATURE_splitter=OFF
    -DFEATURE_lcdnumber=OFF -DFEATURE_toolbox=OFF -DFEATURE_dockwidget=OFF -DFEATURE_mdiarea=OFF
    -DFEATURE_mainwindow=OFF -DFEATURE_statusbar=OFF -DFEATURE_menubar=OFF -DFEATURE_toolbar=OFF
    -DFEATURE_dial=OFF -DFEATURE_scroller=OFF -DFEATURE_syntaxhighlighter=OFF
    -DFEATURE_sizegrip=OFF -DFEATURE_calendarwidget=OFF -DFEATURE_datetimeedit=OFF
    -DFEATURE_keysequenceedit=OFF -DFEATURE_colordialog=OFF -DFEATURE_filedialog=OFF
    -DFEATURE_fontdialog=OFF -DFEATURE_progressdialog=OFF -DFEATURE_inputdialog=OFF
    -DFEATURE_errormessage=OFF -DFEATURE_wizard=OFF -DFEATURE_undoview=OFF
    -DFEATURE_undocommand=OFF -DFEATURE_undostack=OFF -DFEATURE_undogroup=OFF
    -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF -DFEATURE_textodfwriter=OFF
    -DFEATURE_filesystemmodel=OFF -DFEATURE_movie=OFF -DFEATURE_imageformat_bmp=OFF
    -DFEATURE_imageformat_ppm=OFF -DFEATURE_imageformat_xbm=OFF -DFEATURE_pdf=OFF
    -DFEATURE_systemtrayicon=OFF -DFEATURE_whatsthis=OFF -DFEATURE_sessionmanager=OFF
    -DFEATURE_jalalicalendar=OFF -DFEATURE_hijricalendar=OFF -DFEATURE_islamiccivilcalendar=OFF
    -DFEATURE_mimetype=OFF -DFEATURE_commandlinkbutton=OFF -DFEATURE_progressbar=OFF
    -DFEATURE_tabwidget=OFF -DFEATURE_tabbar=OFF -DFEATURE_spinbox=OFF
    -DFEATURE_radiobutton=OFF -DFEATURE_fontcombobox=OFF -DFEATURE_graphicseffect=OFF
    -DFEATURE_standarditemmodel=OFF -DFEATURE_stringlistmodel=OFF -DFEATURE_proxymodel=OFF
    -DQT_UNITY_BUILD=ON
)

# Qt keeps its install prefix in its CMake files: configured for one fixed prefix, installed
# below the cache folder (DESTDIR).
qt_install_prefix=/opt/qt6-wasm

# The cache key: a change to any of these makes a new Qt; anything else reuses the cached one.
qt_key() {
    {
        echo "qt6-base $(qt_package_version)"
        dpkg-query -W -f='${Version}\n' emscripten
        printf '%s\n' "${qt_options[@]}"
        declare -f qt_step
    } | sha256sum | cut -c1-16
}
qt_root() { echo "$cache/qt6-wasm-$(qt_key)"; }
qt_prefix() { echo "$(qt_root)$qt_install_prefix"; }

# Debian's emscripten is installed as a whole SDK folder with its own configuration, where Qt
# looks for one named by EMSDK.
export EMSDK=/usr/share/emscripten

qt_step() {
    case $1 in
    fetch) fetch_qt_source "$work" ;;
    configure)
        cmake -S "$work/qtbase" -B "$work/build" -G Ninja \
            -DCMAKE_INSTALL_PREFIX="$qt_install_prefix" "${qt_options[@]}" \
            -DCMAKE_C_FLAGS="-ffile-prefix-map=$work=/qt6-wasm" \
            -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$work=/qt6-wasm"
        ;;
    build)
        cmake --build "$work/build" --parallel "$jobs" 2>&1 |
            progress_report "Qt" "$log" progress_ninja >&3
        ;;
    install) DESTDIR=$root cmake --install "$work/build" ;;
    esac
}

build_qt() {
    local root prefix work start log step status
    root=$(qt_root)
    prefix=$(qt_prefix)
    work=$root.work
    log=$work/log
    rm -rf "$work" "$root"
    mkdir -p "$work"
    start=$(date +%s)
    echo "Building Qt $(qt_package_version) for WebAssembly into $prefix, once"
    echo "  Qt: about 2 minutes on 12 cores, 10 on 2; its output goes to $log,"
    echo "  Qt: shown only if a step fails."
    for step in fetch configure build install; do
        echo "  Qt: $step"
        qt_step "$step" 3>&1 >>"$log" 2>&1 &
        if [ "$step" = build ]; then wait $!; else wait_saying "Qt: $step" $!; fi && status=0 ||
            status=$?
        if [ "$status" -ne 0 ]; then
            tail -n 60 "$log" >&2
            echo "Building Qt for WebAssembly failed at '$step'; the whole log: $log" >&2
            exit 1
        fi
    done
    # The source it was built from beside it, for the release to ship with the site.
    mkdir -p "$prefix/source"
    cp "$work"/src/* "$prefix/source/"
    echo "$(qt_package_version) built in $(($(date +%s) - start)) s" >"$prefix/.complete"
    rm -rf "$work" &
    wait_saying "Qt: removing its build tree" $!
    cat "$prefix/.complete"
}

# One run builds a key's Qt at a time; a second waits for it, then uses it. Runs that use a
# built Qt share it, as a run's own tests do (the release test builds the site again while the
# run that built the site to test it holds it).
use_qt() {
    local prefix
    prefix=$(qt_prefix)
    mkdir -p "$cache"
    exec {qt_lock_fd}>"$cache/qt6-wasm-$(qt_key).lock"
    if ! flock -n -s "$qt_lock_fd"; then
        echo "Waiting for another run that is building Qt for WebAssembly into $prefix"
        flock -s "$qt_lock_fd"
    fi
    [ -f "$prefix/.complete" ] && return
    # Built by this run: the shared lock becomes exclusive, once the runs using it are done.
    if ! flock -n -x "$qt_lock_fd"; then
        echo "Waiting for the runs that use the Qt for WebAssembly in $prefix to end"
        flock -x "$qt_lock_fd"
    fi
    [ -f "$prefix/.complete" ] || build_qt
    flock -s "$qt_lock_fd"
}

# The site's notice names Tessane's source archive with its checksum: the one TESSANE_SOURCE_ARCHIVE
# names (the release's), or else that of the last commit, made here where git is; in the build
# tree, which the Debian 13 system sees too.
source_archive_dir=build-web/source-archive
place_source_archive() {
    rm -rf "$source_archive_dir"
    mkdir -p "$source_archive_dir"
    if [ -n "${TESSANE_SOURCE_ARCHIVE:-}" ]; then
        cp "$TESSANE_SOURCE_ARCHIVE" "$source_archive_dir/"
    elif [ -e .git ]; then
        bash scripts/release.sh archive "$source_archive_dir" >/dev/null
    else
        echo "TESSANE_SOURCE_ARCHIVE does not name the source archive these sources are from," \
            "for the site's notice" >&2
        exit 1
    fi
}

# The site from the same sources and CMake files as the desktop program.
build_site() {
    use_qt
    # The preset (CMakePresets.json) takes Qt's prefix from here.
    TESSANE_QT_WEB=$(qt_prefix)
    export TESSANE_QT_WEB
    cmake --preset web -DTESSANE_SOURCE_ARCHIVE="$(echo "$PWD/$source_archive_dir"/*.tar.gz)"
    cmake --build --preset web
    echo "The site: $PWD/build-web/site/"
}

# The Debian source packages of what the site built in build-web/ holds, as packaging/web.cmake
# lists them, into build-web/sources/: Qt's from beside the cached Qt, the others downloaded
# (apt checks them against Debian's lists).
ship_sources() {
    local out=build-web/sources work=$PWD/build-web/sources.work name version apt=()
    rm -rf "$out" "$work"
    mkdir -p "$out" "$work/src"
    while read -r name version; do
        if [ -f "$(qt_prefix)/source/${name}_${version#*:}.dsc" ]; then
            cp "$(qt_prefix)"/source/* "$out/"
        else
            [ ${#apt[@]} -gt 0 ] || private_apt "$work" >>"$work/log" 2>&1
            (cd "$work/src" && "${apt[@]}" source --download-only "$name=$version") \
                >>"$work/log" 2>&1 || {
                cat "$work/log" >&2
                echo "apt-get could not download the source of $name $version" >&2
                exit 1
            }
            mv "$work"/src/* "$out/"
        fi
        echo "  ${name}_${version#*:}.dsc"
    done <build-web/source-packages.txt
    rm -rf "$work"
}

# Whether this system has Debian 13's emscripten (3.1.69) or a later one, which Qt 6.8 takes.
has_emscripten() {
    local version
    version=$(dpkg-query -W -f='${Version}' emscripten 2>/dev/null) || return 1
    dpkg --compare-versions "$version" ge 3.1.69
}
# Whether the machine's own Debian packages one.
debian_has_emscripten() {
    local candidate
    candidate=$(apt-cache policy emscripten 2>/dev/null | sed -n 's/^ *Candidate: //p')
    [ -n "$candidate" ] && [ "$candidate" != "(none)" ] &&
        dpkg --compare-versions "$candidate" ge 3.1.69
}

# A Debian 13 system with the packages, from a base cached for a week (made again when the
# package list changes), unpacked in build-web/system and removed on exit.
system=$PWD/build-web/system
in_system() {
    local base key
    key=$(printf '%s\n' "${web_packages[@]}" | sha256sum | cut -c1-16)
    base=$cache/chroots/web-trixie-$key.tar
    mkdir -p "$cache/chroots" build-web
    exec {base_lock}>"$cache/chroots/web-trixie.lock"
    flock -x "$base_lock"
    debian_base "$base" trixie build-web/mmdebstrap.log \
        "a Debian 13 system with emscripten and Qt's tools (mmdebstrap, minutes)" \
        "${web_packages[@]}"
    # Those of other package lists are out of date.
    find "$cache/chroots" -maxdepth 1 -name 'web-trixie-*.tar' ! -path "$base" -delete
    flock -u "$base_lock"
    trap 'leave_system "$system"' EXIT
    trap 'exit 130' INT TERM HUP
    [ ! -e "$system" ] || leave_system "$system"
    enter_system "$system" "$base"
    as_root touch "$system/etc/tessane-web-system"
    # The checkout and the cache where they are here: the build tree's paths hold on both sides.
    as_root mkdir -p "$system$PWD" "$system$cache"
    as_root mount --bind "$PWD" "$system$PWD"
    as_root mount --bind "$cache" "$system$cache"
    as_root chroot "$system" /usr/bin/env -i HOME="$HOME" TERM=dumb LC_ALL=C.UTF-8 \
        XDG_CACHE_HOME="${cache%/tessane}" TESSANE_DEBIAN_MIRROR="$debian_mirror" \
        ${SOURCE_DATE_EPOCH:+SOURCE_DATE_EPOCH="$SOURCE_DATE_EPOCH"} \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        bash -c 'cd "$1" && shift && bash scripts/web.sh "$@"' bash "$PWD" "$@"
    # What was built there belongs to the caller.
    as_root chown -R "$(id -u):$(id -g)" build-web "$cache"/qt6-wasm-* 2>/dev/null || true
    # Not kept while the tests run on this machine.
    leave_system "$system"
    trap - EXIT
}
# Runs FUNCTION here where this Debian has the compiler, else `web.sh COMMAND` in the Debian 13
# system.
here_or_in_system() {
    if has_emscripten; then
        "$1"
    elif [ ! -e /etc/tessane-web-system ] && ! debian_has_emscripten; then
        in_system "$2"
    else
        echo "The packages for the WebAssembly build are missing: ${web_packages[*]}" >&2
        exit 1
    fi
}

case ${1:-} in
packages)
    # What a Debian 13 machine installs to build here (scripts/dev.sh).
    echo "${web_packages[@]}"
    ;;
qt)
    here_or_in_system use_qt qt
    if has_emscripten; then qt_prefix; fi
    ;;
build)
    [ -e /etc/tessane-web-system ] || place_source_archive
    here_or_in_system build_site build
    ;;
zip)
    [ -e /etc/tessane-web-system ] || place_source_archive
    here_or_in_system build_site build
    # CPack's zip (packaging/web.cmake), here, where strip-nondeterminism sorts it. Its entries'
    # times are local times: those of UTC, as for Windows.
    rm -f build-web/Tessane-*-web.zip
    (cd build-web && TZ=UTC cpack)
    ls -l build-web/Tessane-*-web.zip
    ;;
sources)
    here_or_in_system ship_sources sources
    ;;
test)
    [ -e /etc/tessane-web-system ] || place_source_archive
    here_or_in_system build_site build
    # The browser's tests run on this machine, with its Chromium, from the Linux build.
    cmake --preset linux -DTESSANE_WEB_SITE="$PWD/build-web/site" >/dev/null
    cmake --build --preset linux --target facts
    cmake --build --preset linux --target web_test_modules
    ctest --preset linux -L web --progress ${TESSANE_CTEST_RESULTS:+--output-junit "$TESSANE_CTEST_RESULTS"}
    ;;
*)
    echo "usage: $0 build|qt|test|zip|sources|packages" >&2
    exit 2
    ;;
esac
