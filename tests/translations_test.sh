#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Every text the program marks for translation has a finished translation in each .ts file:
# lupdate, run on the sources into a copy, counts no text new, lrelease counts none unfinished or
# untranslated, and none is empty. Texts no longer used may stay, marked obsolete, for their
# translations to be reused.
#   translations_test.sh LUPDATE LRELEASE SOURCE_DIR TS_FILE...
set -uo pipefail
# shellcheck source=tests/facts.sh
source "$(dirname "${BASH_SOURCE[0]}")/facts.sh"
lupdate=$1 lrelease=$2 sources=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for ts in "$@"; do
    name=$(basename "$ts")
    cp "$ts" "$work/$name"
    "$lupdate" -locations none "$sources" -ts "$work/$name" >"$work/lupdate.log" 2>&1 ||
        { cat "$work/lupdate.log"; fail "lupdate failed on $ts"; }
    "$lrelease" "$ts" -qm "$work/${name%.ts}.qm" >"$work/lrelease.log" 2>&1 ||
        { cat "$work/lrelease.log"; fail "lrelease failed on $ts"; }
    sed 's/^/  /' "$work/lrelease.log"
    sed 's/^/  /' "$work/lupdate.log"
    if ! grep -q '(0 new and' "$work/lupdate.log"; then
        problem "$name does not match the sources (run the update_translations target, then translate)"
    fi
    if ! grep -qE 'Generated [1-9][0-9]* translation\(s\) \([0-9]+ finished and 0 unfinished\)' \
        "$work/lrelease.log" || grep -q 'Ignored' "$work/lrelease.log"; then
        problem "$name is not finished"
    fi
    # lrelease counts an empty translation not marked unfinished as finished.
    if grep -nE '<translation( [^>]*)?(/>|></translation>)' "$ts"; then
        problem "$name has empty translations"
    fi
done
[ "$failures" -eq 0 ] || exit 1
echo PASS
