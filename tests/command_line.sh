#!/usr/bin/env bash
# The command line with no display at all, in each language given: the help and the versions
# on stdout with status 0; whatever Tessane does not take refused on stderr by name, with a
# pointer to --help and status 1, even beside Qt's own options, which Qt takes out first (and
# only as Qt takes them: -platform=X is not one); no arguments, or only Qt's options, go on to
# start the window (here: the message that no display could be opened). Under a locale whose
# encoding is not UTF-8 (ja_JP.EUC-JP, made here with localedef), the texts are in that
# encoding.
#   tests/command_line.sh TESSANE VERSION QT_VERSION LANGUAGE...
# The language's texts are the reference sentences of tests/sentences.tsv.
set -u
app=$1
version=$2
qt_version=$3
shift 3
languages=("$@")
here=$(dirname "$0")
# shellcheck source=tests/session.sh
source "$here/session.sh"
# shellcheck source=tests/sentences.sh
source "$here/sentences.sh"
session_folders
failed=0

# run LANGUAGE ARGUMENTS...: the program without a display, asked for LANGUAGE; sets status,
# out and err. LOCALE, where set, is the locale it runs in.
run() {
    local language=$1
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LC_ALL -u LC_MESSAGES \
        -u QT_LOGGING_RULES -u QT_DEBUG_PLUGINS LANGUAGE="$language" LANG="${LOCALE:-C}" \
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
    help_first="$(sentence usage "$language") $app "
    help_line="  -h, --help     $(sentence help "$language")"
    versions="Tessane $version
Qt $qt_version"
    start="tessane: $(sentence no_display "$language")
$(sentence start_from "$language")"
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
            grep -qxF -- "$help_line" <<<"$out" || problems+=("the help has no line '$help_line'")
            for variables in "LANGUAGE, LC_ALL, LC_MESSAGES, LANG" "DISPLAY, WAYLAND_DISPLAY"; do
                grep -qxF -- "  $variables" <<<"$out" || problems+=("the help does not name $variables")
            done
            ;;
        versions) [ "$out" = "$versions" ] || problems+=("stdout is not the versions") ;;
        *) [ -z "$out" ] || problems+=("unexpected output") ;;
        esac
        read -r kind name <<<"$expected_err"
        case $kind in
        unknown | unexpected)
            want="tessane: $(sentence "$kind" "$language" "$name")
$(sentence try "$language" tessane)"
            [ "$err" = "$want" ] || problems+=("stderr is not the refusal of '$name'") ;;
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
-testability -qdebug -reverse --version|0|versions|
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
-platform xcb -display :9999 -qwindowtitle Tessane|1||start
-display :9999 -name tessane --version|0|versions|
-display :9999 --no-such-option|1||unknown no-such-option
CASES
done

# The terminal's encoding: a Japanese locale in EUC-JP, made in the session's folder.
mkdir -p "$session/locale"
if localedef -i ja_JP -f EUC-JP "$session/locale/ja_JP.EUC-JP" >"$session/localedef.log" 2>&1; then
    export LOCPATH=$session/locale
    # arguments | status | what is in EUC-JP: out (the help) or err (a refusal) | a line of it,
    # in UTF-8, with the character EUC-JP cannot hold as the system's iconv writes it instead
    # in that locale (glibc 2.36 writes "?" for the emoji, 2.41 ":-D")
    emoji=$(printf '😀' | LC_ALL=ja_JP.EUC-JP iconv -f UTF-8 -t EUC-JP//TRANSLIT |
        iconv -f EUC-JP -t UTF-8)
    while IFS='|' read -r arguments expected_status stream line; do
        LOCALE=ja_JP.EUC-JP run ja "$arguments"
        problems=()
        [ "$status" -eq "$expected_status" ] ||
            problems+=("exit status $status, expected $expected_status")
        if ! decoded=$(iconv -f EUC-JP -t UTF-8 "$session/$stream"); then
            problems+=("$stream is not EUC-JP")
        elif ! grep -qxF -- "$line" <<<"$decoded"; then
            problems+=("$stream has no line '$line' once decoded")
        fi
        report "$arguments in ja_JP.EUC-JP"
    done <<CASES
--help|0|out|  -h, --help     $(sentence help ja)
stray😀|1|err|tessane: $(sentence unexpected ja "stray$emoji")
CASES
    unset LOCPATH
else
    failed=1
    echo "FAIL: localedef could not make ja_JP.EUC-JP (is the locales package installed?)"
    cat "$session/localedef.log"
fi

[ "$failed" -eq 0 ] && echo PASS
exit "$failed"
