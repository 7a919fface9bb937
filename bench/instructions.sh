#!/usr/bin/env bash
# Instructions from process start to the first paint of the maximized window, for Tessane and
# the bare Qt window (bare_window.cpp), counted by callgrind: unlike wall-clock time, the count
# hardly moves between runs or with the machine's load. firstpaint.c stops each program once its
# window is first drawn; callgrind counts up to there (the idle event loop adds next to nothing).
#   bench/instructions.sh [BUILD_DIR [RUNS]]
# Needs valgrind besides what bench/startup.sh needs.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
runs=${2:-3}
source "$here/xsession.sh"

# A forked helper (the session bus's autolaunch) writes a file of its own; the program's is
# the one with the most instructions.
count() {
    rm -f "$work"/callgrind.*
    "$work/firstpaint" -t 60000 -- valgrind --tool=callgrind \
        --callgrind-out-file="$work/callgrind.%p" "$1" >/dev/null 2>&1
    for f in "$work"/callgrind.*; do grep -m 1 '^totals:' "$f" | cut -d ' ' -f 2; done | sort -n | tail -n 1
}
for name in tessane bare; do
    program=$build/ui/tessane
    [ "$name" = bare ] && program=$build/bench/bare_window
    counts=()
    for _ in $(seq "$runs"); do counts+=("$(count "$program")"); done
    printf '%-8s instructions to first paint: %s M\n' "$name" \
        "$(printf '%s\n' "${counts[@]}" | awk '{ printf "%.2f\n", $1 / 1e6 }' | paste -sd ' ')"
done
