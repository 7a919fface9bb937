#!/usr/bin/env bash
# The Debian package: its name, control fields and files, and that the program it installs
# starts from the unpacked tree.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
deb=$(ls "$work"/out/tessane_1.00_*.deb) || fail "no tessane_1.00_*.deb in $(ls "$work/out")"
echo "built $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tessane ] || fail "Package: $(field Package)"
[ "$(field Version)" = 1.00 ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
depends=$(field Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6 \
    'fonts-ipafont-gothic | fonts-japanese-gothic'; do
    [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed"
done

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/tessane ./usr/share/applications/org.tessane.Tessane.desktop \
    ./usr/share/metainfo/org.tessane.Tessane.metainfo.xml; do
    grep -qx "$path" <<<"$files" || fail "the package lacks $path"
done
for size in 16 24 32 48 64 128 256; do
    path=./usr/share/icons/hicolor/${size}x${size}/apps/org.tessane.Tessane.png
    grep -qx "$path" <<<"$files" || fail "the package lacks $path"
done

# Started from the unpacked tree it must come up and keep running until stopped.
dpkg-deb -x "$deb" "$work/root"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work timeout 3 "$work/root/usr/bin/tessane" \
    >"$work/run.log" 2>&1 && status=0 || status=$?
[ "$status" -eq 124 ] || { cat "$work/run.log"; fail "the installed program ended with status $status"; }
echo "PASS"
