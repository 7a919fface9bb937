#!/usr/bin/env bash
# The zip as a user gets it: unpacked, and its Tessane.exe started under Wine on an X server
# with a window manager, with none of the machine's fonts (as on a Windows without Japanese
# fonts). It maps maximized and titled "Tessane"; 15 typed and 計算 pressed draws the four
# results; a refused text opens the message box and the program goes on; closing the window
# ends it with status 0. The folder holds exactly the DLLs the program loads, and nothing it
# loads comes from elsewhere but Wine's own system DLLs.
# Screenshots go to the current folder: windows-start.png, windows-15.png, windows-refused.png.
set -uo pipefail
zip=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/wine.sh
source "$here/wine.sh"

fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
cleanup() {
    x_stop
    wineserver -k 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

unzip -q "$zip" -d "$work/unpacked" || fail "cannot unpack $zip"
folder=$work/unpacked/$(basename "$zip" .zip)
[ -f "$folder/Tessane.exe" ] || fail "no $(basename "$folder")/Tessane.exe in the zip"

wine_private_prefix "$work/prefix"
x_start "$work" wm || fail "Xvfb did not start"
wine_hide_host_fonts "$work"
unset WINEPATH

start_ns=$(date +%s%N)
WINEDEBUG=-all,+loaddll "$wine_loader" "$folder/Tessane.exe" >"$work/app.log" 2>"$work/loaddll.log" &
app_pid=$!

wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tessane$' | head -n 1)
[ -n "$wid" ] || fail "no window titled Tessane appeared"
echo "window mapped $((($(date +%s%N) - start_ns) / 1000000)) ms after the start"
for _ in $(seq 50); do
    state=$(xprop -id "$wid" _NET_WM_STATE)
    [[ $state == *MAXIMIZED_VERT* && $state == *MAXIMIZED_HORZ* ]] && break
    sleep 0.1
done
[[ $state == *MAXIMIZED_VERT* && $state == *MAXIMIZED_HORZ* ]] || fail "not maximized: $state"
sleep 0.5
import -window root windows-start.png

# Places in the client area at 96 DPI (15 twips a pixel): the text box, the button, and the
# radius, whole part, minutes and seconds (Label9, Label4, Label6, Label10).
text_box=(180 168)
button=(324 304)
results=(129x65+592+416 49x65+592+512 57x65+720+512 57x65+832+512)

# The darkest pixel of a region: near 1 where it is blank, near 0 where text is drawn.
# (Selecting a result with real mouse events does not select under Wine, so the values are
# read in form1_windows, on the same platform plugin, and here only seen drawn.)
darkest() {
    local size=${1%%+*} x y
    x=$(($(cut -d+ -f2 <<<"$1") + origin[0]))
    y=$(($(cut -d+ -f3 <<<"$1") + origin[1]))
    import -window root -crop "$size+$x+$y" "$work/region.png" &&
        convert "$work/region.png" -format '%[fx:minima.intensity]' info:
}
is_blank() { awk -v v="$(darkest "$1")" 'BEGIN { exit !(v > 0.8) }'; }
all_blank() { local r; for r in "$@"; do is_blank "$r" || return 1; done; }
none_blank() { local r; for r in "$@"; do is_blank "$r" && return 1; done; return 0; }

# Where the window's inside starts on the screen (Wine's X window is the client area).
read -r -a origin < <(xwininfo -id "$wid" |
    awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }')
all_blank "${results[@]}" || fail "the results are not empty at start"
xdotool mousemove --window "$wid" "${text_box[@]}" click 1
xdotool type --delay 30 "15"
xdotool mousemove --window "$wid" "${button[@]}" click 1
sleep 0.5
import -window root windows-15.png
none_blank "${results[@]}" || fail "a result is missing after 15 and 計算"

# A refused text: a message box over the window, closed with Enter, and the program goes on.
xdotool mousemove --window "$wid" "${text_box[@]}" click 1
xdotool key ctrl+a
xdotool type --delay 30 "abc"
xdotool mousemove --window "$wid" "${button[@]}" click 1
windows_become() {
    for _ in $(seq 50); do
        [ "$(xdotool search --onlyvisible --name '^Tessane$' | wc -l)" -eq "$1" ] && return 0
        sleep 0.1
    done
    return 1
}
windows_become 2 || fail "no message box for a refused text"
sleep 0.5
import -window root windows-refused.png
xdotool key Return
windows_become 1 || fail "the message box did not close"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended after a refused text"
none_blank "${results[@]}" || fail "a refused text cleared the results"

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
xdotool windowactivate --sync "$wid" key alt+F4
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "the program still runs after its window was closed"
wait "$app_pid"
status=$?
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/app.log")"
echo "PASS: maximized, titled, computes, reports a refused text, closes"
