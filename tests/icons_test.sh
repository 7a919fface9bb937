#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The committed icons are what the drawing program makes now, and the icon group holds the three
# images in order: 32 x 32 in 2 colours, 32 x 32 in 16 colours, 16 x 16 in 16 colours.
# Images are compared by their decoded pixels, within a level or two (image_compare), not by
# their bytes, which the PNG encoder is free to change.
#   icons_test.sh BUILD_DIR IMAGE_COMPARE
set -euo pipefail
build=$1
image_compare=$2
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

bash "$source_dir/resources/make-icons.sh" "$build" "$work/drawn"
mkdir "$work/group-drawn" "$work/group-committed"
icotool -x -o "$work/group-drawn" "$work/drawn/tessane.ico"
icotool -x -o "$work/group-committed" "$source_dir/resources/icons/tessane.ico"
checked=0
for f in "$work"/drawn/*.png "$work"/group-drawn/*.png; do
    case $f in
    */group-drawn/*) committed=$work/group-committed/$(basename "$f") what="the image $(basename "$f") of resources/icons/tessane.ico" ;;
    *) committed=$source_dir/resources/icons/$(basename "$f") what="resources/icons/$(basename "$f")" ;;
    esac
    if [ ! -f "$committed" ] || ! "$image_compare" "$committed" "$f"; then
        echo "FAIL: $what is not what resources/make-icons.sh draws"
        exit 1
    fi
    checked=$((checked + 1))
done
[ "$checked" -eq 10 ] || {
    echo "FAIL: $checked images drawn, not 7 sizes and the group's 3"
    exit 1
}
echo "PASS: $checked images up to date"
