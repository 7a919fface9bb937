#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The command line with no display at all, in each language given: the help and the version on
# stdout with status 0; whatever Tessane does not take refused on stderr by name with status 1,
# even beside Qt's own options, which Qt takes out first (and only as Qt takes them: -platform=X
# is not one); no arguments, or only Qt's options, go on to start the window (here: the message
# that no display could be opened). Each language's texts are the program's own, from the
# build's facts tool (tests/facts.sh), which must speak the language asked for.
#   tests/command_line.sh TESSANE VERSION LANGUAGE...
# Run inside tests/session.sh, whose folder holds what the program writes.
set -u
app=$1
version=$2
shift 2
languages=("$@")
here=$(dirname "$0")
# shellcheck source=tests/session.sh
source "$here/session.sh"
# shellcheck source=tests/facts.sh
source "$here/facts.sh"
failed=0

# run LANGUAGE ARGUMENTS...: the program without a display, asked for LANGUAGE; sets status,
# out and err.
run() {
    local language=$1
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES \
        -u QT_LOGGING_RULES -u QT_DEBUG_PLUGINS LANGUAGE="$language" LANG=C.UTF-8 \
        timeout 10 "$app" "$@" >"$session/out" 2>"$session/err"
    status=$?
    out=$(cat "$session/out")
    err=$(cat "$session/err")
}
report() {
    if [ ${#problems[@]} -eq 0 ]; then
        echo "ok $1"
    else
        failed=1
        echo "FAIL $1: $(printf '%s; ' "${problems[@]}")"
        printf '%s\n' "--- stdout:" "$out" "--- stderr:" "$err"
    fi
}

for language in "${languages[@]}"; do
    spoken=$(sentence language "$language")
    if [ "$spoken" != "$language" ]; then
        failed=1
        echo "FAIL: the facts tool speaks '$spoken' where '$language' is asked for"
        continue
    fi
    help_first="$(sentence usage "$language" "$app") "
    what_it_does=$(sentence what_it_does "$language")
    versions="Tessane $version"
    start=$(sentence no_display "$language")
    # arguments | status | stdout: help, versions or nothing | stderr: the refusal
    # ("unknown NAME", "unexpected NAME"), start (the message that no display could be
    # opened) or nothing
    while IFS='|' read -r arguments expected_status expected_out expected_err; do
        read -ra arguments <<<"$arguments"
        run "$language" "${arguments[@]}"
        problems=()
        [ "$status" -eq "$expected_status" ] ||
            problems+=("exit status $status, expected $expected_status")
        case $expected_out in
        help)
            [[ $out == "$help_first"* ]] || problems+=("the help does not start with '$help_first'")
            grep -qxF -- "$what_it_does" <<<"$out" || problems+=("the help does not say what Tessane does")
            ;;
        versions) [ "$out" = "$versions" ] || problems+=("stdout is not the versions") ;;
        *) [ -z "$out" ] || problems+=("unexpected output") ;;
        esac
        read -r kind name <<<"$expected_err"
        case $kind in
        unknown) [ "$err" = "Tessane: $(sentence unknown "$language" "$name")" ] ||
            problems+=("stderr is not Qt's refusal of '$name'") ;;
        unexpected) [ "$err" = "$(sentence unexpected "$language" "$name")" ] ||
            problems+=("stderr is not the refusal of '$name'") ;;
        start) [ "$err" = "$start" ] || problems+=("stderr is not the message that no display could be opened") ;;
        *) [ -z "$err" ] || problems+=("unexpected messages") ;;
        esac
        report "${arguments[*]:-(none)} in $language"
    done <<'CASES'
|1||start
--help|0|help|
-h|0|help|
--version|0|versions|
-v|0|versions|
-platform offscreen --version|0|versions|
-qdebug -reverse --version|0|versions|
-style fusion --help|0|help|
--no-such-option|1||unknown no-such-option
-platform offscreen --no-such-option|1||unknown no-such-option
--no-such-option -style fusion|1||unknown no-such-option
--help --no-such-option|1||unknown no-such-option
-platform=offscreen|1||unknown platform
-platform=offscreen --version|1||unknown platform
-style|1||unknown style
stray|1||unexpected stray
-style fusion -reverse|1||start
-style=fusion -stylesheet= -widgetcount|1||start
CASES
done

[ "$failed" -eq 0 ] && echo PASS
exit "$failed"
