#!/usr/bin/env bash
# Sets up a Debian 12 machine for Tessane, builds it, then starts the program (run) or runs
# every test (test). Installs only the Debian packages that are missing, through sudo when not
# run as root.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build_packages=(cmake ninja-build g++ pkg-config qt6-base-dev libgtest-dev libbenchmark-dev
    fonts-ipafont-gothic)
test_packages=(xvfb openbox xdotool imagemagick x11-utils binutils-mingw-w64-x86-64 icoutils
    desktop-file-utils appstream dpkg-dev file clang libclang-rt-14-dev)
# Tessane for Windows: the cross compiler, Wine to run it, NSIS for the installer.
windows_packages=(g++-mingw-w64-x86-64-posix wine64 fonts-wine nsis unzip dpkg-dev
    qt6-base-dev fonts-ipafont-gothic qt6-translations-l10n libgtest-dev)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    echo "Installing: ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}

build() {
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build
}

case "${1:-}" in
run)
    install_missing "${build_packages[@]}"
    build
    exec ./build/ui/tessane
    ;;
test)
    install_missing "${build_packages[@]}" "${test_packages[@]}"
    build
    # The calculation and window tests again under AddressSanitizer and UBSan, built with
    # clang, and the fuzzer for about a minute.
    CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DTESSANE_SANITIZE=ON -DTESSANE_BUILD_BENCHMARKS=OFF
    cmake --build build-sanitize
    ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"
    ctest --test-dir build --output-on-failure -j "$(nproc)"
    install_missing "${windows_packages[@]}"
    bash scripts/windows.sh test
    ;;
windows)
    install_missing "${build_packages[@]}" "${windows_packages[@]}"
    bash scripts/windows.sh build
    ;;
*)
    echo "usage: $0 run|test|windows" >&2
    exit 2
    ;;
esac
