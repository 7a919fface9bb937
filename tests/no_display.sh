#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Without any display named (DISPLAY, WAYLAND_DISPLAY) the program says so in its own two
# lines, in the user's language, and exits 1 before Qt would abort, also where Qt is told to
# stop at its first warning. With a display, Qt's messages from the start are all still shown.
#   tests/no_display.sh TESSANE
# Run inside tests/session.sh, whose folder holds what the program writes.
# The language's texts are the program's own, from the build's facts tool (tests/facts.sh).
set -u
app=$1
here=$(dirname "$0")
# shellcheck source=tests/session.sh
source "$here/session.sh"
# shellcheck source=tests/facts.sh
source "$here/facts.sh"
failed=0

message() { sentence no_display "$1"; }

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
problem() {
    echo "FAIL $name: $*"
    printf '%s\n' "--- stderr:" "$err"
    failed=1
    case_failed=1
}

# name | settings | the language of the message on stderr, exactly
while IFS='|' read -r name settings language; do
    read -ra settings <<<"$settings"
    case_failed=0
    run "$name" "${settings[@]}"
    [ "$status" -eq 1 ] || problem "exit status $status, expected 1"
    [ -z "$out" ] || problem "unexpected output: $out"
    [ "$err" = "$(message "$language")" ] || problem "not exactly the message in $language"
    [ "$case_failed" -eq 0 ] && echo "ok $name"
done <<'CASES'
C|LANG=C|en
en_US|LANG=en_US.UTF-8|en
LANGUAGE=ja|LANGUAGE=ja LANG=C|ja
ja_JP|LANG=ja_JP.UTF-8|ja
English before Japanese|LANGUAGE=en:ja LANG=ja_JP.UTF-8|en
empty DISPLAY|DISPLAY= LANG=C|en
warnings made fatal|QT_FATAL_WARNINGS=1 LANG=C LC_CTYPE=C.UTF-8|en
warnings made fatal, Japanese|QT_FATAL_WARNINGS=1 LANGUAGE=ja LANG=C.UTF-8|ja
criticals made fatal|QT_FATAL_CRITICALS=1 LANG=C LC_CTYPE=C.UTF-8|en
CASES

# With a display nothing Qt says while the application object is made is lost.
limit=3 run "with a display" LANG=C QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES=qt.qpa.plugin=true
[ "$status" -eq 124 ] || problem "exit status $status, expected to run until stopped"
grep -q 'qt.qpa.plugin: Successfully loaded Qt platform plugin "offscreen"' <<<"$err" ||
    problem "Qt's messages from the start are missing"

[ "$failed" -eq 0 ] && echo PASS
exit "$failed"
