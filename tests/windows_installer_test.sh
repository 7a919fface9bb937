#!/usr/bin/env bash
# The installer under Wine: installs silently (/S) into Program Files with a Start-menu entry
# and an Apps entry ("Add or remove programs": name, VERSION, PUBLISHER, icon, uninstaller and
# the installed size), the installed Tessane.exe starts and ends with status 0, and the
# uninstaller (/S) removes the program and both entries again.
#
#   windows_installer_test.sh SETUP.EXE VERSION PUBLISHER
set -uo pipefail
setup=$1 version=$2 publisher=$3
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

# The Apps entry as Windows reads it from the registry: each value with its type. The size is
# in KB, of what the folder holds (NSIS may count each file in whole KB, up to a KB a file
# under).
apps_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tessane'
apps_entry() { "$wine_loader" reg query "$apps_key" 2>/dev/null | tr -d '\r'; }
apps=$(apps_entry) || fail "no Apps entry $apps_key"
apps_value() { sed -n "s/^    $1    $2    //p" <<<"$apps"; }
folder='C:\Program Files\Tessane'
expected_values=(
    "DisplayName|REG_SZ|Tessane"
    "DisplayVersion|REG_SZ|$version"
    "Publisher|REG_SZ|$publisher"
    "DisplayIcon|REG_SZ|$folder\Tessane.exe"
    "UninstallString|REG_SZ|\"$folder\Uninstall.exe\""
)
for row in "${expected_values[@]}"; do
    IFS='|' read -r name type value <<<"$row"
    [ "$(apps_value "$name" "$type")" = "$value" ] ||
        fail "the Apps entry's $name is \"$(apps_value "$name" "$type")\", not $type \"$value\": $apps"
done
size=$(apps_value EstimatedSize REG_DWORD)
[ -n "$size" ] || fail "the Apps entry has no EstimatedSize DWORD: $apps"
size=$((size))
files=$(find "$installed" -type f | wc -l)
kb=$(find "$installed" -type f -printf '%s\n' | awk '{ s += $1 } END { print int(s / 1024) }')
((size <= kb && size >= kb - files)) ||
    fail "the Apps entry's EstimatedSize is $size KB; the $files installed files hold $kb KB"
echo "Apps entry: $version, $publisher, $size KB ($files files, $kb KB)"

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
apps_entry >/dev/null && fail "the uninstaller left the Apps entry: $(apps_entry)"
echo "PASS: installs silently with a Start-menu and an Apps entry, the installed program runs," \
    "uninstalls with both entries"
