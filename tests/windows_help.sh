#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The command line of the zip's Tessane.exe under Wine, in English and in Japanese (Wine takes
# Windows' display language from LANG): the help, the version and a refusal as on Linux, in the
# ANSI code page (932 for Japanese). Read from stdout and stderr: wine_run hands its own on, as a
# script does, which keeps them out of a message box, for Qt's parser and Tessane's refusal alike.
#   tests/windows_help.sh ZIP VERSION
# The language's texts are the program's own, from the build's facts tool (tests/facts.sh).
set -u
zip=$1 version=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/wine.sh
source "$here/wine.sh"
# shellcheck source=tests/facts.sh
source "$here/facts.sh"
# The language comes from LANG alone, as a user's does: a locale the caller's shell sets
# (LC_ALL=C.UTF-8, as in many containers) would win over it, code page and all.
unset LC_ALL LC_CTYPE LC_MESSAGES LANGUAGE
wine_session || exit
unzip -q "$zip" -d "$session/unpacked" || { echo "FAIL: cannot unpack $zip"; exit 1; }
exe=$(echo "$session"/unpacked/*/Tessane.exe)
# Wine takes the code page from the Linux locale, which has to exist: made in the session.
session_locales ja_JP || exit 1
failed=0

for language in en ja; do
    lang=C code_page=CP1252
    [ "$language" = ja ] && lang=ja_JP.UTF-8 code_page=CP932
    what_it_does=$(LOCPATH=$session/locale sentence what_it_does "$language")
    usage=$(LOCPATH=$session/locale sentence usage "$language" x)
    unknown=$(LOCPATH=$session/locale sentence unknown "$language" no-such-option)
    unexpected=$(LOCPATH=$session/locale sentence unexpected "$language" stray)
    # arguments | status | expected: help, version, unknown or unexpected
    while IFS='|' read -r arguments expected_status expected; do
        read -ra arguments <<<"$arguments"
        LOCPATH=$session/locale LANG=$lang wine_run "$exe" "${arguments[@]}" \
            >"$session/out" 2>"$session/err"
        status=$?
        out=$(iconv -f $code_page -t UTF-8 "$session/out" | tr -d '\r')
        err=$(grep -av '^[0-9a-f]*:fixme:' "$session/err" | iconv -f $code_page -t UTF-8 | tr -d '\r')
        problems=()
        [ "$status" -eq "$expected_status" ] ||
            problems+=("exit status $status, expected $expected_status")
        case $expected in
        help)
            [[ $out == "${usage% x} "* ]] || problems+=("the help does not start with '${usage% x}'")
            grep -qxF -- "$what_it_does" <<<"$out" || problems+=("the help does not say what Tessane does")
            ;;
        version) [ "$out" = "Tessane $version" ] || problems+=("stdout is not the version") ;;
        unknown) [ "$err" = "Tessane: $unknown" ] || problems+=("stderr is not Qt's refusal") ;;
        unexpected) [ "$err" = "$unexpected" ] || problems+=("stderr is not the refusal") ;;
        esac
        if [ ${#problems[@]} -eq 0 ]; then
            echo "ok ${arguments[*]} in $language"
        else
            failed=1
            echo "FAIL ${arguments[*]} in $language: $(printf '%s; ' "${problems[@]}")"
            printf '%s\n' "--- stdout:" "$out" "--- stderr:" "$err"
        fi
    done <<'CASES'
--help|0|help
-style windows --help|0|help
--version|0|version
--no-such-option|1|unknown
stray|1|unexpected
CASES
done

[ "$failed" -eq 0 ] && echo PASS
exit "$failed"
