#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The installer under Wine, as a user meets it, with Windows' language LANGUAGE (en or ja):
#
# - given /D= with a folder whose name has a space, quoted as a whole (as a script or a
#   shortcut gives it) or not: installed there and nowhere else; given a folder that is not a
#   whole path: refused with a failure status, changing nothing;
# - installed silently into a folder given with /D= whose path has Japanese in it: there with
#   the Start-menu entry (on that folder's Tessane.exe, in that folder, with its icon) and the
#   Apps entry ("Add or remove programs": name, VERSION, PUBLISHER, icon, uninstaller, folder,
#   size), and nowhere else;
# - while Tessane runs (started from the Start-menu entry where Wine can follow it, see below),
#   a silent install or uninstall fails and changes nothing, and the installer's window opens a
#   box that asks to close Tessane (windows-installer-LANGUAGE-running.png: Wine's boxes do not
#   copy their text), whose Cancel ends the installer with a failure status;
# - installed again without /D=, and then a newer version (an installer built here from the
#   same build with another version number): each time one install, in the same folder, with
#   the same files and one Apps entry of the version installed last;
# - uninstalled, silently in English and from the Apps list in Japanese: the prefix holds no
#   file, folder or registry key it did not hold before the first install, and no registry
#   value names Tessane.
#
#   windows_installer_test.sh SETUP.EXE VERSION PUBLISHER CPACK_CONFIG LANGUAGE
#
# Wine keeps a shortcut's target only in the ANSI code page (Windows also in Unicode), so it
# can follow one into the Japanese folder only where that code page is Japanese's: in English
# the entry is read, not started (the end-to-end test starts it from Program Files).
set -uo pipefail
setup=$1 version=$2 publisher=$3 cpack_config=$4 language=$5
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/wine.sh
source "$here/wine.sh"

# shellcheck source=tests/facts.sh
source "$here/facts.sh"
fail_about=$language
[ -f "$setup" ] || fail "no installer $setup"
command -v lnkinfo >/dev/null || fail "lnkinfo (liblnk-utils) is not installed"
wine_session || exit
unset WINEPATH LANGUAGE LC_ALL LC_MESSAGES
case $language in
en)
    export LANG=C.UTF-8
    ansi=CP1252 lnk_ansi=windows-1252 window_title='^Tessane Setup'
    ;;
ja)
    # Wine takes Windows' language and code pages from the locale, which Debian has only once
    # made: the session makes its own.
    session_locales ja_JP || exit 1
    export LOCPATH=$session/locale LANG=ja_JP.UTF-8
    ansi=CP932 lnk_ansi=windows-932 window_title='^Tessane セットアップ'
    ;;
*) fail "LANGUAGE is en or ja" ;;
esac
# Wine writes its message boxes (the installer's question) in Tahoma (Wine 10 in Japanese too),
# which takes the Japanese it lacks (the folder's name; in Japanese, all of it) from the font
# Windows links to it, MS UI Gothic: a font no machine here has, so the Japanese came out as
# boxes. Linked to the Japanese Gothic the machine has instead, the box reads as on Windows.
"$wine_loader" reg.exe add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
    /v Tahoma /t REG_MULTI_SZ /d 'ipagp.ttf,IPAPGothic' /f >/dev/null 2>&1 ||
    fail "cannot link Tahoma to IPAPGothic"

drive_c=$WINEPREFIX/drive_c
folder='C:\ツール\Tessane計算'
unix_folder=$drive_c/ツール/Tessane計算
program_files="$drive_c/Program Files/Tessane"
shortcut='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Tessane.lnk'
apps_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

# What the prefix holds: its files and folders (the user's temporary folder aside: NSIS's
# uninstaller runs from a copy there, which Windows deletes at the next start), and its
# registry keys.
prefix_state() {
    (cd "$WINEPREFIX" && find drive_c -path 'drive_c/users/*/Temp' -prune -o -print | sort)
    cat "$WINEPREFIX"/*.reg | grep -a '^\[' | sed 's/\] [0-9]*$/]/' | sort
}
# Wine writes settings of its own for a language (its font associations) the first time it
# starts in it: that happens before the prefix is looked at.
"$wine_loader" cmd.exe /c exit >/dev/null 2>&1
wineserver -w
prefix_state >"$session/before.txt"

# A registry key with its values as "name=value" lines, read through an export: reg query
# writes the values in the console's code page, where the Japanese would be lost.
reg_values() {
    "$wine_loader" reg export "$1" "$session/key.reg" /y >"$session/reg.log" 2>&1 || return 1
    iconv -f UTF-16 -t UTF-8 "$session/key.reg" | tr -d '\r' |
        sed -n 's/^"\([^"]*\)"=\(.*\)$/\1=\2/p' | sed 's/\\\\/\\/g'
}
apps_value() { sed -n "s/^$1=//p" <<<"$apps"; }
# The Apps entries that name Tessane: exactly one, with the version given, in the folder given.
check_apps_entry() {
    local want_version=$1 where=$2 row name value size files kb
    "$wine_loader" reg export "$apps_key" "$session/apps.reg" /y >/dev/null 2>&1
    [ "$(iconv -f UTF-16 -t UTF-8 "$session/apps.reg" | grep -c '^"DisplayName"="Tessane"')" -eq 1 ] ||
        fail "not one Apps entry named Tessane: $(iconv -f UTF-16 -t UTF-8 "$session/apps.reg" | grep -B8 Tessane)"
    apps=$(reg_values "$apps_key\Tessane") || fail "no Apps entry $apps_key\Tessane"
    local expected_values=(
        "DisplayName|\"Tessane\""
        "DisplayVersion|\"$want_version\""
        "Publisher|\"$publisher\""
        "DisplayIcon|\"$where\Tessane.exe\""
        "InstallLocation|\"$where\""
        "UninstallString|\"\\\"$where\Uninstall.exe\\\"\""
    )
    for row in "${expected_values[@]}"; do
        IFS='|' read -r name value <<<"$row"
        [ "$(apps_value "$name")" = "$value" ] ||
            fail "the Apps entry's $name is $(apps_value "$name"), not $value: $apps"
    done
    # The size is in KB, of what the folder holds (NSIS may count each file in whole KB, up to
    # a KB a file under).
    size=$(apps_value EstimatedSize)
    [[ $size == dword:* ]] || fail "the Apps entry has no EstimatedSize DWORD: $apps"
    size=$((16#${size#dword:}))
    files=$(find "$unix_folder" -type f | wc -l)
    kb=$(find "$unix_folder" -type f -printf '%s\n' | awk '{ s += $1 } END { print int(s / 1024) }')
    ((size <= kb && size >= kb - files)) ||
        fail "the Apps entry's EstimatedSize is $size KB; the $files installed files hold $kb KB"
}

# The install is in the Japanese folder and nowhere else: the files (the same as after the
# first install), one Start-menu entry on that folder's Tessane.exe, in that folder and with
# its icon, and the Apps entry of VERSION.
check_install() {
    local want_version=$1 lnk entries info
    [ -f "$unix_folder/Tessane.exe" ] || fail "no $folder\\Tessane.exe"
    [ ! -e "$program_files" ] || fail "Program Files/Tessane exists: $(ls "$program_files")"
    (cd "$unix_folder" && find . | sort) >"$session/files.txt"
    if [ -f "$session/first-files.txt" ]; then
        diff "$session/first-files.txt" "$session/files.txt" >/dev/null ||
            fail "the folder's files differ from the first install's:$(diff "$session/first-files.txt" "$session/files.txt")"
    else
        cp "$session/files.txt" "$session/first-files.txt"
    fi
    [ "$(find "$drive_c" -iname 'uninstall.exe' | wc -l)" -eq 1 ] ||
        fail "uninstallers: $(find "$drive_c" -iname 'uninstall.exe')"
    entries=$(find "$drive_c" -ipath '*start menu*' -iname '*.lnk')
    lnk=$(sed 's|.*/drive_c/|C:/|; s|/|\\|g' <<<"$entries")
    [ "$lnk" = "$shortcut" ] || fail "the Start-menu entries are not $shortcut alone: $entries"
    # The shortcut as Windows reads it: the target in the ANSI code page (as Wine keeps it),
    # the working folder and the icon. Newer lnkinfo writes each backslash of a path doubled.
    info=$(lnkinfo -c "$lnk_ansi" "$entries" | tr -d '\r' | sed 's/\\\\/\\/g')
    local target
    target=$(iconv -f UTF-8 -t "$ansi//TRANSLIT" <<<"$folder\\Tessane.exe" | iconv -f "$ansi" -t UTF-8)
    for row in "Local path|$target" "Working directory|$folder" "Icon location|$folder\\Tessane.exe" \
        "Icon index|0"; do
        IFS='|' read -r name value <<<"$row"
        [ "$(sed -n "s/^\t$name\t*: //p" <<<"$info")" = "$value" ] ||
            fail "the Start-menu entry's $name is not $value: $info"
    done
    check_apps_entry "$want_version" "$folder"
}

install() {
    wine_run "$1" /S "${@:2}" >"$session/setup.log" 2>&1 ||
        fail "the installer $* failed: $(cat "$session/setup.log")"
    wineserver -w
}

# Tessane started from the Start-menu entry as Windows' shell does (`start`), where Wine can
# follow it; Tessane.exe itself otherwise. The window's process is the program's.
start_tessane() {
    if [ "$language" = ja ]; then
        "$wine_loader" start "$shortcut" >"$session/app.log" 2>&1 || fail "start $shortcut failed"
    else
        "$wine_loader" "$unix_folder/Tessane.exe" >"$session/app.log" 2>&1 &
    fi
    wid=$(session_window '^Tessane$') || fail "Tessane showed no window: $(cat "$session/app.log")"
    app_pid=$(xprop -id "$wid" _NET_WM_PID | awk '{ print $3 }')
    [ -n "$app_pid" ] || fail "no process for Tessane's window"
}
stop_tessane() {
    session_close "$wid" "$app_pid" || fail "Tessane still runs after closing its window"
    wineserver -w
}

# wine_run.exe quotes an argument with a space as Windows' C runtime reads it back: /D= and the
# folder as one argument is the quoted case, split at the space the unquoted one. The install
# there is moved into the Japanese folder below.
wine_run "$setup" /S '/D=Tools\Tessane' >"$session/setup.log" 2>&1 &&
    fail "the installer took /D=Tools\Tessane, not a whole path"
wineserver -w
prefix_state >"$session/refused.txt"
diff "$session/before.txt" "$session/refused.txt" >"$session/changed.txt" ||
    fail "the refused install changed: $(cat "$session/changed.txt")"
spaced='C:\My Tools\Tessane'
for row in "quoted|/D=$spaced" 'unquoted|/D=C:\My|Tools\Tessane'; do
    IFS='|' read -r -a args <<<"$row"
    install "$setup" "${args[@]:1}"
    [ -f "$drive_c/My Tools/Tessane/Tessane.exe" ] || fail "/D= ${args[0]} did not install into $spaced"
    [ ! -e "$program_files" ] || fail "/D= ${args[0]} installed into Program Files"
    location=$(reg_values "$apps_key\Tessane" | sed -n 's/^InstallLocation=//p')
    [ "$location" = "\"$spaced\"" ] ||
        fail "/D= ${args[0]}: the Apps entry's folder is ${location:-not read (reg: $(cat "$session/reg.log"))}, not $spaced"
done
echo "/D= with a space, quoted and not: installed there; /D= not a whole path: refused"

start=$(date +%s%N)
install "$setup" "/D=$folder"
echo "installed in $((($(date +%s%N) - start) / 1000000)) ms"
check_install "$version"
created=$(reg_values "$apps_key\Tessane" | sed -n 's/^CreatedFolder=//p')
[ "$created" = '"C:\ツール"' ] || fail "the outermost folder created is $created, not C:\\ツール"

start_tessane
sum=$(md5sum <"$unix_folder/Tessane.exe")
# A silent install or uninstall while Tessane runs fails, and changes nothing.
wine_run "$setup" /S >"$session/setup.log" 2>&1 && fail "a silent install succeeded while Tessane runs"
wine_run "$unix_folder/Uninstall.exe" /S "_?=$folder" >"$session/setup.log" 2>&1 &&
    fail "a silent uninstall succeeded while Tessane runs"
[ "$(md5sum <"$unix_folder/Tessane.exe")" = "$sum" ] || fail "Tessane.exe changed while it ran"
check_install "$version"
# The installer's window: Welcome, the licence (I Agree), the folder (Install); then a box
# asks to close Tessane (the same box as the silent runs answered).
wine_run "$setup" >"$session/gui.log" 2>&1 &
setup_pid=$!
session_window "$window_title" >/dev/null || fail "the installer showed no window"
box=
for _ in $(seq 30); do
    xdotool key Return
    sleep 1
    if [ "$(xdotool search --onlyvisible --name "$window_title" 2>/dev/null | wc -l)" -ge 2 ]; then
        box=1
        break
    fi
done
[ -n "$box" ] || fail "the installer did not ask to close Tessane"
# Wine's message boxes do not copy their text (Ctrl+C): the box is in the screenshot.
sleep 0.5
import -window root "windows-installer-$language-running.png"
# Cancel ends the installer with a failure status, changing nothing.
xdotool key Escape
for _ in $(seq 30); do
    kill -0 "$setup_pid" 2>/dev/null || break
    xdotool search --onlyvisible --name "$window_title" windowactivate --sync key Return 2>/dev/null
    sleep 1
done
kill -0 "$setup_pid" 2>/dev/null && fail "the installer still runs after Cancel"
wait "$setup_pid" && fail "the installer ended well after Cancel"
check_install "$version"
stop_tessane

# Installed again without /D=, and a newer version over it: in the same folder.
install "$setup"
check_install "$version"
newer=$(awk -F. '{ printf "%d.%02d", $1, $2 + 1 }' <<<"$version")
cpack --config "$cpack_config" -G NSIS -R "$newer" -D CPACK_NSIS_COMPRESSOR=zlib \
    -B "$session/newer" >"$session/cpack.log" 2>&1 || fail "cannot build version $newer: $(cat "$session/cpack.log")"
install "$session/newer"/*-setup.exe
check_install "$newer"
start_tessane
stop_tessane
echo "installed into $folder, again without /D=, then version $newer over it: one install there"

# Uninstalled silently (English) or from the Apps list (Japanese), where Wine's uninstaller
# runs the Apps entry's UninstallString as Windows does: its confirmation (Uninstall), then
# Close.
if [ "$language" = en ]; then
    wine_run "$unix_folder/Uninstall.exe" /S >"$session/uninstall.log" 2>&1 ||
        fail "the uninstaller failed: $(cat "$session/uninstall.log")"
else
    "$wine_loader" uninstaller --remove Tessane >"$session/uninstall.log" 2>&1 &
    session_window "$window_title|アンインストール" >/dev/null || fail "the uninstaller showed no window"
    for _ in $(seq 30); do
        [ -e "$unix_folder" ] || [ -n "$(xdotool search --onlyvisible --name Tessane 2>/dev/null)" ] || break
        xdotool search --onlyvisible --name Tessane windowactivate --sync key Return 2>/dev/null
        sleep 1
    done
fi
wineserver -w
prefix_state >"$session/after.txt"
diff "$session/before.txt" "$session/after.txt" >"$session/left.txt" ||
    fail "the uninstall left: $(cat "$session/left.txt")"
left=$(grep -a -i -l tessane "$WINEPREFIX"/*.reg)
[ -z "$left" ] || fail "registry values name Tessane: $(grep -a -i tessane "$WINEPREFIX"/*.reg)"
echo "PASS ($language): installs into the folder given, again and a newer version there, with" \
    "one Start-menu and one Apps entry; waits for Tessane to be closed; uninstalls with nothing left"
