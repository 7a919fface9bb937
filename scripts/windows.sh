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
#   bash scripts/windows.sh sources TREE FOLDER
#                                     the Debian source packages of what the folder built in TREE
#                                     ships (Qt's among them) into FOLDER
#   bash scripts/windows.sh source-files NAME VERSION
#                                     the files of a Debian source package with their SHA-256
#   bash scripts/windows.sh upstream-file NAME VERSION PATH
#                                     a cached copy of a file of its upstream source
#
# Called by scripts/dev.sh, which installs the packages first.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/progress.sh
source scripts/progress.sh
# shellcheck source=scripts/debian.sh
source scripts/debian.sh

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

# The files a .dsc names, and their check against its SHA-256 sums.
dsc_files() { sed -n '/^Checksums-Sha256:/,/^[^ ]/s/^ [0-9a-f]\{64\} [0-9]* //p' "$1"; }
check_dsc() {
    (cd "$(dirname "$1")" &&
        sed -n '/^Checksums-Sha256:/,/^[^ ]/s/^ \([0-9a-f]\{64\}\) [0-9]* /\1  /p' "${1##*/}" |
        sha256sum --quiet --strict -c -)
}

# The licences of the Qt built (packaging/qt-notices.cmake) and the source it was built from,
# Debian's source package files, both beside it in the cache for the Windows files to ship. A
# cache whose licences were gathered otherwise, or not at all (made before this), has them
# gathered again from its source, which is downloaded again where it lacks it: Qt is not built
# again for them.
qt_notices_key() {
    { declare -f qt_notices; cat packaging/qt-notices.cmake packaging/qt-built-in.sh; } |
        sha256sum | cut -c1-16
}
# Each way of gathering them has a folder of its own, so that clones of other versions share the
# cache without gathering them again in turn.
qt_notices_dir() { echo "$(qt_prefix)/notices-$(qt_notices_key)"; }
qt_notices_current() { [ -f "$(qt_notices_dir)/.gathered" ]; }
# Which of Qt's sources are built into each of its files is read from Qt configured as it was
# built (packaging/qt-built-in.sh), in a tree beside SOURCE.
qt_notices() {
    local source=$1 out build
    out=$(qt_notices_dir)
    build=$source.configured
    rm -rf "$build"
    cmake -S "$source" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$qt_install_prefix" "${qt_options[@]}" || return
    bash packaging/qt-built-in.sh "$build" "$source" "$build/built-in" || return
    cmake -DQT_SOURCE="$source" -DBUILT_IN="$build/built-in" -DOUT="$out" \
        -DSCANNER=/usr/lib/qt6/libexec/qtattributionsscanner -P packaging/qt-notices.cmake ||
        return
    rm -rf "$build"
    qt_notices_key >"$out/.gathered"
}
gather_qt_notices() {
    local prefix work log status
    prefix=$(qt_prefix)
    work=$(qt_root).notices
    log=$work.log
    rm -rf "$work"
    mkdir -p "$work"
    echo "Gathering the licences of the cached Qt for Windows from its source"
    (
        set -e
        if [ -n "$(find "$prefix/source" -name '*.dsc' 2>/dev/null)" ]; then
            check_dsc "$prefix"/source/*.dsc
            dpkg-source -x "$prefix"/source/*.dsc "$work/qtbase"
        else
            fetch_qt_source "$work"
            mkdir -p "$prefix/source"
            cp "$work"/src/* "$prefix/source/"
        fi
        qt_notices "$work/qtbase"
    ) >"$log" 2>&1 &
    wait_saying "Qt: its licences" $! && status=0 || status=$?
    if [ "$status" -ne 0 ]; then
        tail -n 40 "$log" >&2
        echo "Gathering the licences of Qt for Windows failed; the whole log: $log" >&2
        exit 1
    fi
    rm -rf "$work" "$log"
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
    [ -f "$prefix/.complete" ] && qt_notices_current && return
    # Built or completed by this run: the shared lock becomes exclusive, once the runs using it
    # are done.
    if ! flock -n -x "$qt_lock_fd"; then
        echo "Waiting for the runs that use the Qt for Windows in $prefix to end"
        flock -x "$qt_lock_fd"
    fi
    [ -f "$prefix/.complete" ] || build_qt
    qt_notices_current || gather_qt_notices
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
    # The source it was built from, and its licences, beside it.
    mkdir -p "$prefix/source"
    cp "$work"/src/* "$prefix/source/"
    qt_notices "$work/qtbase" >>"$log" 2>&1 || {
        tail -n 40 "$log" >&2
        echo "Gathering the licences of Qt for Windows failed; the whole log: $log" >&2
        exit 1
    }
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
    cmake --preset windows -B "$tree" -DTESSANE_QT_NOTICES="$(qt_notices_dir)" "$@"
    cmake --build "$tree"
    # The zip's entry times are local times: those of UTC, so that they do not follow the
    # builder's time zone.
    # NSIS says nothing while it compresses the installer (a quarter of a minute on 4 cores).
    (cd "$tree" && TZ=UTC cpack) &
    wait_saying "cpack: the zip and the installer" $!
    ls -l "$tree"/Tessane-*-win64.zip "$tree"/Tessane-*-win64-setup.exe
}

# The Debian source packages of what the Windows folder built in TREE ships, as
# packaging/windows.cmake lists them in TREE/source-packages.txt, into DEST, each checked against
# its .dsc: Qt's from the cache, the others downloaded.
ship_sources() {
    local tree=$1 dest=$2 work name version dsc apt=() file
    use_qt
    # apt-get source runs in the folder it downloads to: its own folders are given whole.
    work=$(cd "$tree" && pwd)/source-packages
    rm -rf "$work"
    mkdir -p "$work/src" "$dest"
    while read -r name version; do
        dsc=${name}_${version#*:}.dsc
        echo "  $dsc"
        if [ -f "$(qt_prefix)/source/$dsc" ]; then
            for file in "$dsc" $(dsc_files "$(qt_prefix)/source/$dsc"); do
                cp "$(qt_prefix)/source/$file" "$work/src/"
            done
        else
            [ ${#apt[@]} -gt 0 ] || private_apt "$work" >>"$work/log" 2>&1 </dev/null
            (cd "$work/src" && "${apt[@]}" source --download-only "$name=$version") \
                >>"$work/log" 2>&1 </dev/null || {
                cat "$work/log" >&2
                echo "apt-get could not download the source of $name $version" >&2
                exit 1
            }
        fi
        check_dsc "$work/src/$dsc"
        for file in "$dsc" $(dsc_files "$work/src/$dsc"); do
            cp "$work/src/$file" "$dest/"
        done
    done <"$tree/source-packages.txt"
    rm -rf "$work"
}

# What the Windows files' notice and licences take from Debian's source packages, cached by
# package and version in the cache folder (Debian's mirror is asked once for each):
# source_files NAME VERSION prints the files of that source package with their SHA-256, as
# sha256sum prints them, from the checksums apt's lists of sources give;
# upstream_file NAME VERSION PATH prints the path of a cached copy of PATH, a file of the
# package's upstream source as its authors wrote it (in its .orig archive).
debian_sources=$cache/debian-sources
source_files() {
    local name=$1 version=${2#*:} list work
    list=$debian_sources/${name}_$version.sha256
    if [ ! -s "$list" ]; then
        mkdir -p "$debian_sources"
        work=$(mktemp -d "$debian_sources/.work.XXXXXX")
        private_apt "$work" >"$work/log" 2>&1 </dev/null || { cat "$work/log" >&2; exit 1; }
        (cd "$work" && "${apt[@]}" source --print-uris "$name=$2") >"$work/uris" 2>>"$work/log" ||
            { cat "$work/log" >&2; echo "apt-get knows no source $name $2" >&2; exit 1; }
        sed -n "s/^'[^']*' \([^ ]*\) [0-9]* SHA256:\([0-9a-f]\{64\}\)\$/\2  \1/p" \
            "$work/uris" >"$work/list"
        [ -s "$work/list" ] || { cat "$work/uris" >&2; echo "no files of $name $2" >&2; exit 1; }
        mv "$work/list" "$list"
        rm -rf "$work"
    fi
    cat "$list"
}
upstream_file() {
    local name=$1 version=$2 path=$3 folder work orig
    folder=$debian_sources/${name}_${version#*:}
    if [ ! -f "$folder/$path" ]; then
        mkdir -p "$debian_sources"
        work=$(mktemp -d "$debian_sources/.work.XXXXXX")
        private_apt "$work" >"$work/log" 2>&1 </dev/null || { cat "$work/log" >&2; exit 1; }
        (cd "$work" && "${apt[@]}" source --download-only "$name=$version") >>"$work/log" 2>&1 ||
            { cat "$work/log" >&2; echo "apt-get could not download $name $version" >&2; exit 1; }
        check_dsc "$work"/*.dsc
        orig=$(find "$work" -maxdepth 1 -name '*.orig.tar.*' | head -n 1)
        [ -n "$orig" ] || { echo "$name $version has no upstream archive" >&2; exit 1; }
        mkdir -p "$work/orig"
        tar -C "$work/orig" -xf "$orig" --wildcards "*/$path" "$path" 2>/dev/null || true
        found=$(find "$work/orig" -path "*/$path" -type f | head -n 1)
        [ -n "$found" ] || { echo "${orig##*/} has no $path" >&2; exit 1; }
        mkdir -p "$(dirname "$folder/$path")"
        cp "$found" "$folder/$path"
        rm -rf "$work"
    fi
    echo "$folder/$path"
}

case "${1:-}" in
sources)
    ship_sources "${2:?the Windows build tree}" "${3:?a folder}"
    ;;
source-files)
    source_files "${2:?a source package}" "${3:?its version}"
    ;;
upstream-file)
    upstream_file "${2:?a source package}" "${3:?its version}" "${4:?a path}"
    ;;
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
    # dev.sh reads the counts from TESSANE_CTEST_RESULTS.
    ctest --preset windows --progress ${TESSANE_CTEST_RESULTS:+--output-junit "$TESSANE_CTEST_RESULTS"} || status=$?
    TESSANE_WINEPREFIX=$PWD/build-windows/wine bash tests/wine.sh --wait || true
    exit $status
    ;;
*)
    echo "usage: $0 build [FOLDER [CMAKE-OPTION...]]|test|qt|sources TREE FOLDER|" \
        "source-files NAME VERSION|upstream-file NAME VERSION PATH" >&2
    exit 2
    ;;
esac
