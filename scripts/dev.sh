#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sets up a Debian machine (13 or 12) for Tessane, builds it, then starts the program (run), runs
# every test (test) or the Linux ones alone (test-linux), builds the Debian package and
# installs it (deb), or cross-builds Tessane for Windows (windows), or builds the site for the
# browser in build-web/site/ (web), or makes the release files
# in dist/ (release; `release deb` the Debian package alone, for this Debian; release-check
# builds them a second time from the source archive and compares). Installs only the Debian
# packages that are missing, through sudo when not run as root.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/progress.sh
source scripts/progress.sh

# libxkbcommon-dev only quiets the configure step: Qt's CMake files look for it.
# build-essential, dpkg-dev and debhelper build the Debian package (debian/).
build_packages=(cmake ninja-build g++ pkg-config qt6-base-dev libxkbcommon-dev libgtest-dev
    libbenchmark-dev fonts-ipafont-gothic qt6-tools-dev qt6-l10n-tools build-essential dpkg-dev
    debhelper)
# locales has localedef, which makes the tests' locales (one not UTF-8, one with a decimal
# comma); reprotest and faketime build the Debian package again under other conditions; llvm
# has the symbolizer that names functions and lines in the sanitizers' reports (and that their
# suppressions match against); devscripts has hardening-check, which reads the packaged
# program's hardening as a distributor does; reuse checks that every file states its licence and
# copyright.
test_packages=(xvfb openbox xdotool xclip imagemagick x11-utils binutils-mingw-w64-x86-64 icoutils
    desktop-file-utils appstream dpkg-dev file clang llvm lintian qt6-translations-l10n dbus-daemon
    at-spi2-core python3-pyatspi man-db locales reprotest faketime devscripts reuse)
# Tessane for Windows: the cross compiler, Wine to run it (wine for its wineserver command),
# NSIS for the installer, xclip to read the message box's text in the tests, strip-nondeterminism
# to sort the release's zip, Qt's attribution scanner (qt6-documentation-tools) to gather Qt's
# licences; for the installer's tests lnkinfo to read its shortcut, and the locale sources to
# make a Japanese locale for Wine.
windows_packages=(g++-mingw-w64-x86-64-posix wine wine64 fonts-wine nsis unzip dpkg-dev
    qt6-base-dev fonts-ipafont-gothic qt6-translations-l10n libgtest-dev xclip strip-nondeterminism
    qt6-documentation-tools liblnk-utils locales)
# The release: git for the source archive, diffoscope to show how two builds differ, piuparts
# to install and remove the Debian package in fresh systems.
release_packages=(git dpkg-dev file diffoscope-minimal piuparts)

fuzz_seconds=60

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# One line a stage, so that a long quiet stretch can be told from a hang.
stage_number=0
stage_count=0
stage() {
    stage_number=$((stage_number + 1))
    printf '\n==> [%d/%d] %s\n' "$stage_number" "$stage_count" "$*"
}

# Installs the packages (names, or paths of .deb files) with what they depend on. apt-get's own
# output goes to a log that is shown only when it fails; a line of progress shows now and then.
apt_install() {
    local log
    log=$(mktemp)
    echo "  reading the package lists (apt-get update)"
    as_root apt-get update -qq >"$log" 2>&1 &
    wait_saying "reading the package lists" $! || apt_failed "$log"
    # What apt-get would do, as it says before doing it: the packages with their dependencies.
    apt_total=$(apt-get -s install --no-install-recommends "$@" 2>>"$log" | grep -c '^Inst ' ||
        true)
    if [ "$apt_total" -eq 0 ]; then
        echo "  each of them is installed already"
    else
        echo "  packages with their dependencies: $apt_total"
    fi
    if ! as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
        --no-install-recommends "$@" 2>&1 | progress_report packages "$log" progress_apt; then
        apt_failed "$log"
    fi
    rm -f "$log"
}
apt_failed() {
    cat "$1" >&2
    echo "Installing the packages failed; apt-get's output is above." >&2
    rm -f "$1"
    exit 1
}

# The sanitizers' and the fuzzer's libraries are packaged per clang version: those of the clang
# the system installs.
install_clang_runtime() {
    local runtime
    runtime=libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev
    installed "$runtime" || install_missing "$runtime"
}

# The browser's build, with the packages named: on a Debian whose own emscripten is too old for
# Qt 6.8 (Debian 12), in a Debian 13 system that mmdebstrap makes (scripts/web.sh).
install_web_packages() {
    if [ "$(. /etc/os-release && echo "${VERSION_ID%%.*}")" -ge 13 ]; then
        # shellcheck disable=SC2046 # the list's words
        install_missing "$@" $(bash scripts/web.sh packages)
    else
        install_missing "$@" mmdebstrap
    fi
}

installed() { dpkg-query -W -f='${Status}\n' "$1" 2>/dev/null | grep -q 'install ok installed'; }

install_missing() {
    local missing=() wanted=() p
    # The lists overlap; each package once.
    mapfile -t wanted < <(printf '%s\n' "$@" | sort -u)
    for p in "${wanted[@]}"; do
        installed "$p" || missing+=("$p")
    done
    if [ ${#missing[@]} -eq 0 ]; then
        echo "All ${#wanted[@]} packages are installed."
        return
    fi
    echo "Installing ${#missing[@]} packages: ${missing[*]}"
    apt_install "${missing[@]}"
}

# The configurations are CMake presets (CMakePresets.json): linux in build/, sanitize in
# build-sanitize/, windows in build-windows/ (through scripts/windows.sh).
# Qt's tools (rcc, lrelease) say at each run that they switch to C.UTF-8 where the locale is
# not UTF-8, as on a fresh system, which sets none: the builds get C.UTF-8 from the start. The
# program that `run` starts, and the tests, keep the caller's locale.
utf8() {
    if [ "$(locale charmap 2>/dev/null)" = UTF-8 ]; then "$@"; else LC_ALL=C.UTF-8 "$@"; fi
}

build() {
    utf8 cmake --preset "${1:-linux}" "${@:2}"
    utf8 cmake --build --preset "${1:-linux}"
}

# What each ctest run counted, repeated at the end. The run writes its results to
# TESSANE_CTEST_RESULTS (JUnit XML) while its output stays on the terminal, where ninja's lines
# collapse as in any build and, with --progress, the tests that pass take one line, updated in
# place (a failing test's output and the summary are shown in full; a log gets every line).
summaries=()
# The count NAME (tests, failures, skipped) of the test suite in the JUnit file FILE.
junit_count() { grep -o -m1 "$2=\"[0-9]*\"" "$1" | grep -o '[0-9]*' || echo '?'; }
counted() {
    local label=$1 results status summary skipped
    shift
    results=$(mktemp)
    TESSANE_CTEST_RESULTS=$results "$@" && status=0 || status=$?
    summary="$label: $(junit_count "$results" tests) tests, $(junit_count "$results" failures) failed"
    skipped=$(junit_count "$results" skipped)
    [ "$skipped" = 0 ] || summary+=", $skipped skipped"
    summaries+=("$summary")
    rm -f "$results"
    return "$status"
}
ctest_preset() {
    ctest --preset "$1" -j "$(nproc)" --progress --output-junit "$TESSANE_CTEST_RESULTS" "${@:2}"
}
run_ctest() {
    local label=$1
    shift
    counted "$label" ctest_preset "$@"
}

# The tests write nothing outside their own folders and the build trees: the whole run gets a
# home and a temporary folder of its own, with the caches kept where they are, and both must
# be empty at its end.
fresh_home() {
    export XDG_CACHE_HOME=${XDG_CACHE_HOME:-$HOME/.cache}
    fresh=$(mktemp -d)
    trap 'rm -rf "$fresh"' EXIT
    mkdir "$fresh/home" "$fresh/tmp"
    export HOME=$fresh/home TMPDIR=$fresh/tmp
}
home_untouched() {
    local written
    written=$(cd "$fresh" && find home tmp -mindepth 1 | head -n 20 || true)
    if [ -n "$written" ]; then
        printf 'The tests wrote into the home or the temporary folder they were given:\n%s\n' \
            "$written" >&2
        exit 1
    fi
    echo "Nothing written outside the build trees and the caches."
}

# The first command of the README on fresh minimal systems of the two Debians Tessane supports
# (Debian's stable and oldstable; the machine's own too where it is neither), each in a system
# of its own in build-newcomer/: `run` must build and say that there is no display. On
# oldstable the release's Debian package follows, as a release builds it; on stable a user
# installs that package and removes it, then the package of its own and the Linux tests.
newcomer_check() {
    local own codename suite covered=()
    own=$(. /etc/os-release && echo "$VERSION_CODENAME")
    stage "Newcomer: fresh minimal Debian systems (stable, oldstable), README first"
    bash scripts/newcomer.sh oldstable build-newcomer/oldstable run "release deb"
    bash scripts/newcomer.sh stable build-newcomer/stable run \
        "install $(echo "$PWD"/build-newcomer/oldstable/dist/tessane_*.deb)" deb test-linux
    rm -rf build-newcomer/oldstable/dist
    for suite in stable oldstable; do
        codename=$(tar -xOf "$XDG_CACHE_HOME/tessane/chroots/$suite.tar" ./usr/lib/os-release |
            sed -n 's/^VERSION_CODENAME=//p')
        covered+=("$codename")
    done
    if [[ " ${covered[*]} " != *" $own "* ]]; then
        bash scripts/newcomer.sh "$own" build-newcomer/"$own" run
    fi
}

# Qt for Windows, when it is not cached yet, is the longest step of the test command. It is
# built beside the stages before the Windows one, at the lowest priority, so that it takes only
# the time they leave the processors idle (downloads, dpkg, tests waiting on a window or a
# timer) and their own builds and tests come first; its lines wait in a log for the Windows
# stage, which shows them and waits for it to end.
start_qt_beside() {
    qt_log=$fresh/qt.log
    # A process group of its own (job control for this one job): when the run ends early, the
    # whole build stops with it, compilers and all.
    set -m
    nice -n 19 bash scripts/windows.sh qt </dev/null >"$qt_log" 2>&1 &
    qt_job=$!
    set +m
    trap 'kill -- -"$qt_job" 2>/dev/null || true; rm -rf "$fresh"' EXIT
}
wait_for_qt() {
    local said
    # What it has said so far without its old percentages, then its lines as they come.
    said=$(wc -l <"$qt_log")
    head -n "$said" "$qt_log" | grep -v '^  Qt: building ' || true
    tail -n +$((said + 1)) -f --pid="$qt_job" "$qt_log"
    wait "$qt_job"
}

case "${1:-}" in
run)
    stage_count=2
    stage "Set-up: Debian packages for the build"
    install_missing "${build_packages[@]}"
    stage "Build (build/)"
    build
    exec ./build/ui/tessane
    ;;
deb)
    stage_count=3
    stage "Set-up: Debian packages for the build"
    install_missing "${build_packages[@]}" dpkg-dev file
    stage "Build (build/) and the package (dpkg-buildpackage, in build/deb/)"
    build
    # In a folder of its own: build/ may hold packages of other versions too.
    SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -S Timestamp) \
        bash scripts/release.sh packages deb build/deb
    deb=$(echo "$PWD"/build/deb/packages/tessane_"$(dpkg-parsechangelog -S Version)"_*.deb)
    [ -f "$deb" ] || { echo "dpkg-buildpackage made no $deb." >&2; exit 1; }
    stage "Installing ${deb#"$PWD/"} with apt-get, and man-db for its manual page"
    # From a folder apt's own user (_apt) can read: it fetches local packages as that user too.
    deb_dir=$(mktemp -d)
    cp "$deb" "$deb_dir/"
    chmod 755 "$deb_dir"
    chmod 644 "$deb_dir"/*.deb
    # Again when this version is installed already: the package just built replaces it.
    debs=("$deb_dir/${deb##*/}")
    installed man-db || debs+=(man-db)
    apt_install --reinstall "${debs[@]}"
    rm -rf "$deb_dir"
    echo "Installed: run tessane, or read man tessane."
    ;;
test)
    stage_count=10
    stage "Set-up: Debian packages for the build and the tests"
    install_missing "${build_packages[@]}" "${test_packages[@]}" "${windows_packages[@]}" \
        "${release_packages[@]}" mmdebstrap
    install_clang_runtime
    fresh_home
    start_qt_beside
    stage "Build (build/)"
    build
    stage "Build with AddressSanitizer and UBSan, clang (build-sanitize/)"
    build sanitize -DTESSANE_FUZZ_SECONDS="$fuzz_seconds"
    stage "Sanitizer tests: the calculation, the window, and the fuzzer for ${fuzz_seconds} s"
    run_ctest "Sanitizer tests (build-sanitize/)" sanitize
    stage "Tests (build/): calculation, window, real X session, package"
    run_ctest "Tests (build/)" linux -LE slow
    stage "Slow tests: the soak's ten thousand clicks, the Debian package built twice more"
    run_ctest "Slow tests (build/)" linux -L slow
    newcomer_check
    stage "Windows: Qt for Windows when not cached (minutes), Tessane.exe, zip, installer, tests under Wine"
    wait_for_qt
    counted "Windows tests under Wine (build-windows/)" bash scripts/windows.sh test
    stage "Browser: Qt for WebAssembly when not cached (minutes), the site, its test in Chromium"
    # Node.js comes with its own npm where it is not Debian's (NodeSource's package, whose
    # nodejs conflicts with Debian's npm): Debian's npm only where there is none.
    web_test_packages=(chromium nodejs)
    command -v npm >/dev/null || web_test_packages+=(npm)
    install_web_packages "${web_test_packages[@]}"
    counted "Browser tests (build/)" utf8 bash scripts/web.sh test
    stage "Nothing written into the home or the temporary folder"
    home_untouched
    printf '\n==> Done\n'
    printf '%s\n' "${summaries[@]}"
    ;;
test-linux)
    # The Linux tests alone (the newcomer's check runs them on the current Debian).
    stage_count=2
    stage "Set-up: Debian packages for the build and the Linux tests"
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    stage "Build (build/) and its tests"
    build
    run_ctest "Tests (build/)" linux
    ;;
web)
    # The site for the browser in build-web/site/ (scripts/web.sh): on a Debian whose own
    # emscripten is too old for Qt 6.8 (Debian 12), in a Debian 13 system that mmdebstrap makes.
    stage_count=2
    stage "Set-up: Debian packages for the browser's build"
    install_web_packages "${build_packages[@]}"
    stage "Browser: Qt for WebAssembly when not cached (minutes), Tessane and the site"
    utf8 bash scripts/web.sh build
    ;;
windows)
    stage_count=2
    stage "Set-up: Debian packages for the Windows build"
    install_missing "${build_packages[@]}" "${windows_packages[@]}"
    stage "Windows: Qt for Windows when not cached (minutes), Tessane.exe, the zip and the installer"
    utf8 bash scripts/windows.sh build
    ;;
release | release-check)
    stage_count=2
    if [ "${2:-}" = deb ]; then
        stage "Set-up: Debian packages for the Linux build"
        packages=("${build_packages[@]}" "${release_packages[@]}")
    else
        # mmdebstrap makes the system the release's Debian package is built in.
        stage "Set-up: Debian packages for the Linux, Windows and browser builds"
        packages=("${build_packages[@]}" "${windows_packages[@]}" "${release_packages[@]}"
            mmdebstrap)
    fi
    if [ "${2:-}" = deb ]; then
        install_missing "${packages[@]}"
    else
        # The site's zip: its build's packages, or mmdebstrap for its Debian 13 system.
        install_web_packages "${packages[@]}"
    fi
    stage "Release: the packages from the source archive into dist/, with checksums"
    # release.sh lists these, with what they depend on, in the release's .buildinfo files.
    export TESSANE_BUILD_PACKAGES="${packages[*]}"
    if [ "$1" = release-check ]; then
        utf8 bash scripts/release.sh check
    else
        utf8 bash scripts/release.sh ${2:+"$2"}
    fi
    ;;
*)
    echo "usage: $0 run|test|test-linux|deb|windows|web|release [deb]|release-check" >&2
    exit 2
    ;;
esac
