#!/usr/bin/env bash
# Without any display the program says so plainly and exits 1, instead of aborting.
set -u
app=$1
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR=/tmp "$app" 2>&1)
status=$?
echo "$output"
[ "$status" -eq 1 ] || { echo "FAIL: exit status $status, expected 1"; exit 1; }
grep -q "cannot open a window" <<<"$output" || { echo "FAIL: no plain message"; exit 1; }
echo PASS
