#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# `tessane --table` on field books of 1,000, 100,000 and 1,000,000 readings (every reading in
# turn, one a line, and a refused line in every thousand): hyperfine's mean time of each, and
# the peak memory (VmHWM, from GNU time) of each, which is to stay the same however long the
# book. No display: the program takes Qt's offscreen platform, as in a terminal without one.
#   bench/table.sh [BUILD_DIR [RUNS]]
# Needs hyperfine and time (Debian packages).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${2:-10}
tessane=$build/ui/tessane
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for count in 1000 100000 1000000; do
    awk -v n="$count" 'BEGIN { for (i = 0; i < n; i++) print (i % 1000 == 999) ? "12a" : i % 65536 - 32768 }' \
        >"$work/$count.txt"
done
# Status 1: the refused lines.
cat >"$work/run" <<RUN
#!/bin/sh
env -u DISPLAY -u WAYLAND_DISPLAY "$tessane" --table "\$1" >/dev/null 2>&1 || [ \$? -eq 1 ]
RUN
chmod +x "$work/run"
for count in 1000 100000 1000000; do
    hyperfine --runs "$runs" --warmup 2 --style basic --export-json "$work/$count.json" \
        -n "$count readings" "$work/run $work/$count.txt" >/dev/null
    mean=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["results"][0]["mean"] * 1000)' \
        "$work/$count.json")
    peak=$( { /usr/bin/time -f %M "$work/run" "$work/$count.txt"; } 2>&1 | tail -n1)
    printf '%8d readings: %8.1f ms (mean of %d)   peak memory %6.1f MB\n' "$count" "$mean" "$runs" \
        "$(echo "$peak / 1024" | bc -l)"
done
