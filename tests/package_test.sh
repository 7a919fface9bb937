#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package as Debian's tools build it from debian/ (dpkg-buildpackage, as
# scripts/release.sh runs it): its name, control fields and files, the notice of its source,
# lintian's pedantic checks, its hardening as a distributor checks it, and that the program it
# installs starts from the unpacked tree.
#   package_test.sh SOURCE_DIR VERSION CXX
set -euo pipefail
src=$1 version=$2 cxx=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/facts.sh
source "$(dirname "$0")/facts.sh"

debian_version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
[ "${debian_version%-*}" = "$version" ] ||
    fail "debian/changelog's version $debian_version is not of version $version"
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Timestamp) \
    bash "$src/scripts/release.sh" packages deb "$work" >"$work/build.log" 2>&1 ||
    { tail -n 60 "$work/build.log"; fail "dpkg-buildpackage failed"; }
deb=$(ls "$work"/packages/tessane_"$debian_version"_*.deb) ||
    fail "no tessane_${debian_version}_*.deb in $(ls "$work/packages")"
echo "built $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tessane ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$debian_version" ] || fail "Version: $(field Version)"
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
for path in ./usr/share/doc/tessane/copyright ./usr/share/doc/tessane/changelog.Debian.gz \
    ./usr/share/doc/tessane/NOTICE ./usr/share/man/man1/tessane.1.gz; do
    grep -qx "$path" <<<"$files" || fail "the package lacks $path"
done
for size in 16 24 32 48 64 128 256; do
    path=./usr/share/icons/hicolor/${size}x${size}/apps/org.tessane.Tessane.png
    grep -qx "$path" <<<"$files" || fail "the package lacks $path"
done

# debian/copyright says what REUSE says of each file of the source: the licence of the last of
# its Files patterns that matches the file (DEP-5's * matches across folders, as bash's == does).
if command -v reuse >/dev/null; then
    patterns=$(awk '/^Files:/ { sub(/^Files: */, ""); files = $0; next }
        /^ / && files != "" && !licence { files = files " " substr($0, 2); next }
        /^License:/ && files != "" { sub(/^License: */, ""); n = split(files, f, " ")
            for (i = 1; i <= n; i++) print f[i] "\t" $0; files = "" }' "$src/debian/copyright")
    mismatched=$(reuse --root "$src" spdx 2>/dev/null | awk -F': ' '
        /^FileName: / { sub(/^\.\//, "", $2); file = $2 } /^LicenseInfoInFile: / { print file "\t" $2 }' |
        while IFS=$'\t' read -r file licence; do
            said=''
            while IFS=$'\t' read -r pattern stanza_licence; do
                # shellcheck disable=SC2053 # the pattern is a glob
                [[ $file == $pattern ]] && said=$stanza_licence
            done <<<"$patterns"
            [ "$said" = "$licence" ] || echo "$file: REUSE $licence, debian/copyright ${said:-nothing}"
        done)
    [ -z "$mismatched" ] || fail "debian/copyright differs from REUSE: $mismatched"
else
    echo "reuse is not installed: debian/copyright not compared with REUSE's licences"
fi

# Debian's own checker, all of its tags down to the pedantic ones: any is a failure. But one:
# the first version's override (no bug closed by the first upload) goes unused once
# debian/changelog has a second entry, and it stays for whoever builds the first version.
TMPDIR=$work lintian -I -E --pedantic --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log"; fail "lintian failed"; }
if grep -v -e 'root privileges' -e 'unused-override initial-upload-closes-no-bugs ' \
    -e '^N: 0 hints overridden; 1 unused override$' "$work/lintian.log" | grep -q .; then
    cat "$work/lintian.log"
    fail "lintian's tags above"
fi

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
[ "$(gzip -dc "$work/root/usr/share/doc/tessane/changelog.Debian.gz" | dpkg-parsechangelog -l - -S Version)" = \
    "$(field Version)" ] || fail "the changelog's newest entry is not version $(field Version)"
# Whoever has only the package can find its source: the notice names the source package's files,
# where they are, and that they go with the package to whoever it is handed on to.
notice=$work/root/usr/share/doc/tessane/NOTICE
for name in "tessane_$debian_version.dsc" "tessane_$version.orig.tar.gz" \
    "tessane_$debian_version.debian.tar.xz" "$(field Homepage)" 'must hand on these files'; do
    grep -qF "$name" "$notice" || fail "the notice does not name $name"
done

# Started from the unpacked tree it must come up and keep running until stopped.
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work timeout 3 "$work/root/usr/bin/tessane" \
    >"$work/run.log" 2>&1 && status=0 || status=$?
[ "$status" -eq 124 ] || { cat "$work/run.log"; fail "the installed program ended with status $status"; }
echo "PASS"
