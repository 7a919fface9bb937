#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Start-up of Tessane against a bare Qt Widgets window (bare_window.cpp), alternating, under
# a private Xvfb with openbox: median time to the first paint of the maximized window and
# median peak memory (VmHWM), and their ratios.
#   bench/startup.sh [BUILD_DIR [RUNS]]
# Needs xvfb, openbox, libx11-dev, libxdamage-dev, libxres-dev and a built tree.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${2:-15}
source "$here/xsession.sh"

tessane=$build/ui/tessane
bare=$build/bench/bare_window
measure() { "$work/firstpaint" -- "$1" >>"$2"; }
for _ in 1 2; do measure "$tessane" /dev/null; measure "$bare" /dev/null; done
for _ in $(seq "$runs"); do measure "$tessane" "$work/tessane"; measure "$bare" "$work/bare"; done

median() { sort -g | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
column() { awk -v c="$2" '{ print $c }' "$work/$1" | median; }
tp=$(column tessane 2) bp=$(column bare 2) tm=$(column tessane 3) bm=$(column bare 3)
echo "runs: $runs each, alternating, after 2 warm-up rounds; Xvfb 1920x1080 with openbox"
printf '%-8s first paint %7.1f ms   peak memory %6.1f MB\n' tessane "$tp" "$(echo "$tm / 1024" | bc -l)"
printf '%-8s first paint %7.1f ms   peak memory %6.1f MB\n' bare "$bp" "$(echo "$bm / 1024" | bc -l)"
printf 'ratio    first paint %7.2f      peak memory %6.2f\n' "$(echo "$tp / $bp" | bc -l)" "$(echo "$tm / $bm" | bc -l)"
