#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The program on a screen too small for its layout at the screen's DPI, in the session of the
# tests (tests/session.sh, with SESSION_SCREEN set to the screen's size), in English and in
# Japanese:
#
#   small_screens.sh PROGRAM DPI PANEL [POINTS]
#
# on the session's screen at Xft.dpi DPI, with PANEL pixels of the bottom taken as by a
# taskbar, and with a desktop font of POINTS points where given (through the desktop settings
# Qt reads for a KDE session). Maximized, after the reading of the worked result "fifteen"
# (tests/worked_results.tsv) and 計算, every control lies whole inside the client area and the
# results read as that row has them; restored, the client area is 4680 × 3195 twips in the
# pixels a twip the layout shows, and the controls keep their places, as they do maximized
# again; the About box (F1) lies inside the work area and its text scrolls by the keys to its
# last line. Screenshots go to the current folder as small-WIDTHxHEIGHT-DPI-LANGUAGE- followed
# by 15.png, restored.png, about.png, about-end.png and menu.png (the window's own menu).
# The control boxes and the About box's title come from the build's facts tool
# (tests/facts.sh).
set -uo pipefail
program=$1
dpi=$2
panel=$3
points=${4:-}
size=${SESSION_SCREEN%x*}
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3 # Debian's, which has pyatspi
# shellcheck source=tests/facts.sh
source "$here/facts.sh"
worked fifteen
for tool in openbox xdotool xprop xwininfo import "$python"; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done

# shellcheck source=tests/session.sh
source "$here/session.sh"
session_dpi "$dpi"
[ "$panel" -eq 0 ] || session_panel "$panel" || fail "openbox did not leave $panel pixels for a panel"
# openbox sets the work area a moment after it has started.
session_until session_work_area_ends "$panel" || fail "openbox has set no work area"
read -r -a work < <(xprop -root _NET_WORKAREA | tr -d , | awk '{ print $3, $4, $5, $6 }')
unset LANGUAGE LC_ALL LC_MESSAGES
if [ -n "$points" ]; then
    mkdir -p "$XDG_CONFIG_HOME"
    printf '[General]\nfont=Sans Serif,%s,-1,5,50,0,0,0,0,0\nmenuFont=Sans Serif,%s,-1,5,50,0,0,0,0,0\n' \
        "$points" "$points" >"$XDG_CONFIG_HOME/kdeglobals"
    export XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 KDE_FULL_SESSION=true
fi
boxes=$(control_boxes) || fail "the facts tool did not run"
tolerance=$(awk -v dpi="$dpi" 'BEGIN { t = dpi / 96; print t == int(t) ? t : int(t) + 1 }')

# The window's controls as screen readers see them, one a line in the window's order: their
# role, box on the screen (x y width height) and name; the window's own box first. Qt gives
# the boxes in its device-independent pixels, the screen's divided by DPI / 96.
controls() {
    SCALE=$(awk -v dpi="$dpi" 'BEGIN { print dpi / 96 }') "$python" - <<'PY'
import os
import pyatspi
from tessane_atspi import main_window

scale = float(os.environ["SCALE"])
found = main_window()
for accessible in [found, *found]:
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    role = "push_button" if accessible.getRole() == pyatspi.ROLE_PUSH_BUTTON else "other"
    print(role,
          *(round(v * scale) for v in (box.x, box.y, box.width, box.height)), accessible.name)
PY
}
# The line of the control NAME in that listing: the window's own line, then the table's order.
line_of() { awk -v name="$1" '$1 == name { print NR + 1 }' <<<"$boxes"; }
# Each control's box relative to the window's, one a line.
layout() { controls | awk 'NR == 1 { x = $2; y = $3; next } { print $2 - x, $3 - y, $4, $5 }'; }
# Whether two layouts agree in their first FIELDS fields, but for the pixel that the
# device-independent pixels round off.
same_places() {
    paste -d' ' <(cut -d' ' -f1-"$3" <<<"$1") <(cut -d' ' -f1-"$3" <<<"$2") |
        awk -v n="$3" -v tol="$tolerance" '{ for (i = 1; i <= n; i++) {
            d = $i - $(i + n); if (d > tol || -d > tol) bad = 1 } } END { exit bad }'
}

maximized() {
    local state
    state=$(xprop -id "$wid" _NET_WM_STATE)
    [[ $state == *MAXIMIZED_VERT* && $state == *MAXIMIZED_HORZ* ]]
}

# The visible window titled TITLE exactly, by its UTF-8 title: xdotool's search matches the
# Latin-1 one, which a Japanese title is not.
titled() {
    local id
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
        [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && { echo "$id"; return 0; }
    done
    return 1
}

# A double click on the title bar, openbox's way to maximize and restore.
toggle_maximized() {
    local x y
    read -r x y < <(xwininfo -id "$wid" |
        awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
             /Width:/ { w = $2 } END { print int(x + w / 2), y - 8 }')
    xdotool mousemove "$x" "$y" click --repeat 2 --delay 80 1
}

run() {
    local language=$1 shot=small-$size-$dpi${points:+-${points}pt}-$2 listing values restored before expected
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=$language "$program" >"$session/app.log" 2>&1 &
    app_pid=$!
    wid=$(session_window '^Tessane$') || fail "no window titled Tessane ($language)"
    session_until maximized || fail "not maximized: $(xprop -id "$wid" _NET_WM_STATE)"
    sleep 0.5
    xdotool type --delay 30 "$worked_text"
    listing=$(controls) || fail "the window is not on the accessibility bus"
    # The button's middle, and a spot below it where no control is.
    read -r -a button < <(awk '$1 == "push_button" { print int($2 + $4 / 2), int($3 + $5 / 2),
        int($3 + 2 * $5) }' <<<"$listing")
    xdotool mousemove "${button[0]}" "${button[1]}" click 1
    sleep 1
    import -window root "$shot-15.png"
    listing=$(controls)
    # Whole inside the client area, and inside the work area (which holds the client area).
    awk -v wx="${work[0]}" -v wy="${work[1]}" -v ww="${work[2]}" -v wh="${work[3]}" \
        -v t="$tolerance" '
        NR == 1 { x = $2; y = $3; r = x + $4; b = y + $5
                  if (x < wx - t || y < wy - t || r > wx + ww + t || b > wy + wh + t) {
                      print "the window", $0; bad = 1 }
                  next }
        $2 < x || $3 < y || $2 + $4 > r || $3 + $5 > b { print "outside:", $0; bad = 1 }
        END { exit bad }' <<<"$listing" || fail "not all in view ($language): $listing"
    # The radius, the whole part, the minutes and the seconds, after their names.
    values=$(for result in Label9 Label4 Label6 Label10; do
        awk -v line="$(line_of "$result")" 'NR == line { print $NF }' <<<"$listing"
    done | sed 's/.*[:：]//' | tr '\n' ' ')
    local expected_values="$worked_radius $worked_whole $worked_minutes $worked_seconds "
    [ "$values" = "$expected_values" ] ||
        fail "the results read $values, not $expected_values (worked result fifteen, $language): $listing"
    echo "$size at $dpi DPI, panel $panel ($language): every control in view, results $values"


    # Restored: 4680 × 3195 twips in the pixels a twip that the layout shows, from the left edge
    # farthest left to the one farthest right (left edges, which no label's free room moves).
    before=$(layout)
    toggle_maximized
    session_until eval '! maximized' || fail "not restored ($language)"
    sleep 1
    import -window root "$shot-restored.png"
    restored=$(xwininfo -id "$wid" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
    expected=$(awk 'FNR == NR { twips[FNR + 1] = $2; next } { pixels[FNR] = $2 }
        END { for (i in twips) {
                  if (!(first in twips) || twips[i] < twips[first]) first = i
                  if (!(last in twips) || twips[i] > twips[last]) last = i }
              p = (pixels[last] - pixels[first]) / (twips[last] - twips[first])
              printf "%.1f %.1f\n", 4680 * p, 3195 * p }' <(echo "$boxes") <(echo "$listing"))
    awk -v got="$restored" -v want="$expected" 'BEGIN {
        split(got, g, " "); split(want, w, " ")
        exit !(g[1] - w[1] < 2.5 && w[1] - g[1] < 2.5 && g[2] - w[2] < 2.5 && w[2] - g[2] < 2.5) }' ||
        fail "restored to $restored, not about $expected ($language)"
    # Labels may give up free room that lies beyond the smaller window, not their places.
    same_places "$(layout)" "$before" 2 || fail "restoring moved the controls ($language)"
    toggle_maximized
    session_until maximized || fail "not maximized again ($language)"
    sleep 1
    same_places "$(layout)" "$before" 4 || fail "maximizing again moved the controls ($language)"
    echo "restored $restored (about $expected), the controls where they were, maximized alike"

    # The window's own menu, below the button where no control is.
    xdotool mousemove "${button[0]}" "${button[2]}" click 3
    sleep 0.7
    import -window root "$shot-menu.png"
    xdotool key Escape

    # The About box: inside the work area; Page Down brings the end of its text into view.
    xdotool key F1
    local box=
    local title
    title=$(sentence about_title "$2") || fail "no About box title"
    for _ in $(seq 300); do box=$(titled "$title") && break; sleep 0.1; done
    [ -n "$box" ] || fail "no About box titled $title ($language)"
    sleep 0.7
    import -window root "$shot-about.png"
    read -r -a frame < <(xwininfo -id "$box" |
        awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
             /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }')
    read -r -a extents < <(xprop -id "$box" _NET_FRAME_EXTENTS | tr -d , | awk '{ print $3, $4, $5, $6 }')
    local left=$((frame[0] - extents[0])) top=$((frame[1] - extents[2]))
    local right=$((frame[0] + frame[2] + extents[1])) bottom=$((frame[1] + frame[3] + extents[3]))
    if [ "$left" -lt "${work[0]}" ] || [ "$top" -lt "${work[1]}" ] ||
        [ "$right" -gt $((work[0] + work[2])) ] || [ "$bottom" -gt $((work[1] + work[3])) ]; then
        fail "the About box spans $left,$top to $right,$bottom, outside the work area ${work[*]} ($language)"
    fi
    for _ in $(seq 15); do xdotool key Next; done
    sleep 0.5
    import -window root "$shot-about-end.png"
    xdotool key Escape
    echo "About box inside the work area ($left,$top to $right,$bottom)"
    session_close "$wid" "$app_pid" || fail "the program still runs after its window was closed"
}

run C en
run ja_JP.UTF-8 ja
echo "PASS: $size at $dpi DPI with a $panel-pixel panel${points:+ and a $points-point desktop font}, in English and Japanese"
