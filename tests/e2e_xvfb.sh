#!/usr/bin/env bash
# The real program under a real X server and window manager: it maps maximized and titled
# "Tessane" with its icon, "15" typed and 計算 clicked fills the results, a refused text opens a message box
# and the program goes on, and closing the window ends it with status 0.
# Exits 77 (skipped) where Xvfb cannot run.
set -uo pipefail
app=$1

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }
for tool in Xvfb openbox xdotool xprop import convert; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done

work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number itself and writes it to the file, so two X servers started
# at once (tests run in parallel) never share one.
exec {fd}>"$work/display"
Xvfb -displayfd "$fd" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec {fd}>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || skip "Xvfb cannot run here: $(tail -n 3 "$work/xvfb.log")"
export DISPLAY=":$(head -n 1 "$work/display")"
for _ in $(seq 50); do xprop -root >/dev/null 2>&1 && break; sleep 0.1; done
xprop -root >/dev/null 2>&1 || skip "Xvfb cannot run here: $(tail -n 3 "$work/xvfb.log")"

HOME=$work openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

XDG_RUNTIME_DIR=$work "$app" >"$work/app.log" 2>&1 &
app_pid=$!
pids+=("$app_pid")

wid=$(timeout 15 xdotool search --sync --onlyvisible --name '^Tessane$' | head -n 1)
[ -n "$wid" ] || fail "no window titled Tessane appeared"
[ "$(xdotool getwindowname "$wid")" = "Tessane" ] || fail "title is not Tessane"
for _ in $(seq 50); do
    state=$(xprop -id "$wid" _NET_WM_STATE)
    [[ $state == *MAXIMIZED_VERT* && $state == *MAXIMIZED_HORZ* ]] && break
    sleep 0.1
done
[[ $state == *MAXIMIZED_VERT* && $state == *MAXIMIZED_HORZ* ]] || fail "not maximized: $state"

# The program's own icon in the title bar, and the class its desktop entry names.
xprop -id "$wid" _NET_WM_ICON | grep -q 'Icon (32 x 32)' || fail "no 32 x 32 window icon"
[[ $(xprop -id "$wid" WM_CLASS) == *'"Tessane"'* ]] || fail "WM_CLASS: $(xprop -id "$wid" WM_CLASS)"

# Places in the client area at 96 DPI (15 twips a pixel).
text_box=(180 168)
button=(324 304)
whole_part=49x65+592+512 # Label4
radius=129x65+592+416    # Label9

# The darkest pixel of a region: near 1 where it is blank, near 0 where text is drawn.
darkest() { import -window "$wid" -crop "$1" "$work/region.png" && convert "$work/region.png" -format '%[fx:minima.intensity]' info:; }
is_blank() { awk -v v="$(darkest "$1")" 'BEGIN { exit !(v > 0.8) }'; }

is_blank "$whole_part" || fail "the whole part is not empty at start"
xdotool mousemove --window "$wid" "${text_box[@]}" click 1
xdotool type --delay 20 "15"
xdotool mousemove --window "$wid" "${button[@]}" click 1
sleep 0.5
is_blank "$whole_part" && fail "no whole part after clicking with 15"
is_blank "$radius" && fail "no radius after clicking with 15"
import -window root "$work/after-15.png"

# A refused text: a message box over the window, closed with Enter, and the program goes on.
xdotool mousemove --window "$wid" "${text_box[@]}" click 1
xdotool key ctrl+a
xdotool type --delay 20 "abc"
xdotool mousemove --window "$wid" "${button[@]}" click 1
# Waits up to five seconds for N visible windows titled Tessane.
windows_become() {
    for _ in $(seq 50); do
        [ "$(xdotool search --onlyvisible --name '^Tessane$' | wc -l)" -eq "$1" ] && return 0
        sleep 0.1
    done
    return 1
}
windows_become 2 || fail "no message box for a refused text"
xdotool key Return
windows_become 1 || fail "the message box did not close"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended after a refused text"
is_blank "$whole_part" && fail "a refused text cleared the results"

# Closing the window ends the program.
xdotool windowactivate --sync "$wid" key alt+F4
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "the program still runs after its window was closed"
wait "$app_pid"
status=$?
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/app.log")"
[ -n "${TESSANE_E2E_SHOT:-}" ] && cp "$work/after-15.png" "$TESSANE_E2E_SHOT"
echo "PASS: maximized, titled, computes, reports a refused text, closes"
