#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The manual page reads without a warning in any locale: `man` in the C locale (ASCII) and in
# C.UTF-8 prints nothing on stderr, and where the Japanese captions cannot be shown the page
# still says which caption is meant.
#   manual_page.sh PAGE
set -uo pipefail
page=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/facts.sh
source "$(dirname "$0")/facts.sh"
command -v man >/dev/null || fail "man is not installed (man-db)"

# The page as the reader gets it, joined into one line so that a phrase broken over two lines
# of the output is still found; col in the same locale, or it writes other bytes as escapes.
render() {
    env -u LANGUAGE -u LC_MESSAGES -u MANOPT LANG="$1" LC_ALL="$1" MANWIDTH=80 \
        HOME="$work" man --warnings -l "$page" 2>"$work/stderr-$1" | LC_ALL="$1" col -bx |
        tr -s ' \n' '  '
}

for locale in C C.UTF-8; do
    text=$(render "$locale") || fail "man failed in $locale: $(cat "$work/stderr-$locale")"
    [ -s "$work/stderr-$locale" ] && fail "man printed on stderr in $locale: $(head -n 5 "$work/stderr-$locale")"
    for phrase in "under the reading box's caption" "with the calculate button"; do
        [[ $text == *"$phrase"* ]] || fail "$locale: no \"$phrase\" in: ${text:0:600}"
    done
    case $locale in
    C)
        [[ $text == *'""'* ]] && fail "C: an empty quotation in: ${text:0:600}"
        LC_ALL=C grep -q '[^ -~]' <<<"$text" && fail "C: more than ASCII in: ${text:0:600}"
        ;;
    C.UTF-8)
        for caption in '“スタッフの目盛り”' '“計算”'; do
            [[ $text == *"$caption"* ]] || fail "C.UTF-8: no $caption in: ${text:0:600}"
        done
        ;;
    esac
    echo "ok $locale: nothing on stderr, both captions named"
done
echo PASS
