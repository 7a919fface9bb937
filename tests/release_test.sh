#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The release script stops at its first failing step, with that step's message, and copies
# nothing it did not mean to; the source archive takes its name from the version of the commit
# it holds, not from the working tree's.
#   release_test.sh WORK VERSION
# VERSION is the build's version text, which the release files are named after.
# The failing steps come from a stand-in for scripts/windows.sh beside a copy of release.sh; the
# archive from a git checkout of these sources with an uncommitted change of the version.
set -euo pipefail
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work=$1
version=$2
rm -rf "$work"
mkdir -p "$work"
# shellcheck source=tests/facts.sh
source "$(dirname "${BASH_SOURCE[0]}")/facts.sh"

git_in() {
    local dir=$1
    shift
    git -C "$dir" -c user.name=test -c user.email=test@tessane.example "$@"
}

# A checkout with release.sh and a windows.sh that writes each call into CALLS and fails where
# FAILING (build or qt) says; its builds make stand-in packages.
stand_in_tree() {
    local tree=$1
    mkdir -p "$tree/scripts" "$tree/packaging"
    git_in "$tree" init -q
    cp "$source_dir/scripts/release.sh" "$tree/scripts/"
    echo 1700000000 >"$tree/packaging/source-date-epoch"
    cat >"$tree/scripts/windows.sh" <<'EOF'
echo "$1" >>"$CALLS"
if [ "$1" = "$FAILING" ]; then
    echo "windows.sh $1: the stand-in fails here" >&2
    exit 1
fi
case $1 in
qt) echo "$CACHE_QT/opt/qt6-windows" ;;
build) mkdir -p "$2" && echo zip >"$2/T-win64.zip" && echo setup >"$2/T-win64-setup.exe" ;;
esac
EOF
    git_in "$tree" add -A
    git_in "$tree" commit -q -m stand-in
}

# failing step | the calls windows.sh must have had, in order
cases='build|build
qt|build qt'
while IFS='|' read -r failing calls_expected; do
    tree=$work/$failing/tree
    stand_in_tree "$tree"
    mkdir -p "$work/$failing/cache/opt/qt6-windows"
    status=0
    CALLS=$work/$failing/calls FAILING=$failing CACHE_QT=$work/$failing/cache \
        bash "$tree/scripts/release.sh" twice windows "$work/$failing/twice" \
        >"$work/$failing/out" 2>&1 || status=$?
    what="windows.sh $failing failing"
    [ "$status" -ne 0 ] || problem "$what: release.sh twice ended with status 0"
    grep -q "windows.sh $failing: the stand-in fails here" "$work/$failing/out" ||
        problem "$what: its message is not shown: $(cat "$work/$failing/out")"
    calls=$(tr '\n' ' ' <"$work/$failing/calls")
    [ "$calls" = "$calls_expected " ] || problem "$what: windows.sh was called for: $calls"
    # The tree's own files are in the two source copies only.
    copies=$(find "$work/$failing/twice" -name release.sh -printf '%P\n' 2>/dev/null |
        LC_ALL=C sort | tr '\n' ' ' || true)
    [ "$copies" = "2/a-longer-name/src/scripts/release.sh one/src/scripts/release.sh " ] ||
        problem "$what: copies of the tree: $copies"
done <<<"$cases"

# The source archive of a checkout whose working tree has another version than its commit.
checkout=$work/checkout
mkdir -p "$checkout"
tar -C "$source_dir" --exclude=./.git --exclude=./build --exclude='./build-*' --exclude=./dist \
    -cf - . | tar -C "$checkout" -xf -
sed -i 's/^project(Tessane VERSION [0-9.]*/project(Tessane VERSION 7.25.0.0/' \
    "$checkout/CMakeLists.txt"
git_in "$checkout" init -q
git_in "$checkout" add -A
git_in "$checkout" commit -q -m committed
sed -i 's/VERSION 7.25.0.0/VERSION 7.26.0.0/' "$checkout/CMakeLists.txt"
bash "$checkout/scripts/release.sh" archive "$work/dist" >"$work/archive.log" 2>&1 ||
    problem "release.sh archive failed: $(cat "$work/archive.log")"
made=$(ls "$work/dist" 2>/dev/null || true)
[ "$made" = tessane-7.25.tar.gz ] || problem "the source archive of version 7.25 is named: $made"
if [ -f "$work/dist/tessane-7.25.tar.gz" ]; then
    # Read to the end: grep -q stops at its match, and tar, still writing, fails on the closed pipe.
    tar -xzOf "$work/dist/tessane-7.25.tar.gz" tessane-7.25/CMakeLists.txt |
        grep '^project(Tessane VERSION 7.25.0.0' >/dev/null || problem "the archive does not hold 7.25"
fi

# The whole release from a checkout whose Windows build, site and fresh Debian system are
# stand-ins: the Windows files and the site's zip are built here, each with the source packages
# of what they ship beside them (the site's notice naming the source archive), the
# Debian package and its .buildinfo come from the system (asked for `release deb` on the oldest
# Debian supported), each .buildinfo holds the checksums of the files it describes, and
# SHA256SUMS covers all. A failing system stops the release; so does a machine whose Debian is
# not the one Debian's mirror (a stand-in) calls stable, before anything is built.
full=$work/full
mkdir -p "$full"
tar -C "$source_dir" --exclude=./.git --exclude=./build --exclude='./build-*' --exclude=./dist \
    -cf - . | tar -C "$full" -xf -
cat >"$full/scripts/windows.sh" <<'EOF2'
case $1 in
build) mkdir -p "$2" && echo zip >"$2/T-win64.zip" && echo setup >"$2/T-win64-setup.exe" ;;
sources) [ -f "$2/T-win64.zip" ] && echo source >"$3/qt6-base_1.dsc" ;;
*) exit 1 ;;
esac
EOF2
cat >"$full/scripts/web.sh" <<'EOF2'
cd "$(dirname "$0")/.."
case $1 in
zip) [ -f "$TESSANE_SOURCE_ARCHIVE" ] && mkdir -p build-web && echo zip >build-web/T-web.zip ;;
sources) [ -f build-web/T-web.zip ] && mkdir -p build-web/sources &&
    echo source >build-web/sources/emscripten_1.dsc ;;
*) exit 1 ;;
esac
EOF2
cat >"$full/scripts/newcomer.sh" <<EOF2
version=$version
EOF2
cat >>"$full/scripts/newcomer.sh" <<'EOF2'
printf '%s|' "$@" >"$CALLS"
if [ "$FAILING" = newcomer ]; then
    echo "newcomer.sh: the stand-in fails here" >&2
    exit 1
fi
mkdir -p "$2/dist" "$2/pkg/DEBIAN"
printf '%s\n' "Package: tessane" "Version: $version" "Architecture: all" \
    "Maintainer: nobody <nobody@tessane.example>" "Description: a stand-in" >"$2/pkg/DEBIAN/control"
dpkg-deb -b "$2/pkg" "$2/dist/tessane_${version}_amd64.deb" >/dev/null
echo "Source: tessane" >"$2/dist/tessane_${version}_amd64.buildinfo"
for f in tessane_${version}.dsc tessane_${version}.orig.tar.gz tessane_${version}.debian.tar.xz; do
    echo source >"$2/dist/$f"
done
EOF2
echo 'echo "piuparts: $1" >>"$CALLS.piuparts"' >"$full/packaging/piuparts.sh"
git_in "$full" init -q
git_in "$full" add -A
git_in "$full" commit -q -m stand-ins
own=$(. /etc/os-release && echo "$VERSION_CODENAME")
mkdir -p "$work/mirror/dists/stable"
for failing in none newcomer stable; do
    rm -rf "$full/dist" "$work/full-calls" "$work/full-calls.piuparts"
    stable=$own
    [ "$failing" != stable ] || stable=not-$own
    printf '%s\n' "Suite: stable" "Version: 99.1" "Codename: $stable" \
        >"$work/mirror/dists/stable/Release"
    status=0
    CALLS=$work/full-calls FAILING=$failing TESSANE_BUILD_PACKAGES=dpkg \
        TESSANE_DEBIAN_MIRROR=file://$work/mirror \
        bash "$full/scripts/release.sh" >"$work/full-$failing.out" 2>&1 || status=$?
    if [ "$failing" = stable ]; then
        [ "$status" -ne 0 ] || problem "a machine not on stable: release.sh ended with status 0"
        grep -q "^No release is made here: .*Debian $own.*Debian 99 (not-$own)\. .* Debian 99," \
            "$work/full-$failing.out" ||
            problem "a machine not on stable: it said $(cat "$work/full-$failing.out")"
        if [ -e "$full/dist" ] || [ -e "$work/full-calls" ]; then
            problem "a machine not on stable: the release was begun"
        fi
        continue
    fi
    if [ "$failing" = newcomer ]; then
        [ "$status" -ne 0 ] || problem "a failing Debian system: release.sh ended with status 0"
        grep -q 'newcomer.sh: the stand-in fails here' "$work/full-$failing.out" ||
            problem "a failing Debian system: its message is not shown"
        [ ! -e "$full/dist/SHA256SUMS" ] || problem "a failing Debian system: SHA256SUMS was written"
        continue
    fi
    [ "$status" -eq 0 ] || problem "release.sh with stand-ins failed: $(cat "$work/full-$failing.out")"
    made=$(cd "$full/dist" && ls | tr '\n' ' ')
    [ "$made" = "SHA256SUMS T-web.zip T-win64-setup.exe T-win64.zip \
Tessane-$version-win64.buildinfo emscripten_1.dsc qt6-base_1.dsc tessane-$version.tar.gz tessane_${version}.debian.tar.xz tessane_${version}.dsc \
tessane_${version}.orig.tar.gz tessane_${version}_amd64.buildinfo tessane_${version}_amd64.deb " ] ||
        problem "the release holds: $made"
    grep -qx "piuparts: $full/dist/tessane_${version}_amd64.deb" "$work/full-calls.piuparts" ||
        problem "piuparts was not run on the Debian package"
    calls=$(cat "$work/full-calls")
    [ "$calls" = "oldstable|$full/build-release/oldstable|release deb|" ] ||
        problem "the Debian system was asked for: $calls"
    (cd "$full/dist" && sha256sum --quiet -c SHA256SUMS) >"$work/sums.log" 2>&1 &&
        [ "$(wc -l <"$full/dist/SHA256SUMS")" -eq 12 ] || problem "SHA256SUMS: $(cat "$work/sums.log")"
    for f in T-win64.zip T-win64-setup.exe; do
        grep -qx " $(sha256sum <"$full/dist/$f" | cut -d' ' -f1) $(stat -c %s "$full/dist/$f") $f" \
            "$full/dist/Tessane-$version-win64.buildinfo" || problem "the Windows .buildinfo lacks $f"
    done
done

[ "$failures" -eq 0 ] || exit 1
rm -rf "$work"
echo "release.sh stops at a failing step and off Debian's stable release, names its archive after the commit's version and gathers the release"
