#!/usr/bin/env bash
# The committed icons are what the drawing program makes now, and the icon group holds the
# three images in order: 32 x 32 in 2 colours, 32 x 32 in 16 colours, 16 x 16 in 16 colours.
set -euo pipefail
build=$1
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

expected='--icon --index=1 --width=32 --height=32 --bit-depth=1 --palette-size=2
--icon --index=2 --width=32 --height=32 --bit-depth=4 --palette-size=16
--icon --index=3 --width=16 --height=16 --bit-depth=4 --palette-size=16'
listed=$(icotool -l "$source_dir/resources/icons/tessane.ico")
if [ "$listed" != "$expected" ]; then
    printf 'FAIL: the icon group holds\n%s\n' "$listed"
    exit 1
fi

bash "$source_dir/resources/make-icons.sh" "$build" "$work"
for f in "$work"/*; do
    if ! cmp -s "$f" "$source_dir/resources/icons/$(basename "$f")"; then
        echo "FAIL: resources/icons/$(basename "$f") is not what resources/make-icons.sh draws"
        exit 1
    fi
done
echo "PASS: $(ls "$work" | wc -l) icon files up to date"
