#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Tessane for Windows, cross-built on Debian: Qt from Debian's own qt6-base source (built
# once into a cache outside the clone), then Tessane.exe, its zip folder and its installer in
# build-windows/; `test` runs the Windows tests under Wine as well.
#
#   bash scripts/windows.sh build [FOLDER [CMAKE-OPTION...]]
#                                     Qt when missing, Tessane.exe, the zip and the installer
#                                     (in FOLDER, build-windows unless given)
#   bash scripts/windows.sh test      the same, then ctest in build-windows/ under Wine
#   bash scripts/windows.sh qt        only the cross Qt; prints its prefix
#
# Called by scripts/dev.sh, which installs the packages first.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/progress.sh
source scripts/progress.sh

toolchain=$PWD/cmake/mingw-w64-x86_64.cmake
cache=${XDG_CACHE_HOME:-$HOME/.cache}/tessane
jobs=$(nproc)

# What the cross Qt is built with. Only Core, Gui, Widgets and Test with the windows platform
# plugin and the style plugin; Qt's own copies of the libraries it needs, so that no
# further DLL ships. opengl=no because FEATURE_opengl alone still leaves dynamic GL on;
# directwrite3 off because qwindows.dll does not link with it; tabletevent off because Debian's
# source drops the wintab headers. The jpeg, gif and ico image plugins are left out: none ships,
# and libjpeg alone is a twelfth of the build. (direct2d stays: besides its plugin, it turns on
# the code in Gui that loads a font from memory through DirectWrite, and 6.8 does not build
# without it.) Qt 6.8 compiles its sources in unity batches, which takes 40 % off its build time
# and makes the first Windows build fit a two-core machine; Qt 6.4 does not have the option and
# ignores it.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF
    -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_directwrite3=OFF -DFEATURE_tabletevent=OFF
    -DFEATURE_pkg_config=OFF -DFEATURE_zstd=OFF -DFEATURE_icu=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_system_png=OFF -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_system_freetype=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
    -DQT_UNITY_BUILD=ON
)

qt_package_version() { dpkg-query -W -f='${Version}' qt6-base-dev; }

# Qt keeps its install prefix in its DLLs and its CMake files, so it is configured for one fixed
# prefix and installed below the cache folder (DESTDIR): two caches hold the same DLLs. Its
# CMake packages find their files relative to themselves and work from there.
qt_install_prefix=/opt/qt6-windows

# The cache key: a change to any of these makes a new Qt; anything else reuses the cached one.
qt_key() {
    {
        echo "qt6-base $(qt_package_version)"
        printf '%s\n' "${qt_options[@]}"
        # How it is configured, built and installed.
        declare -f qt_step qt_source_date
        cat "$toolchain"
        x86_64-w64-mingw32-g++-posix --version | head -n1
        dpkg-query -W -f='${Version}\n' g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
    } | sha256sum | cut -c1-16
}

qt_root() { echo "$cache/qt6-windows-$(qt_key)"; }
qt_prefix() { echo "$(qt_root)$qt_install_prefix"; }

# Debian's qt6-base source, with its patches applied, through a sources list of our own: the
# machine's apt configuration is not touched. deb-src comes from the mirrors the machine uses,
# for the machine's own Debian (/etc/os-release) with its point and security updates, so that
# apt finds the source of whichever qt6-base version is installed.
machine_uri() {
    grep -rhoE "^(URIs:|deb)( +\[[^]]*\])? +[^ ]*/$1/?( |\$)" /etc/apt/sources.list \
        /etc/apt/sources.list.d/ 2>/dev/null | grep -oE 'https?://[^ ]*' | head -n1 || true
}
fetch_qt_source() {
    local work=$1 version apt_dir suite mirror security
    version=$(qt_package_version)
    apt_dir=$work/apt
    mkdir -p "$apt_dir"/lists/partial "$apt_dir"/cache/archives/partial "$work/src"
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    mirror=$(machine_uri debian)
    security=$(machine_uri debian-security)
    {
        local keyring="[signed-by=/usr/share/keyrings/debian-archive-keyring.gpg]"
        mirror=${mirror:-http://deb.debian.org/debian}
        security=${security:-http://deb.debian.org/debian-security}
        echo "deb-src $keyring $mirror $suite main"
        echo "deb-src $keyring $mirror $suite-updates main"
        echo "deb-src $keyring $security $suite-security main"
    } >"$apt_dir/sources.list"
    local apt=(apt-get -q -o Dir::Etc::SourceList="$apt_dir/sources.list"
        -o Dir::Etc::SourceParts=/dev/null -o Dir::State::Lists="$apt_dir/lists"
        -o Dir::Cache="$apt_dir/cache" -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)")
    "${apt[@]}" update
    (cd "$work/src" && "${apt[@]}" source --download-only "qt6-base=$version")
    dpkg-source -x "$work/src"/qt6-base_*.dsc "$work/qtbase"
}

# The licence texts of Qt and of the third-party code built into the three modules and the
# two plugins that ship, for the folder and the installer.
qt_licenses() {
    local src=$1 out=$2 d f
    mkdir -p "$out/Qt"
    for f in LGPL-3.0-only GPL-2.0-only GPL-3.0-only Qt-GPL-exception-1.0; do
        cp "$src/LICENSES/$f.txt" "$out/Qt/"
    done
    for d in blake2 double-conversion easing freetype harfbuzz-ng icc libpng md4c md5 pcre2 \
        rfc6234 sha3 tinycbor zlib; do
        mkdir -p "$out/Qt-3rdparty/$d"
        for f in "$src/src/3rdparty/$d"/*; do
            case ${f##*/} in
            LICEN[CS]E* | COPYING* | *-LICENSE.txt | qt_attribution.json) cp "$f" "$out/Qt-3rdparty/$d/" ;;
            esac
        done
    done
}

# The time of the Qt package's own changelog entry stands for the build time wherever Qt's build
# records one (the resources and the MIME database in the DLLs, the PE headers strip writes),
# whatever time the caller has set.
qt_source_date() { dpkg-parsechangelog -l "$work/qtbase/debian/changelog" -S Timestamp; }

qt_step() {
    if [ "$1" != fetch ]; then
        SOURCE_DATE_EPOCH=$(qt_source_date)
        export SOURCE_DATE_EPOCH
    fi
    case $1 in
    fetch) fetch_qt_source "$work" ;;
    configure)
        # The build folder's name stays out of the DLLs.
        cmake -S "$work/qtbase" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DCMAKE_INSTALL_PREFIX="$qt_install_prefix" "${qt_options[@]}" \
            -DCMAKE_C_FLAGS="-ffile-prefix-map=$work=/qt6-windows" \
            -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$work=/qt6-windows"
        ;;
    # Its percentage, from ninja's count of the steps, on the terminal (descriptor 3).
    build)
        cmake --build "$work/build" --parallel "$jobs" 2>&1 |
            progress_report Qt "$log" progress_ninja >&3
        ;;
    # Stripped: the DLLs ship as installed here, and their symbols would double their size.
    install) DESTDIR=$root cmake --install "$work/build" --strip ;;
    esac
}

# The cache is shared by every clone on the machine: each key's build has a lock of its own,
# held exclusively while it is built (a second run for the same key waits, then uses it) and
# shared for as long as a run uses it (its DLLs are in the tests' search path).
qt_lock() { echo "$cache/qt6-windows-$1.lock"; }
use_qt() {
    local key prefix
    key=$(qt_key)
    prefix=$(qt_prefix)
    mkdir -p "$cache"
    exec {qt_lock_fd}>"$(qt_lock "$key")"
    if ! flock -n -s "$qt_lock_fd"; then
        echo "Waiting for another run that is building Qt for Windows into $prefix"
        flock -s "$qt_lock_fd"
    fi
    [ -f "$prefix/.complete" ] && return
    # Built by this run: the shared lock becomes exclusive, once the runs using it are done.
    flock -x "$qt_lock_fd"
    [ -f "$prefix/.complete" ] || build_qt
    flock -s "$qt_lock_fd"
    remove_unused_qt "$key"
}

build_qt() {
    local root prefix work start
    root=$(qt_root)
    prefix=$(qt_prefix)
    work=$root.work
    rm -rf "$work" "$root"
    mkdir -p "$work"
    start=$(date +%s)
    echo "Building Qt $(qt_package_version) for Windows into $prefix, once"
    echo "  Qt: 6.4 takes about 8 minutes on 11 cores and 20 to 40 on 2, 6.8 about 13 on 5 and"
    echo "  Qt: 30 on 2 (the more the machine has to do besides, the longer); its output"
    echo "  Qt: goes to $work/log, shown only if a step fails."
    # Qt's own build prints thousands of lines (its warnings included) that say nothing about
    # Tessane; a failing step shows the end of them.
    local log=$work/log step status
    for step in fetch configure build install; do
        echo "  Qt: $step"
        # In the background so that `set -e` still stops the step at its first failing command
        # (a function called as a condition would run on past it).
        qt_step "$step" 3>&1 >>"$log" 2>&1 &
        # The build counts its steps; the others (configure: half a minute) get a line every 14 s.
        if [ "$step" = build ]; then wait $!; else wait_saying "Qt: $step" $!; fi && status=0 ||
            status=$?
        if [ "$status" -ne 0 ]; then
            tail -n 60 "$log" >&2
            echo "Building Qt for Windows failed at '$step'; the whole log: $log" >&2
            exit 1
        fi
    done
    qt_licenses "$work/qtbase" "$prefix/licenses"
    echo "$(qt_package_version) built in $(($(date +%s) - start)) s" >"$prefix/.complete"
    # Some gigabytes of build tree: a while on a slow or busy disk.
    rm -rf "$work" &
    wait_saying "Qt: removing its build tree" $!
    cat "$prefix/.complete"
}

# Builds for other keys are out of date once this one is made; each is removed only where no
# run holds its lock (a clone with other Qt options or another toolchain may be using it).
remove_unused_qt() {
    local dir key fd
    for dir in "$cache"/qt6-windows-*; do
        [ -d "$dir" ] || continue
        key=${dir#"$cache"/qt6-windows-}
        key=${key%.work}
        [ "$key" = "$1" ] && continue
        exec {fd}>"$(qt_lock "$key")"
        if flock -n -x "$fd"; then
            rm -rf "$cache/qt6-windows-$key" "$cache/qt6-windows-$key.work"
            echo "Removed the unused Qt for Windows of another key: $cache/qt6-windows-$key"
        fi
        exec {fd}>&-
    done
}

# Tessane.exe from the same sources and CMake files as the Linux program, then the zip and
# the installer from CPack.
build_tessane() {
    local tree=${1:-build-windows}
    shift || true
    use_qt
    # The preset (CMakePresets.json) takes Qt's prefix from here; release.sh builds in trees of
    # its own, with options of its own.
    TESSANE_QT_WINDOWS=$(qt_prefix)
    export TESSANE_QT_WINDOWS
    cmake --preset windows -B "$tree" "$@"
    cmake --build "$tree"
    # The zip's entry times are local times: those of UTC, so that they do not follow the
    # builder's time zone.
    # NSIS says nothing while it compresses the installer (a quarter of a minute on 4 cores).
    (cd "$tree" && TZ=UTC cpack) &
    wait_saying "cpack: the zip and the installer" $!
    ls -l "$tree"/Tessane-*-win64.zip "$tree"/Tessane-*-win64-setup.exe
}

case "${1:-}" in
qt)
    use_qt
    qt_prefix
    ;;
build)
    shift
    build_tessane "$@"
    ;;
test)
    build_tessane
    # At most four at a time (the preset): Wine's start-up is the slow part and the machine is
    # shared.
    status=0
    # dev.sh reads the counts from TESSANE_CTEST_LOG.
    ctest --preset windows ${TESSANE_CTEST_LOG:+-O "$TESSANE_CTEST_LOG"} || status=$?
    TESSANE_WINEPREFIX=$PWD/build-windows/wine bash tests/wine.sh --wait || true
    exit $status
    ;;
*)
    echo "usage: $0 build [FOLDER [CMAKE-OPTION...]]|test|qt" >&2
    exit 2
    ;;
esac
