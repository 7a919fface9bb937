#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The program as a user meets it, in a session with an X server and a window manager: on Linux
# the built program; for Windows the zip as a user gets it, unpacked, and its Tessane.exe under
# Wine with none of the machine's fonts (as on a Windows without Japanese fonts).
#
# It maps maximized and titled "Tessane" with its icon, with the results empty; a reading typed
# and 計算 clicked draws the results, and their menus' Copy gives the radius, whole part,
# minutes and seconds of the worked result "fifteen" (tests/worked_results.tsv); a refused text
# opens a message box that says why, in English and, where the user's language is Japanese, in
# Japanese, and the program goes on with the same results; closing the window ends it with
# status 0. For Windows besides: the folder holds exactly the DLLs the program loads, and
# nothing it loads comes from elsewhere but Wine's own DLLs.
#
#   e2e.sh PROGRAM|ZIP|SETUP.EXE
#
# With SETUP.EXE, the same steps on the Tessane it installs, started from its Start-menu entry.
# The control boxes and the refusals come from the build's facts tool (tests/facts.sh).
# Screenshots go to the current folder: linux- or windows- followed by start.png, 15.png, refused.png,
# ja-refused.png and ja-menu.png (the text box's menu in Japanese). Run inside tests/session.sh,
# the session of the tests.
set -uo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/facts.sh
source "$here/facts.sh"
worked fifteen
tools=(xdotool xprop xwininfo xclip import convert)
case $program in
*.zip) platform=windows tools+=(unzip) ;;
*-setup.exe) platform=windows ;;
*) platform=linux tools+=(/usr/bin/python3) ;;
esac
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done

# For the installer (SETUP.EXE in place of the zip): installed silently, and started from its
# Start-menu entry as Windows' shell starts it (`start` follows the shortcut to the program, in
# the folder and with the arguments it names). The shell hands on no exit status: the program
# is followed by its window's process, and what is checked is that it ends.
installed_from_setup() {
    wine_run "$program" /S >"$session/setup.log" 2>&1 || fail "the installer failed: $(cat "$session/setup.log")"
    wineserver -w
    folder="$WINEPREFIX/drive_c/Program Files/Tessane" winfolder='C:\Program Files\Tessane'
    shortcut='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Tessane.lnk'
    [ -f "$folder/Tessane.exe" ] || fail "no $winfolder\Tessane.exe"
    [ -f "$folder/translations/qtbase_ja.qm" ] || fail "no translations/qtbase_ja.qm in the folder"
    start() {
        local wid pid
        WINEDEBUG=-all,+loaddll LANG=$1 "$wine_loader" start "$shortcut" 2>"$session/loaddll.log" ||
            return
        wid=$(session_window '^Tessane$') || return
        pid=$(xprop -id "$wid" _NET_WM_PID | awk '{ print $3 }')
        [ -n "$pid" ] || return
        while kill -0 "$pid" 2>/dev/null; do sleep 0.1; done
    }
}

# The platform's own steps: the session, how the program starts, and how a message box is
# read back (Ctrl+C in a message box copies its title, text and buttons only on Windows; on
# Linux the box is read over AT-SPI, as a screen reader reads it).
if [ $platform = windows ]; then
    # shellcheck source=tests/wine.sh
    source "$here/wine.sh"
    wine_session || exit
    if [[ $program == *.zip ]]; then
        unzip -q "$program" -d "$session/unpacked" || fail "cannot unpack $program"
        folder=$session/unpacked/$(basename "$program" .zip)
        [ -f "$folder/Tessane.exe" ] || fail "no $(basename "$folder")/Tessane.exe in the zip"
        [ -f "$folder/translations/qtbase_ja.qm" ] || fail "no translations/qtbase_ja.qm in the folder"
    fi
    boxes=$(control_boxes) || fail "the facts tool did not run"
    refused_en=$(sentence not_whole en abc) || fail "no English refusal"
    refused_ja=$(sentence not_whole ja abc) || fail "no Japanese refusal"
    wine_hide_host_fonts "$session"
    # Only what the folder holds: Wine's search path stays empty.
    unset WINEPATH
    # Wine takes Windows' display language from LANG.
    start() { WINEDEBUG=-all,+loaddll LANG=$1 wine_run "$folder/Tessane.exe" 2>"$session/loaddll.log"; }
    [[ $program == *-setup.exe ]] && installed_from_setup
    message() {
        xdotool key ctrl+c
        sleep 0.5
        sed -n '2p;4p' <<<"$(clipboard)"
    }
else
    # shellcheck source=tests/session.sh
    source "$here/session.sh"
    boxes=$(control_boxes) || fail "the facts tool did not run"
    refused_en=$(sentence not_whole en abc) || fail "no English refusal"
    refused_ja=$(sentence not_whole ja abc) || fail "no Japanese refusal"
    start() { QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=$1 "$program"; }
    message() {
        /usr/bin/python3 - <<'PY'
import pyatspi
from tessane_atspi import top_levels
for window in top_levels(pyatspi.ROLE_ALERT):
    print(window.name)
    print(*(c.name for c in window if c.getRole() == pyatspi.ROLE_LABEL), sep="\n")
PY
    }
fi
unset LANGUAGE LC_ALL LC_MESSAGES

# Places in the client area at 96 DPI (15 twips a pixel), from the window's table: the middle
# of a control, and its box as WxH+X+Y.
box_of() { awk -v name="$1" '$1 == name { print $2 / 15, $3 / 15, $4 / 15, $5 / 15 }' <<<"$boxes"; }
middle() { box_of "$1" | awk '{ print int($1 + $3 / 2), int($2 + $4 / 2) }'; }
region() { box_of "$1" | awk '{ print $3 "x" $4 "+" $1 "+" $2 }'; }
results=(Label9 Label4 Label6 Label10)
# Each line a name and its box, and a box for each control clicked or read below.
awk '!/^[A-Za-z][A-Za-z0-9]* [0-9]+ [0-9]+ [0-9]+ [0-9]+$/ { bad = 1 } END { exit bad || !NR }' \
    <<<"$boxes" || fail "the controls table is not one name and box a line: $boxes"
for control in Text1 Command1 "${results[@]}"; do
    [ -n "$(box_of "$control")" ] || fail "the controls table has no $control: $boxes"
done
read -r -a text_box < <(middle Text1)
read -r -a button < <(middle Command1)

launch() {
    start "$1" >"$session/app.log" 2>&1 &
    app_pid=$!
    wid=$(session_window '^Tessane$')
    [ -n "$wid" ] || fail "no window titled Tessane appeared ($1)"
    local state
    for _ in $(seq 100); do
        state=$(xprop -id "$wid" _NET_WM_STATE)
        [[ $state == *MAXIMIZED_VERT* && $state == *MAXIMIZED_HORZ* ]] && break
        sleep 0.1
    done
    [[ $state == *MAXIMIZED_VERT* && $state == *MAXIMIZED_HORZ* ]] || fail "not maximized: $state"
    # As the user sees it, the maximized window fills the work area: its inside with the
    # window manager's title bar and borders around it (_NET_FRAME_EXTENTS), neither past the
    # work area's edges nor short of them. Waited for: the manager places it a moment after it
    # says it is maximized.
    local placed
    for _ in $(seq 100); do
        placed=$(placement) && break
        sleep 0.1
    done
    placement >/dev/null || fail "the maximized window does not fill the work area: $placed"
    # Where the window's inside starts on the screen (both the program's X window and
    # Wine's are the client area).
    read -r -a origin < <(xwininfo -id "$wid" |
        awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }')
}
# The window's inside and frame on the screen against the work area; says them, and fails
# where they differ.
placement() {
    local area inside extents
    area=$(xprop -root -notype _NET_WORKAREA | grep -oE '[0-9]+' | head -n 4 | tr '\n' ' ')
    inside=$(xwininfo -id "$wid" | awk '/Absolute upper-left X/ { x = $NF }
        /Absolute upper-left Y/ { y = $NF } /Width:/ { w = $NF } /Height:/ { h = $NF }
        END { print x, y, w, h }')
    extents=$(xprop -id "$wid" -notype _NET_FRAME_EXTENTS | grep -oE '[0-9]+' | tr '\n' ' ')
    echo "inside at $inside, frame extents (left right top bottom) $extents, work area $area"
    awk -v a="$area" -v i="$inside" -v e="$extents" 'BEGIN {
        split(a, A, " "); split(i, I, " "); n = split(e, E, " ")
        exit !(n == 4 && I[1] - E[1] == A[1] && I[2] - E[3] == A[2] &&
            I[3] + E[1] + E[2] == A[3] && I[4] + E[3] + E[4] == A[4]) }'
}

# ImageMagick 7 is the command magick (its convert says that it is deprecated); 6 is convert.
magick=$(command -v magick || echo convert)
screen=$session/screen.png
shot() { import -window root "$screen"; }
# The darkest pixel of a control's box in the last shot: near 1 where it is blank, near 0
# where text is drawn.
darkest() {
    local size=${1%%+*} x y
    x=$(($(cut -d+ -f2 <<<"$1") + origin[0]))
    y=$(($(cut -d+ -f3 <<<"$1") + origin[1]))
    # As gray, whose least value ImageMagick 6 and 7 both give as fx's minima.
    "$magick" "$screen" -crop "$size+$x+$y" -colorspace Gray -format '%[fx:minima]' info:
}
is_blank() { awk -v v="$(darkest "$(region "$1")")" 'BEGIN { exit !(v > 0.8) }'; }
# Shots until every result has text drawn (the click is handled a moment later).
until_drawn() {
    local r
    for _ in $(seq 100); do
        shot
        for r in "${results[@]}"; do is_blank "$r" && continue 2; done
        return 0
    done
    return 1
}

clipboard() { timeout 5 xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null | tr -d '\r'; }
# A result as its menu's Copy gives it, with the clipboard holding a mark before, so that a
# copy that has not happened yet is not read as one. Nor is an empty read: while the program
# takes the clipboard over (Wine does so in steps), xclip may find no text at all, and a result
# is never empty here.
mark=nothing-copied
copied() {
    local text
    for _ in $(seq 10); do
        printf '%s' "$mark" | xclip -selection clipboard -i
        # shellcheck disable=SC2046
        xdotool mousemove --window "$wid" $(middle "$1") click 3
        sleep 0.3
        xdotool key Down Return
        for _ in $(seq 10); do
            text=$(clipboard)
            [ -n "$text" ] && [ "$text" != "$mark" ] && { echo "$text"; return 0; }
            sleep 0.1
        done
        xdotool key Escape
    done
    return 1
}
read_results() {
    local i value expected=("$worked_radius" "$worked_whole" "$worked_minutes" "$worked_seconds")
    for i in 0 1 2 3; do
        value=$(copied "${results[i]}") || fail "${results[i]}'s menu copied nothing ($1)"
        [ "$value" = "${expected[i]}" ] ||
            fail "${results[i]} reads $value, not ${expected[i]} (worked result fifteen, $1)"
    done
    echo "results ${expected[*]} (worked result fifteen, $1)"
}

enter() {
    xdotool mousemove --window "$wid" "${text_box[@]}" click 1
    xdotool key ctrl+a
    xdotool type --delay 30 "$1"
    xdotool mousemove --window "$wid" "${button[@]}" click 1
}
# Waits for N visible windows titled Tessane, counted twice in a row: a search that meets a
# window going away stops short.
windows_become() {
    local seen=0
    for _ in $(seq 300); do
        if [ "$(xdotool search --onlyvisible --name '^Tessane$' 2>/dev/null | wc -l)" -eq "$1" ]; then
            seen=$((seen + 1))
            [ $seen -eq 2 ] && return 0
        else
            seen=0
        fi
        sleep 0.1
    done
    return 1
}
# Types a text the program refuses and clicks: its message box opens titled Tessane, reads
# TEXT, and closes with Enter; a screenshot of it goes to SHOT. Read again until it is there:
# the box may not be drawn yet, or the clipboard still hold an earlier copy.
refuse() {
    local read=
    enter "$1"
    windows_become 2 || fail "no message box for $1"
    sleep 0.5
    import -window root "$3"
    for _ in $(seq 20); do
        read=$(message)
        [ "$read" = "Tessane"$'\n'"$2" ] && break
        sleep 0.5
    done
    [ "$read" = "Tessane"$'\n'"$2" ] || fail "the message box for $1 reads \"$read\", not \"$2\""
    xdotool key Return
    windows_become 1 || fail "the message box did not close"
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended after a refused text"
}

# Closing the window ends the program with status 0.
close_ends_it() {
    session_close "$wid" "$app_pid" || fail "the program still runs after its window was closed"
    wait "$app_pid"
    status=$?
    [ "$status" -eq 0 ] || fail "exit status $status: $(cat "$session/app.log")"
}

start_ns=$(date +%s%N)
launch C
echo "window mapped $((($(date +%s%N) - start_ns) / 1000000)) ms after the start"
# The program's own icon in the title bar. xprop's listing is read whole first (as in
# session_has_wm): its pictures of the icons run long after the line that matches, and past
# xprop's usual length where the icon holds the large sizes too.
has_icon() { [[ $(xprop -len 4000000 -id "$wid" _NET_WM_ICON) == *'Icon (32 x 32)'* ]]; }
session_until has_icon || fail "no 32 x 32 window icon"
# The class the desktop entry names (Linux only: Windows has no desktop entry).
if [ $platform = linux ]; then
    [[ $(xprop -id "$wid" WM_CLASS) == *'"Tessane"'* ]] || fail "WM_CLASS: $(xprop -id "$wid" WM_CLASS)"
fi
sleep 0.5
shot
cp "$screen" $platform-start.png
for r in "${results[@]}"; do is_blank "$r" || fail "$r is not empty at start"; done

enter "$worked_text"
until_drawn || fail "a result is not drawn after $worked_text and 計算"
cp "$screen" $platform-15.png
read_results "after $worked_text and 計算"

refuse abc "$refused_en" $platform-refused.png
until_drawn || fail "a refused text cleared the results"
read_results "after a refused text"
close_ends_it

if [ $platform = windows ]; then
    # Every DLL of the folder was loaded, and every DLL loaded from a file (not built into
    # Wine) came from the folder.
    winfolder=${winfolder:-$(printf '%s' "Z:$folder" | tr / "\\\\")}
    loaded=$(sed -n 's/.*Loaded L"\(.*\)" at .*: native$/\1/p' "$session/loaddll.log" |
        sed 's/\\\\/\\/g' | grep -i '\.dll$' | sort -u)
    outside=$(grep -iv -F "$winfolder\\" <<<"$loaded")
    [ -z "$outside" ] || fail "DLLs loaded from outside the folder: $outside"
    from_folder=$(grep -i -F "$winfolder\\" <<<"$loaded" | cut -c$((${#winfolder} + 2))- |
        tr "\\\\" / | tr '[:upper:]' '[:lower:]' | sort)
    shipped=$(cd "$folder" && find . -iname '*.dll' | cut -c3- | tr '[:upper:]' '[:lower:]' | sort)
    [ "$from_folder" = "$shipped" ] ||
        fail "loaded and shipped DLLs differ:$(diff <(echo "$shipped") <(echo "$from_folder"))"
    echo "loads exactly the $(wc -l <<<"$shipped") DLLs it ships"
fi

# Where the user's language is Japanese, the message is the program's Japanese one, and Qt's
# texts are Japanese too (shown in ja-menu.png, the text box's menu).
launch ja_JP.UTF-8
refuse abc "$refused_ja" $platform-ja-refused.png
xdotool mousemove --window "$wid" "${text_box[@]}" click 3
sleep 0.5
import -window root $platform-ja-menu.png
xdotool key Escape
close_ends_it
echo "PASS: maximized, titled, computes, copies its results, reports a refused text in English" \
    "and Japanese, closes"
