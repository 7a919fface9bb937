#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The command line, in each language given: the help and the version on stdout with status 0;
# --table on files and standard input (its cases below);
# whatever Tessane does not take refused on stderr by name with status 1. On Linux the built
# program with no display at all, also beside Qt's own options, which Qt takes out first (and
# only as Qt takes them: -platform=X is not one); no arguments, or only Qt's options, go on to
# start the window (here: the message that no display could be opened). Without any display
# named (DISPLAY, WAYLAND_DISPLAY) the program says so in its own two lines, in the language the
# settings ask for, and exits 1 before Qt would abort, also where Qt is told to stop at its
# first warning; with a display, Qt's messages from the start are all still shown. For Windows
# the zip's
# Tessane.exe under Wine, with the language in LANG as Wine takes Windows' from it, its output
# in the ANSI code page (932 for Japanese): wine_run hands on its stdout and stderr, as a
# script does, which keeps them out of a message box, for Qt's parser and Tessane's refusal
# alike; and each case again typed in a console, with one of the two redirected (ways, below). Each language's texts are the program's own, from the build's facts tool
# (tests/facts.sh), which must speak the language asked for.
#   tests/command_line.sh TESSANE|ZIP VERSION LANGUAGE...
# Run inside tests/session.sh, whose folder holds what the program writes.
set -u
app=$1
version=$2
shift 2
languages=("$@")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/session.sh
source "$here/session.sh"
# shellcheck source=tests/facts.sh
source "$here/facts.sh"
failed=0

if [[ $app == *.zip ]]; then
    platform=windows
    # shellcheck source=tests/wine.sh
    source "$here/wine.sh"
    # The language comes from LANG alone, as a user's does: a locale the caller's shell sets
    # (LC_ALL=C.UTF-8, as in many containers) would win over it, code page and all.
    unset LC_ALL LC_CTYPE LC_MESSAGES LANGUAGE
    wine_session || exit
    unzip -q "$app" -d "$session/unpacked" || fail "cannot unpack $app"
    exe=$(echo "$session"/unpacked/*/Tessane.exe)
    # Wine takes the code page from the Linux locale, which has to exist: made in the session.
    session_locales en_US ja_JP || exit 1
    export LOCPATH=$session/locale
    # Each case is run in each of these ways: handed a file for stdout and one for stderr, as a
    # script does; typed in a console with stderr redirected to a file (cmd's `2> FILE`), the
    # console showing stdout; and with stdout redirected (`> FILE`), the console showing stderr.
    # Wine starts a windowed program typed in its console as a console program, inside that
    # console; wine_run.exe --typed starts it as Windows does. Wine's console is script's
    # terminal, whose output is read back as the console shows it: in UTF-8, lines as wide as
    # they come, tabs taken to the console's tab stops. What script reads would be typed into
    # the console and shown there: it reads nothing.
    ways=(handles console:out console:err)
    run() {
        local lang=en_US.UTF-8 code_page=CP1252 console=
        [ "$1" = ja ] && lang=ja_JP.UTF-8 code_page=CP932
        shift
        case $way in
        handles) LANG=$lang wine_run "$exe" "$@" >"$session/out" 2>"$session/err" ;;
        console:*)
            local redirected=out redirect='>&3'
            [ "$way" = console:out ] && redirected=err redirect='2>&3'
            # Standard input as typed: `< FILE` where the case gives one, else none at all.
            [ -n "${typed_input:-}" ] && redirect+=" <$(printf '%q' "$typed_input")"
            console=$session/${way#console:}
            # shellcheck disable=SC2016 # expanded by the shell inside script
            LANG=$lang script -qec "stty cols 500 rows 500; $(printf '%q ' bash -c \
                'source "$1" && shift && wine_run --typed "$@" '"$redirect" typed "$here/wine.sh" \
                "$exe" "$@")" /dev/null </dev/null 3>"$session/$redirected" >"$console.tty"
            ;;
        esac
        status=$?
        if [ -n "$console" ]; then
            # The terminal's line ends, Wine's cursor steps (spaces among them) and its showing
            # and hiding of the cursor.
            perl -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[A-Za-z]//g; s/\r//g' \
                "$console.tty" | sed 's/ *$//' >"$console.utf8"
            iconv -f $code_page -t UTF-8 "$session/$redirected" >"$session/$redirected.utf8"
        else
            iconv -f $code_page -t UTF-8 "$session/out" >"$session/out.utf8"
            iconv -f $code_page -t UTF-8 "$session/err" >"$session/err.utf8"
        fi
        out=$(tr -d '\r' <"$session/out.utf8")
        err=$(grep -av '^[0-9a-f]*:fixme:' "$session/err.utf8" | tr -d '\r')
    }
else
    platform=linux
    ways=(handles)
    # started SETTINGS... [-- ARGUMENTS...]: the program with only these language and display
    # settings, for up to $limit seconds (10); sets status, out and err.
    started() {
        local settings=()
        while [ $# -gt 0 ] && [ "$1" != -- ]; do
            settings+=("$1")
            shift
        done
        [ $# -eq 0 ] || shift
        env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE -u LC_ALL -u LC_MESSAGES \
            -u LANG -u QT_LOGGING_RULES -u QT_DEBUG_PLUGINS "${settings[@]}" \
            timeout "${limit:-10}" "$app" "$@" >"$session/out" 2>"$session/err"
        status=$?
        out=$(cat "$session/out")
        err=$(cat "$session/err")
    }
    # run LANGUAGE ARGUMENTS...: the program without a display, asked for LANGUAGE.
    run() { started LANGUAGE="$1" LANG=C.UTF-8 -- "${@:2}"; }
fi

# shown out|err: the text as the way the program was run shows that stream: in a console, tabs
# taken to the stops every 8 columns and spaces at the ends of lines left off.
shown() {
    if [ "$way" = "console:$1" ]; then expand | sed 's/ *$//'; else cat; fi
}
way_named() { [ "$way" = handles ] || echo ", ${way/:/ showing std}"; }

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
    # The help starts with the usage line, which names the program as it was started: on
    # Windows a path of Wine's, of which only the start is known.
    if [ $platform = linux ]; then
        help_first="$(sentence usage "$language" "$app") "
    else
        help_first=$(sentence usage "$language" x)
        help_first="${help_first% x} "
    fi
    what_it_does=$(sentence what_it_does "$language")
    versions="Tessane $version"
    start=$(sentence no_display "$language")
    # platforms | arguments | status | stdout: help, versions or nothing | stderr: the refusal
    # ("unknown NAME", "unexpected NAME"), start (the message that no display could be
    # opened) or nothing. Qt's platform options and starts without a display are Linux's.
    while IFS='|' read -r platforms arguments expected_status expected_out expected_err; do
        [[ $platforms == *$platform* ]] || continue
        read -ra arguments <<<"$arguments"
        for way in "${ways[@]}"; do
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
            report "${arguments[*]:-(none)} in $language$(way_named)"
        done
    done <<'CASES'
linux||1||start
linux windows|--help|0|help|
linux|-h|0|help|
linux windows|--version|0|versions|
linux|-v|0|versions|
linux|-platform offscreen --version|0|versions|
linux|-qdebug -reverse --version|0|versions|
linux|-style fusion --help|0|help|
windows|-style windows --help|0|help|
linux windows|--no-such-option|1||unknown no-such-option
linux|-platform offscreen --no-such-option|1||unknown no-such-option
linux|--no-such-option -style fusion|1||unknown no-such-option
linux|--help --no-such-option|1||unknown no-such-option
linux|-platform=offscreen|1||unknown platform
linux|-platform=offscreen --version|1||unknown platform
linux|-style|1||unknown style
linux windows|stray|1||unexpected stray
linux|-style fusion -reverse|1||start
linux|-style=fusion -stylesheet= -widgetcount|1||start
CASES
done

# A sentence as a line of plain text writes it: without the direction marks (U+200E, U+200F,
# U+2066 to U+2069) that order it in a message box.
plain() { LC_ALL=C sed -e 's/\xe2\x80[\x8e\x8f]//g' -e 's/\xe2\x81[\xa6-\xa9]//g'; }

# --table: field books in files (in the session's folder, named as given) or on standard input
# ("-", or no file), each line a reading or a reading per cell between tabs. A worked result's
# row (tests/worked_results.tsv) for each on stdout, in order; a refused line gives a row of its
# text and the refusal in its place, and stderr gets FILE:LINE: the refusal; a file that cannot
# be read is named on stderr, and so is standard input where there is none (closed, or on
# Windows typed in a console without `<`, which hands a windowed program none). Status 0, 1
# where a line was refused, 2 where a file was missing or standard input was wanted and there
# was none.
mkdir -p "$session/books"
cd "$session/books" || exit 1
for language in "${languages[@]}"; do
    stdin_name=$(sentence standard_input "$language")
    # platforms | files ("-": standard input; "<&-": standard input closed, typed in the console
    # without it; missing*: not made) | line ends (lf, crlf) | the
    # books, one a file between " / ", their lines between ";", cells between "+": =NAME a
    # worked result's reading, REASON:TEXT a refused text and the sentence that refuses it, an
    # empty line refused as empty
    while IFS='|' read -r platforms files line_end books; do
        [[ $platforms == *$platform* ]] || continue
        read -ra files <<<"$files"
        IFS='/' read -ra books <<<"$books"
        expected_out=() expected_err=() expected_status=0 input=/dev/null typed_input=
        for i in "${!files[@]}"; do
            file=${files[i]} book=${books[i]:-}
            book=${book# } book=${book% }
            if [ "$file" = '<&-' ]; then
                expected_err+=("$(sentence no_input "$language")")
                expected_status=2 input=
                continue
            fi
            if [[ $file == missing* ]]; then
                expected_err+=("Tessane: $(sentence unreadable "$language" "$file")")
                expected_status=2
                continue
            fi
            name=$file
            [ "$file" = - ] && name=$stdin_name file=stdin.txt input=stdin.txt typed_input=stdin.txt
            : >"$file"
            number=0
            IFS=';' read -ra lines <<<"$book"
            for line in "${lines[@]}"; do
                number=$((number + 1))
                IFS='+' read -ra cells <<<"$line"
                [ ${#cells[@]} -gt 0 ] || cells=("empty:")
                texts=()
                for cell in "${cells[@]}"; do
                    if [[ $cell == =* ]]; then
                        worked "${cell#=}"
                        texts+=("$worked_text")
                        expected_out+=("$(worked_row "${cell#=}")")
                    else
                        reason=${cell%%:*} text=${cell#*:}
                        texts+=("$text")
                        refusal=$(sentence "$reason" "$language" "$text" | plain)
                        expected_out+=("$text"$'\t'"$refusal")
                        expected_err+=("$name:$number: $refusal")
                        [ $expected_status -eq 2 ] || expected_status=1
                    fi
                done
                ending=$'\n'
                [ "$line_end" = crlf ] && ending=$'\r\n'
                (IFS=$'\t' && printf '%s%s' "${texts[*]}" "$ending") >>"$file"
            done
        done
        arguments=()
        for file in "${files[@]}"; do
            [[ $file == - || $file == '<&-' ]] || arguments+=("$file")
        done
        for way in "${ways[@]}"; do
            # Wine hands a program whose standard input was closed a file of its own instead:
            # on Windows, none is what typing in the console without `<` hands.
            [ -z "$input" ] && [ "$way" = handles ] && [ $platform = windows ] && continue
            if [ -n "$input" ]; then
                run "$language" --table "${arguments[@]}" <"$input"
            else
                run "$language" --table "${arguments[@]}" <&-
            fi
            problems=()
            [ "$status" -eq "$expected_status" ] ||
                problems+=("exit status $status, expected $expected_status")
            [ "$out" = "$(printf '%s\n' "${expected_out[@]}" | shown out)" ] ||
                problems+=("stdout is not the rows of the worked results and the refusals")
            [ "$err" = "$(printf '%s\n' "${expected_err[@]}" | sed '/^$/d' | shown err)" ] ||
                problems+=("stderr is not FILE:LINE: and each refusal")
            report "--table ${files[*]} ($line_end) in $language$(way_named)"
        done
    done <<'CASES'
linux windows|-|lf|=fifteen;=min;=max
linux windows|<&-|lf|
linux windows|book.txt|lf|=fifteen;not_whole:12a;;=twenty
linux windows|book.txt|crlf|=zero;;out_of_range:40000;=r960
linux windows|book.txt|crlf|=fifteen+=minus_six+=hundred;=one+not_whole:1.5
linux windows|book.txt other.txt|lf|=r959;not_whole:abc / =r28800;out_of_range:-32769
linux windows|missing.txt book.txt|lf| / =fifteen;not_whole:x
CASES
done
cd "$session" || exit 1

if [ $platform = linux ]; then
    # name | settings | the language of the message on stderr, exactly
    while IFS='|' read -r name settings language; do
        read -ra settings <<<"$settings"
        started "${settings[@]}"
        problems=()
        [ "$status" -eq 1 ] || problems+=("exit status $status, expected 1")
        [ -z "$out" ] || problems+=("unexpected output")
        [ "$err" = "$(sentence no_display "$language")" ] ||
            problems+=("not exactly the message that no display could be opened in $language")
        report "without a display, $name"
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
    limit=3 started LANG=C QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES=qt.qpa.plugin=true
    problems=()
    [ "$status" -eq 124 ] || problems+=("exit status $status, expected to run until stopped")
    grep -q 'qt.qpa.plugin: Successfully loaded Qt platform plugin "offscreen"' <<<"$err" ||
        problems+=("Qt's messages from the start are missing")
    report "with a display"
fi

[ "$failed" -eq 0 ] && echo PASS
exit "$failed"
