#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Instructions from process start to the first paint of the maximized window, counted by
# callgrind: unlike wall-clock time, the count hardly moves between runs or with the machine's
# load. firstpaint.c stops each program once its window is first drawn; callgrind counts up to
# there (the idle event loop adds next to nothing).
#
# Tessane is measured against the plain form of the shared start-up tools (the same thirteen
# controls, font, captions and boxes, placed plainly): what any Qt program with this window
# pays, so the ratio is what Tessane's own start-up code costs. The plain form is not part of
# this project; it is built from PLAIN_FORM (default: ../shared/tools/startup-bench/plain-form
# beside the repository) into the build tree. Where that folder does not exist, as in a fresh
# clone, the script says so and measures against the bare window (bare_window.cpp) alone.
#   [PLAIN_FORM=DIR] bench/instructions.sh [BUILD_DIR [RUNS]]
# Needs valgrind besides what bench/startup.sh needs.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${2:-3}
plain_source=${PLAIN_FORM:-$here/../../shared/tools/startup-bench/plain-form}

programs=(tessane "$build/ui/tessane")
if [ -f "$plain_source/CMakeLists.txt" ]; then
    plain_build=$build/bench/plain-form
    log=$build/bench/plain-form.log
    if ! { cmake -S "$plain_source" -B "$plain_build" -G Ninja && cmake --build "$plain_build"; } \
        >"$log" 2>&1; then
        echo "instructions.sh: the plain form did not build; see $log" >&2
        exit 1
    fi
    programs+=(plain "$plain_build/plain-form")
else
    echo "instructions.sh: no plain form at $plain_source (set PLAIN_FORM);" \
        "measuring against the bare window only" >&2
fi
programs+=(bare "$build/bench/bare_window")
source "$here/xsession.sh"

# A forked helper (the session bus's autolaunch) writes a file of its own; the program's is
# the one with the most instructions.
count() {
    rm -f "$work"/callgrind.*
    "$work/firstpaint" -t 60000 -- valgrind --tool=callgrind \
        --callgrind-out-file="$work/callgrind.%p" "$1" >/dev/null 2>&1
    for f in "$work"/callgrind.*; do grep -m 1 '^totals:' "$f" | cut -d ' ' -f 2; done | sort -n | tail -n 1
}
median() { sort -g | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'; }
declare -A medians
for ((i = 0; i < ${#programs[@]}; i += 2)); do
    name=${programs[i]}
    counts=()
    for _ in $(seq "$runs"); do counts+=("$(count "${programs[i + 1]}")"); done
    medians[$name]=$(printf '%s\n' "${counts[@]}" | median)
    printf '%-8s instructions to first paint: %s M\n' "$name" \
        "$(printf '%s\n' "${counts[@]}" | awk '{ printf "%.2f\n", $1 / 1e6 }' | paste -sd ' ')"
done
for reference in plain bare; do
    [ -n "${medians[$reference]:-}" ] || continue
    printf 'tessane / %-5s (medians): %.3f\n' "$reference" \
        "$(echo "${medians[tessane]} / ${medians[$reference]}" | bc -l)"
done
