# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# What the test scripts share, sourced by each: their ways to fail, their way to start the
# program as a user, and the program's facts taken from where the program takes them, never
# from a copy.
#
#   fail MESSAGE...               says FAIL: MESSAGE and ends the script with status 1
#   problem MESSAGE...            says FAIL: MESSAGE and counts it in $failures; the script goes
#                                 on, to report every failure, and ends by its count
#   user_lang LANGUAGE            the LANG of a user whose language is LANGUAGE (en or ja)
#   start_as_user LANGUAGE APP    (in tests/session.sh's session) starts APP in the background as
#                                 a user whose language is LANGUAGE sees it, with the
#                                 accessibility bus on and its output in
#                                 $session/app-LANGUAGE.log; its process id in $program, stopped
#                                 with the session
#   sentence KEY LANGUAGE [WHAT]  the sentence KEY (see tests/facts.cpp) as the program says it
#                                 to a user whose language is LANGUAGE (en, ja, …), WHAT for its
#                                 %1
#   control_boxes                 the controls' boxes in twips, one "NAME LEFT TOP WIDTH HEIGHT"
#                                 a line (ui/controls.h)
#   worked_row NAME               the row of the worked result NAME as the window copies it and
#                                 --table writes it: reading, radius, Tessane value with the
#                                 marks of the window's labels, tab-separated
#   menu_entries LANG             the window's menu entries where the user's LANG is this, on
#                                 the session's display (tests/facts.cpp)
#   worked NAME                   the row NAME of tests/worked_results.tsv, as worked_text,
#                                 worked_radius, worked_value, worked_whole, worked_minutes and
#                                 worked_seconds
#
# The facts come from the build's facts tool, whose path is in TESSANE_FACTS; for Windows it
# runs under Wine (wine_run, tests/wine.sh) with the build's DLL folders, and Wine takes
# Windows' display language from LANG.
facts_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# fail_about, where a script sets it, names what is under test (a language).
fail() {
    echo "FAIL${fail_about:+ ($fail_about)}: $*"
    exit 1
}

failures=0
problem() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

user_lang() {
    if [ "$1" = ja ]; then echo ja_JP.UTF-8; else echo C; fi
}

# shellcheck disable=SC2034,SC2154 # $program for the sourcing script, $session tests/session.sh's
start_as_user() {
    env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$(user_lang "$1")" \
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$2" >"$session/app-$1.log" 2>&1 &
    program=$!
    session_pids+=("$program")
}

facts() {
    if [[ $TESSANE_FACTS == *.exe ]]; then
        (wine_path && wine_run "$TESSANE_FACTS" "$@") | tr -d '\r'
    else
        "$TESSANE_FACTS" "$@"
    fi
}

sentence() {
    local text
    if [[ $TESSANE_FACTS == *.exe ]]; then
        text=$(LANG=$(user_lang "$2") facts sentence "$1" "${3-}")
    else
        text=$(env -u LC_ALL -u LC_MESSAGES LANGUAGE="$2" LANG=C.UTF-8 "$TESSANE_FACTS" sentence \
            "$1" "${3-}")
    fi || { echo "no sentence '$1' in '$2'" >&2; return 1; }
    printf '%s' "$text"
}

control_boxes() { facts boxes; }
caption() { facts captions | awk -F '\t' -v name="$1" '$1 == name { print $2 }'; }
menu_entries() { LANG=$1 facts entries; }

# shellcheck disable=SC2034 # set for the sourcing script
worked() {
    local name
    IFS=$'\t' read -r name worked_text worked_radius worked_value worked_whole worked_minutes \
        worked_seconds < <(awk -F '\t' -v name="$1" '$1 == name' "$facts_here/worked_results.tsv") || true
    [ "$name" = "$1" ] || fail "no row '$1' in tests/worked_results.tsv"
}

worked_row() {
    worked "$1"
    local whole minutes seconds
    whole=$(caption Label5) minutes=$(caption Label7) seconds=$(caption Label11)
    [ -n "$whole" ] && [ -n "$minutes" ] && [ -n "$seconds" ] || fail "the facts tool gave no marks"
    printf '%s\t%s\t%s' "$((worked_text))" "$worked_radius" \
        "$worked_whole$whole $worked_minutes$minutes $worked_seconds$seconds"
}
