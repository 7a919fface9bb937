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
# results read as that row has them; the About box (F1) lies inside the work area. (The
# restored window, its size and its controls' places, is form1_test's restoredClientArea on
# the same screens.) Screenshots go to the current folder as small-WIDTHxHEIGHT-DPI-LANGUAGE-
# followed by 15.png, about.png, about-end.png (its text scrolled by the keys to its last
# line) and menu.png (the window's own menu).
# The captions, the results' names and the About box's title come from the build's facts tool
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
tolerance=$(awk -v dpi="$dpi" 'BEGIN { t = dpi / 96; print t == int(t) ? t : int(t) + 1 }')

# The window's controls as screen readers see them, one a line in the order they meet them:
# their role (push_button, text, label or other), box on the screen (x y width height) and
# name; the window's own box first. Qt gives the boxes in its device-independent pixels, the
# screen's divided by DPI / 96.
controls() {
    SCALE=$(awk -v dpi="$dpi" 'BEGIN { print dpi / 96 }') "$python" - <<'PY'
import os
import pyatspi
from tessane_atspi import main_window

scale = float(os.environ["SCALE"])
found = main_window()
for accessible in [found, *found]:
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    roles = {pyatspi.ROLE_PUSH_BUTTON: "push_button", pyatspi.ROLE_TEXT: "text",
             pyatspi.ROLE_LABEL: "label"}
    role = roles.get(accessible.getRole(), "other")
    print(role,
          *(round(v * scale) for v in (box.x, box.y, box.width, box.height)), accessible.name)
PY
}
# The line in the listing $listing of the first control of ROLE whose name is NAME, or starts
# with NAME and a colon (a result's "what: value"); nothing when there is none.
line_of() {
    awk -v role="$1" -v name="$2" '
        $1 == role { text = $0; for (i = 0; i < 5; i++) sub(/^[^ ]* /, "", text)
                     if (text == name || index(text, name ":") == 1 || index(text, name "：") == 1) {
                         print NR; exit } }' <<<"$listing"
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

run() {
    local language=$1 shot=small-$size-$dpi${points:+-${points}pt}-$2 listing values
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
    # The radius, the whole part, the minutes and the seconds, after their names; a screen
    # reader meets them in reading order: the caption, the box, 計算, then the results.
    local key name line lines=() values=
    for key in radius_name whole_part_name minutes_name seconds_name; do
        name=$(sentence "$key" "$2") || fail "no sentence $key"
        line=$(line_of label "$name")
        [ -n "$line" ] || fail "no result named $name ($language): $listing"
        lines+=("$line")
        values+="$(awk -v line="$line" 'NR == line { print $NF }' <<<"$listing" | sed 's/.*[:：]//') "
    done
    lines=("$(line_of label "$(caption Label1)")" "$(line_of text "$(caption Label1)")"
        "$(line_of push_button "$(caption Command1)")" "${lines[@]}")
    [ "$(printf '%s\n' "${lines[@]}" | sort -n -u | paste -sd ' ')" = "${lines[*]}" ] ||
        fail "not in reading order ($language): the caption, the box, 計算 and the results on lines ${lines[*]} of $listing"
    local expected_values="$worked_radius $worked_whole $worked_minutes $worked_seconds "
    [ "$values" = "$expected_values" ] ||
        fail "the results read $values, not $expected_values (worked result fifteen, $language): $listing"
    echo "$size at $dpi DPI, panel $panel ($language): every control in view, results $values"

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
