#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package: its name, control fields and files, its hardening as a distributor checks
# it, and that the program it installs starts from the unpacked tree.
#   package_test.sh BUILD_DIR VERSION CXX
set -euo pipefail
build=$1 version=$2 cxx=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/facts.sh
source "$(dirname "$0")/facts.sh"

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/out/tessane_"$version"_*.deb) || fail "no tessane_${version}_*.deb in $(ls "$work/out")"
echo "built $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tessane ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
depends=$(field Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6 \
    'fonts-ipafont-gothic | fonts-japanese-gothic'; do
    [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed"
done
# Qt's own texts in Japanese: the program runs without them, in English there.
[[ $depends != *qt6-translations-l10n* ]] || fail "Depends has qt6-translations-l10n"
[ "$(field Recommends)" = qt6-translations-l10n ] || fail "Recommends: $(field Recommends)"

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/tessane ./usr/share/applications/org.tessane.Tessane.desktop \
    ./usr/share/metainfo/org.tessane.Tessane.metainfo.xml; do
    grep -qx "$path" <<<"$files" || fail "the package lacks $path"
done
for path in ./usr/share/doc/tessane/copyright ./usr/share/doc/tessane/changelog.gz \
    ./usr/share/man/man1/tessane.1.gz; do
    grep -qx "$path" <<<"$files" || fail "the package lacks $path"
done
for size in 16 24 32 48 64 128 256; do
    path=./usr/share/icons/hicolor/${size}x${size}/apps/org.tessane.Tessane.png
    grep -qx "$path" <<<"$files" || fail "the package lacks $path"
done

# Debian's own checker: any error or warning fails, and so do its informational tags on the
# hardening (hardening-no-bindnow and the like) and on sections a strip should have taken out;
# its other informational tags are shown only.
TMPDIR=$work lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb" \
    >"$work/lintian.log" 2>&1 && status=0 || status=$?
grep -v 'root privileges' "$work/lintian.log" || true
[ "$status" -eq 0 ] || fail "lintian found errors or warnings (status $status)"
! grep -qE '^I: [^ ]+ (hardening-|binary-has-unneeded-section)' "$work/lintian.log" ||
    fail "lintian's hardening or stripping tags above"

dpkg-deb -x "$deb" "$work/root"
# Debian's hardening, as hardening-check reads the program: PIE, stack protector, read-only
# relocations, immediate binding, and the control-flow protection (CET) where the toolchain can
# mark a program for it (the linker does only where every object is marked, the C library's
# start files among them: Debian 12's are not, so a program linked here with -fcf-protection
# tells). Its check of the fortified functions counts memcpy and memmove, which only the
# compiler can tell safe or not, so it stays to lintian's, which leaves those out
# (hardening-no-fortify-functions above).
options=(--nofortify)
echo 'int main() {}' >"$work/probe.cpp"
if ! "$cxx" -fcf-protection "$work/probe.cpp" -o "$work/probe" 2>/dev/null ||
    ! readelf -n "$work/probe" | grep -q 'x86 feature: IBT, SHSTK'; then
    echo "Control-flow protection not required: this toolchain does not mark a program for it"
    options+=(--nocfprotection)
fi
# Newer versions ask every program for AArch64's branch protection (BTI, PAC); elsewhere that
# protection is the control-flow protection above.
if [ "$(dpkg --print-architecture)" != arm64 ] &&
    [[ $(hardening-check --help 2>&1) == *--nobranchprotection* ]]; then
    options+=(--nobranchprotection)
fi
hardening-check "${options[@]}" "$work/root/usr/bin/tessane" && status=0 || status=$?
[ "$status" -eq 0 ] || fail "hardening-check found the program unhardened"
# The installed program loads the system's libraries only, never any placed beside it.
runpath=$(readelf -d "$work/root/usr/bin/tessane" | grep -E 'RPATH|RUNPATH' || true)
[ -z "$runpath" ] || fail "usr/bin/tessane has a run path: $runpath"
[ "$(gzip -dc "$work/root/usr/share/doc/tessane/changelog.gz" | dpkg-parsechangelog -l - -S Version)" = \
    "$(field Version)" ] || fail "the changelog's newest entry is not version $(field Version)"

# Started from the unpacked tree it must come up and keep running until stopped.
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work timeout 3 "$work/root/usr/bin/tessane" \
    >"$work/run.log" 2>&1 && status=0 || status=$?
[ "$status" -eq 124 ] || { cat "$work/run.log"; fail "the installed program ended with status $status"; }
echo "PASS"
