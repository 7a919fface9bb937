#!/usr/bin/env bash
# Sets up a Debian 12 machine for Tessane, builds it, then starts the program (run), runs every
# test (test), builds the Debian package and installs it (deb), or cross-builds Tessane for
# Windows (windows), or makes the release files in dist/ (release; release-check builds them a
# second time from the source archive and compares). Installs only the Debian packages that are missing, through sudo when not
# run as root.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# libxkbcommon-dev only quiets the configure step: Qt's CMake files look for it.
build_packages=(cmake ninja-build g++ pkg-config qt6-base-dev libxkbcommon-dev libgtest-dev
    libbenchmark-dev fonts-ipafont-gothic qt6-tools-dev qt6-l10n-tools)
test_packages=(xvfb openbox xdotool imagemagick x11-utils binutils-mingw-w64-x86-64 icoutils
    desktop-file-utils appstream dpkg-dev file clang libclang-rt-14-dev lintian
    qt6-translations-l10n dbus-daemon at-spi2-core python3-pyatspi)
# Tessane for Windows: the cross compiler, Wine to run it (wine for its wineserver command),
# NSIS for the installer, xclip to read the message box's text in the tests, strip-nondeterminism
# to sort the release's zip.
windows_packages=(g++-mingw-w64-x86-64-posix wine wine64 fonts-wine nsis unzip dpkg-dev
    qt6-base-dev fonts-ipafont-gothic qt6-translations-l10n libgtest-dev xclip strip-nondeterminism)
# The release: git for the source archive, diffoscope to show how two builds differ.
release_packages=(git dpkg-dev file diffoscope-minimal)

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

# apt-get's own output goes to a log that is shown only when it fails.
install_missing() {
    local missing=() wanted=() p log
    # The lists overlap; each package once.
    mapfile -t wanted < <(printf '%s\n' "$@" | sort -u)
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$p")
    done
    if [ ${#missing[@]} -eq 0 ]; then
        echo "All ${#wanted[@]} packages are installed."
        return
    fi
    echo "Installing ${#missing[@]} packages: ${missing[*]}"
    log=$(mktemp)
    if ! { as_root apt-get update -qq &&
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
            --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
        cat "$log" >&2
        echo "Installing the packages failed; apt-get's output is above." >&2
        rm -f "$log"
        exit 1
    fi
    rm -f "$log"
}

build() {
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build
}

# ctest's own summary line of each run, repeated at the end.
summaries=()
summarised() {
    local tree=$1 log status
    shift
    log=$(mktemp)
    "$@" 2>&1 | tee "$log" && status=0 || status=$?
    summaries+=("$tree: $(grep -E 'tests passed' "$log" | tail -n 1 || echo 'no summary')")
    rm -f "$log"
    return "$status"
}
run_ctest() {
    local tree=$1
    shift
    summarised "$tree" ctest --test-dir "$tree" --output-on-failure -j "$(nproc)" "$@"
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
    stage "Build (build/) and the package"
    build
    (cd build && cpack -G DEB)
    stage "Installing build/tessane_*.deb with apt-get"
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y ./build/tessane_*.deb
    ;;
test)
    stage_count=7
    stage "Set-up: Debian packages for the build and the tests"
    install_missing "${build_packages[@]}" "${test_packages[@]}" "${windows_packages[@]}" \
        "${release_packages[@]}"
    stage "Build (build/)"
    build
    stage "Build with AddressSanitizer and UBSan, clang (build-sanitize/)"
    CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DTESSANE_SANITIZE=ON -DTESSANE_BUILD_BENCHMARKS=OFF \
        -DTESSANE_FUZZ_SECONDS="$fuzz_seconds"
    cmake --build build-sanitize
    stage "Sanitizer tests: the calculation, the window, and the fuzzer for ${fuzz_seconds} s"
    run_ctest build-sanitize
    stage "Tests (build/): calculation, window, real X server, resources, icons, package"
    run_ctest build -E '^window_soak$'
    stage "Soak: ten thousand clicks with a memory check (about 45 s)"
    run_ctest build -R '^window_soak$'
    stage "Windows: Qt for Windows when not cached (minutes), Tessane.exe, zip, installer, tests under Wine"
    summarised build-windows bash scripts/windows.sh test
    printf '\n==> Done\n'
    printf '%s\n' "${summaries[@]}"
    ;;
windows)
    stage_count=2
    stage "Set-up: Debian packages for the Windows build"
    install_missing "${build_packages[@]}" "${windows_packages[@]}"
    stage "Windows: Qt for Windows when not cached (minutes), Tessane.exe, the zip and the installer"
    bash scripts/windows.sh build
    ;;
release | release-check)
    stage_count=2
    stage "Set-up: Debian packages for the Linux and Windows builds"
    install_missing "${build_packages[@]}" "${windows_packages[@]}" "${release_packages[@]}"
    stage "Release: the packages from the source archive into dist/, with checksums"
    if [ "$1" = release ]; then bash scripts/release.sh; else bash scripts/release.sh check; fi
    ;;
*)
    echo "usage: $0 run|test|deb|windows|release|release-check" >&2
    exit 2
    ;;
esac
