#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Redraws the icon into a folder (default: resources/icons beside this script): the desktop
# theme's sizes, tessane-N.png (the window icon takes three of them), and the three-image icon
# group, tessane.ico.
#   make-icons.sh [BUILD_DIR [OUTPUT_DIR]]
# Needs a configured build (default: ./build) and icotool (Debian's icoutils).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=${1:-$here/../build}
out=${2:-$here/icons}
cmake --build "$build" --target drawicon >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/resources/icon/drawicon" "$work"
mkdir -p "$out"
cp "$work"/tessane-*.png "$out"/
# In this order: 32 x 32 in 2 colours, 32 x 32 in 16 colours, 16 x 16 in 16 colours.
icotool -c -o "$out/tessane.ico" -b 1 "$work/ico-32-2.png" -b 4 "$work/ico-32-16.png" \
    -b 4 "$work/ico-16-16.png"
