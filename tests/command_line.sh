#!/usr/bin/env bash
# The command line with no display at all, in English and in Japanese: the help and the
# versions on stdout with status 0; whatever Tessane does not take refused on stderr by name,
# with a pointer to --help and status 1, even beside Qt's own options; no arguments, or only
# Qt's options, go on to start the window (here: the message that no display could be opened).
#   tests/command_line.sh TESSANE VERSION QT_VERSION
# The expected texts are read by name from the table below (${!name}).
# shellcheck disable=SC2034
set -u
app=$1
version=$2
qt_version=$3
# shellcheck source=tests/session.sh
source "$(dirname "$0")/session.sh"
session_folders
failed=0

help_en="Usage: $app [options]
Tessane calculates the corrected radius and the Tessane value of a staff reading.

Options:
  -h, --help     Shows this help, and exits.
  -v, --version  Shows the versions of Tessane and of Qt, and exits.

Qt's own options, such as -platform, -style and -reverse, are taken as well.

Environment:
  LANGUAGE, LC_ALL, LC_MESSAGES, LANG
      The language of the messages: Japanese or English.
  DISPLAY, WAYLAND_DISPLAY
      The display the window opens on."
help_ja="使い方: $app [オプション]
Tessane は、スタッフの目盛りから補正半径と Tessane の値を計算します。

オプション:
  -h, --help     このヘルプを表示して終了します。
  -v, --version  Tessane と Qt のバージョンを表示して終了します。

-platform、-style、-reverse などの Qt 自体のオプションも使用できます。

環境変数:
  LANGUAGE, LC_ALL, LC_MESSAGES, LANG
      メッセージの言語 (日本語または英語) を決めます。
  DISPLAY, WAYLAND_DISPLAY
      ウィンドウを開くディスプレイを指定します。"
versions="Tessane $version
Qt $qt_version"
try_en="Try 'tessane --help' for the options that Tessane takes."
try_ja="使用できるオプションは 'tessane --help' で確認してください。"
unknown_en="tessane: Unknown option 'no-such-option'.
$try_en"
unknown_ja="tessane: 'no-such-option' は未知のオプションです。
$try_ja"
stray_en="tessane: Unexpected argument 'stray'.
$try_en"
stray_ja="tessane: 'stray' は予期しない引数です。
$try_ja"
no_value_en="tessane: Missing value after '-style'.
$try_en"
no_value_ja="tessane: '-style' の後の値が欠けています。
$try_ja"

# language | arguments | status | expected stdout | expected stderr ("start": the window's
# start, which finds no display; tests/no_display.sh has its exact words)
while IFS='|' read -r language arguments expected_status expected_out expected_err; do
    read -ra arguments <<<"$arguments"
    name="${arguments[*]:-(none)} in $language"
    settings=(LANG=C)
    [ "$language" = ja ] && settings=(LANG=ja_JP.UTF-8)
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE -u LC_ALL -u LC_MESSAGES \
        -u QT_LOGGING_RULES -u QT_DEBUG_PLUGINS "${settings[@]}" \
        timeout 10 "$app" "${arguments[@]}" >"$session/out" 2>"$session/err"
    status=$?
    out=$(cat "$session/out")
    err=$(cat "$session/err")
    problems=()
    [ "$status" -eq "$expected_status" ] || problems+=("exit status $status, expected $expected_status")
    want_out=${expected_out:+${!expected_out}}
    [ "$out" = "$want_out" ] || problems+=("stdout is not ${expected_out:-empty}")
    if [ "$expected_err" = start ]; then
        [[ $err == tessane:* && $err == *WAYLAND_DISPLAY* && $(wc -l <"$session/err") -eq 2 ]] ||
            problems+=("stderr is not the message that no display could be opened")
    else
        want_err=${expected_err:+${!expected_err}}
        [ "$err" = "$want_err" ] || problems+=("stderr is not ${expected_err:-empty}")
    fi
    if [ ${#problems[@]} -eq 0 ]; then
        echo "ok $name"
    else
        failed=1
        echo "FAIL $name: $(printf '%s; ' "${problems[@]}")"
        printf '%s\n' "--- stdout:" "$out" "--- stderr:" "$err"
    fi
done <<'CASES'
en||1||start
ja||1||start
en|--help|0|help_en|
ja|--help|0|help_ja|
en|-h|0|help_en|
ja|-h|0|help_ja|
en|--version|0|versions|
ja|--version|0|versions|
en|-v|0|versions|
ja|-v|0|versions|
en|--no-such-option|1||unknown_en
ja|--no-such-option|1||unknown_ja
en|-platform offscreen --no-such-option|1||unknown_en
ja|--no-such-option -style fusion|1||unknown_ja
en|--help --no-such-option|1||unknown_en
en|stray|1||stray_en
ja|stray|1||stray_ja
en|-style|1||no_value_en
ja|-style|1||no_value_ja
en|-style fusion -reverse|1||start
ja|-platform xcb -display :9999 -qwindowtitle Tessane|1||start
CASES

[ "$failed" -eq 0 ] && echo PASS
exit "$failed"
