#!/usr/bin/env bash
# The Debian package: its name, control fields and files, and that the program it installs
# starts from the unpacked tree.
#   package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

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
    'fonts-ipafont-gothic | fonts-japanese-gothic' qt6-translations-l10n; do
    [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed"
done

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

# Debian's own checker: any error or warning fails (its informational tags are shown only).
TMPDIR=$work lintian --fail-on error,warning --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 &&
    status=0 || status=$?
grep -v 'root privileges' "$work/lintian.log" || true
[ "$status" -eq 0 ] || fail "lintian found errors or warnings (status $status)"

dpkg-deb -x "$deb" "$work/root"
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
