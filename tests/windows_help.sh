#!/usr/bin/env bash
# The command line of the zip's Tessane.exe under Wine, in English and in Japanese (Wine takes
# Windows' display language from LANG): the help names only what applies on Windows (its
# options, how the language is chosen there; none of Linux's display and language variables)
# and has no columns padded with spaces, which a message box would not line up; the versions
# and a refusal as on Linux, in the ANSI code page (932 for Japanese). Read from stdout:
# QT_COMMAND_LINE_PARSER_NO_GUI_MESSAGE_BOXES keeps them out of a message box, as it does Qt's
# own parser's.
#   tests/windows_help.sh ZIP VERSION QT_VERSION
# The language's texts are the reference sentences of tests/sentences.tsv.
set -u
zip=$1 version=$2 qt_version=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/wine.sh
source "$here/wine.sh"
# shellcheck source=tests/sentences.sh
source "$here/sentences.sh"
# The language comes from LANG alone, as a user's does: a locale the caller's shell sets
# (LC_ALL=C.UTF-8, as in many containers) would win over it, code page and all.
unset LC_ALL LC_CTYPE LC_MESSAGES LANGUAGE
wine_session || exit
unzip -q "$zip" -d "$session/unpacked" || { echo "FAIL: cannot unpack $zip"; exit 1; }
exe=$(echo "$session"/unpacked/*/Tessane.exe)
export WINEQT_COMMAND_LINE_PARSER_NO_GUI_MESSAGE_BOXES=1
# Wine takes the code page from the Linux locale, which has to exist: made in the session.
mkdir -p "$session/locale"
localedef -i ja_JP -f UTF-8 "$session/locale/ja_JP.UTF-8" >"$session/localedef.log" 2>&1 ||
    { cat "$session/localedef.log"; echo "FAIL: localedef could not make ja_JP.UTF-8"; exit 1; }
failed=0

for language in en ja; do
    lang=C code_page=CP1252
    [ "$language" = ja ] && lang=ja_JP.UTF-8 code_page=CP932
    # arguments | status | expected: help, versions or a refusal ("unknown NAME")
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
        read -r kind name <<<"$expected"
        case $kind in
        help)
            first="$(sentence usage "$language") Tessane.exe "
            [[ $out == "$first"* ]] || problems+=("the help does not start with '$first'")
            grep -qxF -- "$(sentence help "$language")" <<<"$(grep -xF -A1 -- '-h, --help' <<<"$out")" ||
                problems+=("no '-h, --help' with its description below it")
            for word in DISPLAY WAYLAND_DISPLAY LANGUAGE LC_ALL; do
                grep -qw -- "$word" <<<"$out" && problems+=("the help names $word")
            done
            grep -q '\S  ' <<<"$out" && problems+=("the help pads with spaces: $(grep '\S  ' <<<"$out")")
            grep -q Windows <<<"$out" || problems+=("the help does not say how Windows chooses the language")
            ;;
        versions)
            [ "$out" = "Tessane $version"$'\n'"Qt $qt_version" ] || problems+=("stdout is not the versions") ;;
        unknown)
            want="Tessane: $(sentence unknown "$language" "$name")
$(sentence try "$language" Tessane)"
            [ "$err" = "$want" ] || problems+=("stderr is not the refusal of '$name'") ;;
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
--version|0|versions
--no-such-option|1|unknown no-such-option
CASES
done

[ "$failed" -eq 0 ] && echo PASS
exit "$failed"
