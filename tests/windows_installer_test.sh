#!/usr/bin/env bash
# The installer under Wine: installs silently (/S) into Program Files with a Start-menu entry,
# the installed Tessane.exe starts and ends with status 0, and the uninstaller (/S) removes
# the program and the entry again.
set -uo pipefail
setup=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/wine.sh
source "$here/wine.sh"

fail() { echo "FAIL: $*"; exit 1; }
[ -f "$setup" ] || fail "no installer $setup"
wine_session || exit
unset WINEPATH
drive_c=$WINEPREFIX/drive_c
installed="$drive_c/Program Files/Tessane"
entries() { find "$drive_c" -ipath '*start menu*' -iname 'Tessane.lnk'; }

start=$(date +%s%N)
wine_run "$setup" /S >"$session/setup.log" 2>&1 || fail "the installer failed: $(cat "$session/setup.log")"
wineserver -w
echo "installed in $((($(date +%s%N) - start) / 1000000)) ms"
[ -f "$installed/Tessane.exe" ] || fail "no Program Files/Tessane/Tessane.exe"
[ -f "$installed/platforms/qwindows.dll" ] || fail "no platforms/qwindows.dll beside it"
[ -n "$(entries)" ] || fail "no Start-menu entry Tessane.lnk"

wine_run "$installed/Tessane.exe" >"$session/app.log" 2>&1 &
app_pid=$!
wid=$(session_window '^Tessane$')
[ -n "$wid" ] || fail "the installed Tessane.exe showed no window"
session_close "$wid" "$app_pid" || fail "the installed program still runs after closing"
wait "$app_pid" || fail "the installed program ended with status $?"

# The uninstaller copies itself elsewhere and runs from there; Wine's services end with it.
wine_run "$installed/Uninstall.exe" /S >"$session/uninstall.log" 2>&1 ||
    fail "the uninstaller failed: $(cat "$session/uninstall.log")"
wineserver -w
[ -e "$installed" ] && fail "the uninstaller left $(cd "$installed" && find . | head)"
[ -z "$(entries)" ] || fail "the uninstaller left the Start-menu entry $(entries)"
echo "PASS: installs silently with a Start-menu entry, the installed program runs, uninstalls"
