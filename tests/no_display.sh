#!/usr/bin/env bash
# Without any display the program says so in its own two lines, in the user's language, and
# exits 1 instead of aborting: Qt's account of the failure is left out unless asked for. With
# a display, Qt's messages from the start are all still shown.
# The expected texts are read by name from the table below (${!name}).
# shellcheck disable=SC2034
set -u
app=$1
# shellcheck source=tests/session.sh
source "$(dirname "$0")/session.sh"
session_folders
failed=0

english="tessane: cannot open a window: no display could be opened.
Start Tessane from a graphical session, or set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland)."
japanese="tessane: ウィンドウを開けません。ディスプレイに接続できませんでした。
デスクトップのセッションから Tessane を起動するか、DISPLAY (X11) または WAYLAND_DISPLAY (Wayland) を設定してください。"

# run NAME SETTINGS...: the program with only these language and display settings; sets
# status, out and err.
run() {
    name=$1
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE -u LC_ALL -u LC_MESSAGES \
        -u LANG -u QT_LOGGING_RULES -u QT_DEBUG_PLUGINS "$@" \
        timeout "${limit:-10}" "$app" >"$session/out" 2>"$session/err"
    status=$?
    out=$(cat "$session/out")
    err=$(cat "$session/err")
}
fail() {
    echo "FAIL $name: $*"
    printf '%s\n' "--- stderr:" "$err"
    failed=1
    case_failed=1
}

# name | settings | expected stderr, exactly
while IFS='|' read -r name settings expected; do
    read -ra settings <<<"$settings"
    case_failed=0
    run "$name" "${settings[@]}"
    [ "$status" -eq 1 ] || fail "exit status $status, expected 1"
    [ -z "$out" ] || fail "unexpected output: $out"
    [ "$err" = "${!expected}" ] || fail "not exactly the $expected message"
    [ "$case_failed" -eq 0 ] && echo "ok $name"
done <<'CASES'
C|LANG=C|english
en_US|LANG=en_US.UTF-8|english
LANGUAGE=ja|LANGUAGE=ja LANG=C|japanese
ja_JP|LANG=ja_JP.UTF-8|japanese
English before Japanese|LANGUAGE=en:ja LANG=ja_JP.UTF-8|english
unreachable X display|DISPLAY=:9999 LANG=C|english
CASES

# Asked for, Qt's own diagnostics come first, and the program's lines still end the output.
run "diagnostics asked for" LANG=C QT_LOGGING_RULES=qt.qpa.*=true
[ "$status" -eq 1 ] || fail "exit status $status, expected 1"
grep -q '^qt.qpa.xcb: could not connect to display' <<<"$err" || fail "Qt's diagnostics are missing"
[[ $err == *"$english" ]] || fail "the program's message does not end the output"

# With a display nothing Qt says while the application object is made is lost.
limit=3 run "with a display" LANG=C QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES=qt.qpa.plugin=true
[ "$status" -eq 124 ] || fail "exit status $status, expected to run until stopped"
grep -q 'qt.qpa.plugin: Successfully loaded Qt platform plugin "offscreen"' <<<"$err" ||
    fail "Qt's messages from the start are missing"

[ "$failed" -eq 0 ] && echo PASS
exit "$failed"
