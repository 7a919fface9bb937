#!/usr/bin/env bash
# The zip as a user gets it: unpacked, and its Tessane.exe started under Wine on an X server
# with a window manager, with none of the machine's fonts (as on a Windows without Japanese
# fonts). It maps maximized and titled "Tessane"; 15 typed and 計算 pressed shows 17 / 56 28 14,
# read from the screen; a refused text opens a message box that says why, in English and, where
# Windows' display language is Japanese, in Japanese, and the program goes on with the same
# results; closing the window ends it with status 0. The folder holds exactly the DLLs the
# program loads, and nothing it loads comes from elsewhere but Wine's own system DLLs.
# Screenshots go to the current folder: windows-start.png, windows-15.png, windows-refused.png,
# and in Japanese windows-ja-refused.png and windows-ja-menu.png.
set -uo pipefail
zip=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/wine.sh
source "$here/wine.sh"

fail() { echo "FAIL: $*"; exit 1; }
for tool in unzip xdotool xprop xwininfo xclip import convert compare; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
wine_session || fail "Xvfb did not start"

unzip -q "$zip" -d "$work/unpacked" || fail "cannot unpack $zip"
folder=$work/unpacked/$(basename "$zip" .zip)
[ -f "$folder/Tessane.exe" ] || fail "no $(basename "$folder")/Tessane.exe in the zip"
wine_hide_host_fonts "$work"
unset WINEPATH

start_ns=$(date +%s%N)
# In English first, whatever the caller's language (Wine takes Windows' from LANG).
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=C
WINEDEBUG=-all,+loaddll "$wine_loader" "$folder/Tessane.exe" >"$work/app.log" 2>"$work/loaddll.log" &
app_pid=$!

wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tessane$' | head -n 1)
[ -n "$wid" ] || fail "no window titled Tessane appeared"
echo "window mapped $((($(date +%s%N) - start_ns) / 1000000)) ms after the start"
until_maximized() {
    local state
    for _ in $(seq 100); do
        state=$(xprop -id "$wid" _NET_WM_STATE)
        [[ $state == *MAXIMIZED_VERT* && $state == *MAXIMIZED_HORZ* ]] && return 0
        sleep 0.1
    done
    fail "not maximized: $state"
}
until_maximized
sleep 0.5
import -window root windows-start.png

# Places in the client area at 96 DPI (15 twips a pixel): the text box, the button, the text
# box's inside within its frame, and the radius, whole part, minutes and seconds (Label9,
# Label4, Label6, Label10), each with the free room to its right that a wider text takes.
text_box=(180 168)
button=(324 304)
text_inside=179x59+91+139
results=(400x65+592+416 72x65+592+512 72x65+720+512 64x65+832+512)

# Where the window's inside starts on the screen (Wine's X window is the client area).
read -r -a origin < <(xwininfo -id "$wid" |
    awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }')

screen=$work/screen.png
shot() { import -window root "$screen"; }
# A region of the last shot, given in the client area, as WxH+X+Y on the screen.
on_screen() {
    local size=${1%%+*} x y
    x=$(($(cut -d+ -f2 <<<"$1") + origin[0]))
    y=$(($(cut -d+ -f3 <<<"$1") + origin[1]))
    echo "$size+$x+$y"
}
# The darkest pixel of a region: near 1 where it is blank, near 0 where text is drawn.
darkest() { convert "$screen" -crop "$(on_screen "$1")" -format '%[fx:minima.intensity]' info:; }
is_blank() { awk -v v="$(darkest "$1")" 'BEGIN { exit !(v > 0.8) }'; }
all_blank() { local r; for r in "$@"; do is_blank "$r" || return 1; done; }
none_blank() { local r; for r in "$@"; do is_blank "$r" && return 1; done; return 0; }
# Shots until every region has text drawn (the click is handled a moment later).
until_drawn() {
    for _ in $(seq 100); do shot && none_blank "$@" && return 0; sleep 0.1; done
    return 1
}

# The ink of a text in a region of the last shot: its pixels darker than half, cut to their
# bounding box, as a black-on-white mask in FILE.
ink() {
    convert "$screen" -crop "$(on_screen "$1")" +repage -colorspace Gray -threshold 50% \
        "$work/mask.png" &&
        convert "$work/mask.png" -crop "$(convert "$work/mask.png" -format '%@' info:)" \
            +repage "$2"
}
# How far two masks are apart: the pixels that differ, aligned at their top left corners, per
# mille of the ink of both. Two draws of one text at one size differ at most in a few edge
# pixels; another text differs in whole strokes.
apart() {
    local w h a b
    w=$(convert "$1" "$2" -format '%w\n' info: | sort -n | tail -n1)
    h=$(convert "$1" "$2" -format '%h\n' info: | sort -n | tail -n1)
    for f in "$1" "$2"; do
        convert "$f" -background white -gravity northwest -extent "${w}x$h" "$f.padded.png"
    done
    a=$(compare -metric AE "$1.padded.png" "$2.padded.png" null: 2>&1)
    b=$(convert "$1.padded.png" "$2.padded.png" -evaluate-sequence min \
        -format '%[fx:int((1-mean)*w*h+0.5)]' info:)
    echo $((a * 1000 / (b > 0 ? b : 1)))
}

shot
all_blank "${results[@]}" || fail "the results are not empty at start"
xdotool mousemove --window "$wid" "${text_box[@]}" click 1
xdotool type --delay 30 "15"
xdotool mousemove --window "$wid" "${button[@]}" click 1
until_drawn "${results[@]}" || fail "a result is missing after 15 and 計算"
cp "$screen" windows-15.png
for i in 0 1 2 3; do ink "${results[i]}" "$work/result$i.png"; done

# The results are read by their ink, as they cannot be copied out here (under Wine, dragging
# or double-clicking does not select a label's text, and a right click on one opens no menu):
# each value, and its digits the other way round to show that the reading tells values
# apart, typed into the text box, which draws in the same font at the same size, and its ink
# set beside the result's. Tab takes the cursor out of the text box without calculating.
expected=(17 56 28 14)
typed_ink() {
    xdotool mousemove --window "$wid" "${text_box[@]}" click 1
    xdotool key ctrl+a
    xdotool type --delay 30 "$1"
    xdotool key Tab
    # Drawn when two shots in a row show the same ink.
    local previous=
    for _ in $(seq 50); do
        sleep 0.1
        shot
        is_blank "$text_inside" && continue
        ink "$text_inside" "$2"
        [ -n "$previous" ] && [ "$(apart "$2" "$previous")" -eq 0 ] && return 0
        cp "$2" "$work/previous.png"
        previous=$work/previous.png
    done
    return 1
}
max_apart=100
min_apart_other=300
read_results() {
    local i same other
    for i in 0 1 2 3; do
        same=$(apart "$work/value$i.png" "$work/result$i.png")
        other=$(apart "$work/other$i.png" "$work/result$i.png")
        echo "${results[i]}: ${expected[i]} apart $same per mille, $(rev <<<"${expected[i]}") $other"
        [ "$same" -le $max_apart ] || fail "${results[i]} does not read ${expected[i]} ($1)"
        [ "$other" -ge $min_apart_other ] ||
            fail "${results[i]} reads $(rev <<<"${expected[i]}") as well as ${expected[i]} ($1)"
    done
}
for i in 0 1 2 3; do
    typed_ink "${expected[i]}" "$work/value$i.png" || fail "the text box did not draw ${expected[i]}"
    typed_ink "$(rev <<<"${expected[i]}")" "$work/other$i.png" ||
        fail "the text box did not draw $(rev <<<"${expected[i]}")"
done
read_results "after 15 and 計算"

# A refused text: a message box over the window, which says why (Ctrl+C in a message box
# copies its title, text and buttons, as on Windows), closed with Enter, and the program goes
# on with the last results.
windows_become() {
    for _ in $(seq 300); do
        [ "$(xdotool search --onlyvisible --name '^Tessane$' | wc -l)" -eq "$1" ] && return 0
        sleep 0.1
    done
    return 1
}
# Types a text the program refuses and clicks: its message box opens, reads TEXT, and closes
# with Enter; a screenshot of it goes to SHOT. The text is read from the clipboard, copied
# again until it is there, as the clipboard may still hold an earlier copy.
refuse() {
    local copied=
    xdotool mousemove --window "$wid" "${text_box[@]}" click 1
    xdotool key ctrl+a
    xdotool type --delay 30 "$1"
    xdotool mousemove --window "$wid" "${button[@]}" click 1
    windows_become 2 || fail "no message box for $1"
    sleep 0.5
    import -window root "$3"
    for _ in $(seq 20); do
        xdotool key ctrl+c
        sleep 0.5
        copied=$(timeout 5 xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null | tr -d '\r')
        [ "$(sed -n 2p <<<"$copied")" = Tessane ] && [ "$(sed -n 4p <<<"$copied")" = "$2" ] && break
    done
    [ "$(sed -n 4p <<<"$copied")" = "$2" ] ||
        fail "the message box for $1 reads \"$(sed -n 4p <<<"$copied")\", not \"$2\""
    xdotool key Return
    windows_become 1 || fail "the message box did not close"
}
refuse abc '“abc” is not a whole number. A staff reading is a whole number from -32768 to 32767.' \
    windows-refused.png
kill -0 "$app_pid" 2>/dev/null || fail "the program ended after a refused text"
until_drawn "${results[@]}" || fail "a refused text cleared the results"
for i in 0 1 2 3; do ink "${results[i]}" "$work/result$i.png"; done
read_results "after a refused text"

# Every DLL of the folder was loaded, and every DLL loaded from a file (not built into Wine)
# came from the folder.
winfolder=$(printf '%s' "Z:$folder" | tr / '\\')
loaded=$(sed -n 's/.*Loaded L"\(.*\)" at .*: native$/\1/p' "$work/loaddll.log" |
    sed 's/\\\\/\\/g' | grep -i '\.dll$' | sort -u)
outside=$(grep -iv -F "$winfolder\\" <<<"$loaded")
[ -z "$outside" ] || fail "DLLs loaded from outside the folder: $outside"
from_folder=$(grep -i -F "$winfolder\\" <<<"$loaded" | cut -c$((${#winfolder} + 2))- |
    tr '\\' / | tr '[:upper:]' '[:lower:]' | sort)
shipped=$(cd "$folder" && find . -iname '*.dll' | cut -c3- | tr '[:upper:]' '[:lower:]' | sort)
[ "$from_folder" = "$shipped" ] ||
    fail "loaded and shipped DLLs differ:$(diff <(echo "$shipped") <(echo "$from_folder"))"
echo "loads exactly the $(wc -l <<<"$shipped") DLLs it ships"

# Closing the window ends the program.
close_ends_it() {
    # Again until it ends: a window that has only just mapped may not take the key yet.
    for _ in $(seq 20); do
        xdotool windowactivate --sync "$wid" key alt+F4 2>/dev/null
        for _ in $(seq 20); do kill -0 "$app_pid" 2>/dev/null || break 2; sleep 0.1; done
    done
    kill -0 "$app_pid" 2>/dev/null && fail "the program still runs after its window was closed"
    wait "$app_pid"
    status=$?
    [ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/app.log")"
}
close_ends_it

# Where Windows' display language is Japanese, the message is the program's Japanese one; Qt's
# texts come from translations/ beside it (shown in windows-ja-menu.png, the text box's menu).
[ -f "$folder/translations/qtbase_ja.qm" ] || fail "no translations/qtbase_ja.qm in the folder"
LANG=ja_JP.UTF-8 "$wine_loader" "$folder/Tessane.exe" >"$work/app.log" 2>&1 &
app_pid=$!
wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tessane$' | head -n 1)
[ -n "$wid" ] || fail "no window titled Tessane appeared in Japanese"
until_maximized
refuse abc "「abc」は整数ではありません。スタッフの目盛りには -32768 から 32767 までの整数を入力してください。" \
    windows-ja-refused.png
xdotool mousemove --window "$wid" "${text_box[@]}" click 3
sleep 0.5
import -window root windows-ja-menu.png
xdotool key Escape
close_ends_it
echo "PASS: maximized, titled, computes, reports a refused text in English and Japanese, closes"
