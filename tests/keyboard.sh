#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The window with the keyboard alone, in a session with an X server and a window manager: on
# Linux the built program, read over AT-SPI as a screen reader reads it; for Windows the zip's
# Tessane.exe under Wine, whose menus are chosen from by their access keys.
#
# Before a result, the entry that copies the reading and the results is in every menu of the
# window, disabled, and its keys copy nothing. Then the reading of the worked result "fifteen"
# (tests/worked_results.tsv) typed, Tab, Space; and the entry's keys, the menu key and Shift+F10
# in the box and on 計算, and the radius's own menu each put on the clipboard the one line of the
# calculated reading, its radius and its Tessane value, three cells of one row (Python's csv
# module reads it as a spreadsheet does). A second reading typed but not calculated, or a
# refused text, leaves the results as they were but not the box's: the entry is disabled and
# its keys copy nothing until the box holds the calculated text again. The quit key (Linux) or the window menu's quit entry ends the program
# with status 0. On Linux besides: the window icon holds the sizes of resources/icons up to 64;
# the menus' entries have their texts and keys in English and in Japanese. (The focus ring's
# width and contrast are form1_test's focusShowsInEveryScheme, in every colour scheme; the
# refusal's direction under -reverse its refusalReadsInItsSentencesDirection.)
#
#   keyboard.sh PROGRAM|ZIP
#
# The menu entries, control boxes and sentences come from the build's facts tool
# (tests/facts.sh). Run inside tests/session.sh, the session of the tests.
set -uo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/facts.sh
source "$here/facts.sh"
worked fifteen
tools=(xdotool xprop xwininfo xclip import convert /usr/bin/python3)
case $program in
*.zip) platform=windows tools+=(unzip) ;;
*) platform=linux ;;
esac
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done

if [ $platform = windows ]; then
    # shellcheck source=tests/wine.sh
    source "$here/wine.sh"
    wine_session || exit
    unzip -q "$program" -d "$session/unpacked" || fail "cannot unpack $program"
    folder=$session/unpacked/$(basename "$program" .zip)
    unset WINEPATH
    start() { LANG=$1 wine_run "$folder/Tessane.exe" "${@:2}"; }
else
    # shellcheck source=tests/session.sh
    source "$here/session.sh"
    # Run in the background in place of its subshell: its process id is the program's.
    start() { QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=$1 exec "$program" "${@:2}"; }
fi
unset LANGUAGE LC_ALL LC_MESSAGES
boxes=$(control_boxes) || fail "the facts tool did not run"
entries=$(menu_entries C) || fail "the facts tool gave no menu entries"
entries_ja=$(menu_entries ja_JP.UTF-8) || fail "the facts tool gave no menu entries in Japanese"
# An entry's field (2 its text, 3 its keys) by its name.
field() { awk -F '\t' -v name="$1" -v f="$2" '$1 == name { print $f; exit }' <<<"$entries"; }
# The key that chooses an entry in an open menu: the letter after its text's &, in lower case.
access_key() { field "$1" 2 | sed -n 's/.*&\([^&]\).*/\1/p' | tr '[:upper:]' '[:lower:]'; }
[ -n "$(access_key copyResults)" ] || fail "the copy entry has no access key: $entries"

launch() {
    start "$@" >"$session/app.log" 2>&1 &
    app_pid=$!
    wid=$(session_window '^Tessane$') || fail "no window titled Tessane appeared"
    # Where the window's inside starts on the screen.
    read -r -a origin < <(xwininfo -id "$wid" |
        awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }')
}
# The program ends by itself, with status 0.
ends_with_success() {
    for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$app_pid" 2>/dev/null && fail "the program still runs after $1"
    wait "$app_pid"
    status=$?
    [ "$status" -eq 0 ] || fail "exit status $status after $1: $(cat "$session/app.log")"
}

# A control's box on the screen at 96 DPI (15 twips a pixel), as X Y W H.
box_of() {
    awk -v name="$1" -v x="${origin[0]}" -v y="${origin[1]}" \
        '$1 == name { print x + $2 / 15, y + $3 / 15, $4 / 15, $5 / 15 }' <<<"$boxes"
}
middle_of() { box_of "$1" | awk '{ print int($1 + $3 / 2), int($2 + $4 / 2) }'; }

clipboard() { timeout 5 xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null | tr -d '\r'; }
mark=nothing-copied
set_mark() { printf '%s' "$mark" | xclip -selection clipboard -i; }
# What the clipboard holds once it no longer holds the mark (or the mark after two seconds).
copied() {
    local text
    for _ in $(seq 20); do
        text=$(clipboard)
        [ -n "$text" ] && [ "$text" != "$mark" ] && break
        sleep 0.1
    done
    printf '%s' "$text"
}

expected_line="$worked_text"$'\t'"$worked_radius"$'\t'"${worked_whole}p ${worked_minutes}' ${worked_seconds}\""
# The clipboard holds the one line of the reading's results, and a spreadsheet's reading of it is
# one row of three cells.
holds_the_line() {
    local text
    text=$(copied)
    [ "$text" = "$expected_line" ] ||
        fail "$1 copied \"$text\", not \"$expected_line\" (worked result fifteen)"
    /usr/bin/python3 -c '
import csv, io, sys
rows = list(csv.reader(io.StringIO(sys.argv[1]), dialect="excel-tab"))
sys.exit(0 if len(rows) == 1 and len(rows[0]) == 3 else f"FAIL: read as {rows}")' "$text" || exit 1
    echo "ok: $1 copies the line"
}

if [ $platform = windows ]; then
    copy_key=$(access_key copyResults)
    launch C
    session_until xdotool search --onlyvisible --name '^Tessane$' >/dev/null
    sleep 1
    xdotool windowactivate --sync "$wid"
    # Nothing to copy before a result: the keys and the menus' entry leave the clipboard alone.
    set_mark
    xdotool key ctrl+shift+c
    xdotool key Menu && sleep 0.5 && xdotool key "$copy_key" Escape
    [ "$(copied)" = "$mark" ] || fail "something was copied before the first result"
    xdotool type --delay 30 "$worked_text"
    xdotool key Tab space
    xdotool key shift+Tab
    for way in "ctrl+shift+c" "Menu $copy_key" "shift+F10 $copy_key" \
        "Tab Menu $copy_key" "shift+F10 $copy_key"; do
        set_mark
        # shellcheck disable=SC2086
        for k in $way; do xdotool key "$k"; sleep 0.5; done
        holds_the_line "$way"
    done
    # A reading typed but not calculated: nothing is copied in its place.
    xdotool key shift+Tab ctrl+a
    xdotool type --delay 30 99
    set_mark
    xdotool key ctrl+shift+c
    sleep 0.5
    [ "$(copied)" = "$mark" ] || fail "the results of $worked_text were copied while the box held 99"
    xdotool key ctrl+a
    xdotool type --delay 30 "$worked_text"
    # Back on 計算, whose menu is the window's.
    xdotool key Tab
    set_mark
    # shellcheck disable=SC2046
    xdotool mousemove $(middle_of Label9) click 3
    sleep 0.5
    xdotool key "$copy_key"
    holds_the_line "the radius's menu"
    # Windows has no quit key of its own; the window menu's entry.
    xdotool key shift+F10
    sleep 0.5
    xdotool key "$(access_key quit)"
    ends_with_success "the window menu's quit entry"
    echo "PASS: copies the line from its keys and its menus, quits"
    exit 0
fi

# The English refusal of "abc" as the program says it.
refusal=$(sentence not_whole en abc) || fail "no English refusal"

# The window icon holds every size the program carries up to 64 pixels: title bars and task
# bars draw it at 16 to 32, twice that at 200 %.
launch C
icons=$(xprop -len 4000000 -id "$wid" _NET_WM_ICON)
for image in "$here"/../resources/icons/tessane-*.png; do
    size=$(basename "$image" .png)
    size=${size#tessane-}
    [ "$size" -le 64 ] || continue
    [[ $icons == *"Icon ($size x $size)"* ]] || fail "no $size x $size window icon"
done

# The rest over AT-SPI, in Python, with the keys sent by xdotool.
TESSANE_ENTRIES=$entries TESSANE_PID=$app_pid TESSANE_BOXES=$boxes TESSANE_ORIGIN="${origin[*]}" \
    TESSANE_LINE=$expected_line TESSANE_REFUSAL=$refusal TESSANE_TYPED=$worked_text \
    TESSANE_RADIUS=$worked_radius /usr/bin/python3 - <<'PY' || exit 1
import csv, io, os, re, subprocess, time
import pyatspi
from tessane_atspi import fail, main_window, menu_opened_by, top_levels, wait_for

entries = {}
box_entries = []
for line in os.environ["TESSANE_ENTRIES"].splitlines():
    name, text, keys = line.split("\t")
    # As Qt names an entry for assistive technology: its text without the access key's &.
    spoken = re.sub(r"&(.)", r"\1", text)
    if name == "box":
        box_entries.append(spoken + ("\t" + keys if keys else ""))
    else:
        entries[name] = (spoken, keys)
pid = int(os.environ["TESSANE_PID"])
line = os.environ["TESSANE_LINE"]
mark = "nothing-copied"
window = main_window(pid)
text_box = next(c for c in window if c.getRole() == pyatspi.ROLE_TEXT)
button = next(c for c in window if c.getRole() == pyatspi.ROLE_PUSH_BUTTON)

def key(*names):
    subprocess.run(["xdotool", "key", *names], check=True)

def set_mark():
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=mark.encode(), check=True)

def clipboard():
    result = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"],
                            capture_output=True, timeout=5)
    return result.stdout.decode().replace("\r", "")

def focused(control):
    return control.getState().contains(pyatspi.STATE_FOCUSED)

def menu_after(what, *action):
    """The items of the menu that opens after ACTION (keys, or a command), as (name, enabled,
    keys) for each; the menu is left open."""
    command = list(action) if action[0] == "xdotool" else ["xdotool", "key", *action]
    menu = menu_opened_by(what, command)
    items = []
    for item in menu:
        if item.getRole() != pyatspi.ROLE_MENU_ITEM:
            continue
        action = item.queryAction()
        items.append((item.name, item.getState().contains(pyatspi.STATE_ENABLED),
                      action.getKeyBinding(0) if action.nActions else ""))
    return items

def expect_menu(what, items, own, enabled):
    """The menu holds the control's OWN entries (names) first, then the copy entry, ENABLED or
    not, with its keys."""
    names = [name for name, _, _ in items]
    copy_name, copy_keys = entries["copyResults"]
    if copy_name not in names:
        fail(f"the menu of {what} has no {copy_name!r}: {names}")
    _, copy_enabled, keys = items[names.index(copy_name)]
    if copy_enabled != enabled or keys != copy_keys:
        fail(f"in the menu of {what}, {copy_name!r} is {'enabled' if copy_enabled else 'disabled'}"
             f" with the keys {keys!r}")
    if own is not None and names[:len(own) + 1] != own + [copy_name]:
        fail(f"the menu of {what} holds {names}, not {own + [copy_name]} first")

window_own = [entries["aboutTessane"][0], entries["quit"][0]]
def expect_window_menu(what, items, enabled):
    expect_menu(what, items, None, enabled)
    names = [name for name, _, _ in items]
    quit_name, quit_keys = entries["quit"]
    if not all(name in names for name in window_own):
        fail(f"the menu of {what} holds {names}, not {window_own}")
    if items[names.index(quit_name)][2] != quit_keys:
        fail(f"{quit_name!r} has the keys {items[names.index(quit_name)][2]!r}, not {quit_keys!r}")

copy_key = re.search(r"&([^&])", next(l for l in os.environ["TESSANE_ENTRIES"].splitlines()
                                      if l.startswith("copyResults\t"))).group(1).lower()

def copied(what):
    for _ in range(30):
        text = clipboard()
        if text and text != mark:
            break
        time.sleep(0.1)
    if text != line:
        fail(f"{what} copied {text!r}, not {line!r}")
    rows = list(csv.reader(io.StringIO(text), dialect="excel-tab"))
    if len(rows) != 1 or len(rows[0]) != 3:
        fail(f"{what} copied {text!r}, which a spreadsheet reads as {rows}")
    print(f"ok: {what} copies the line")

def message():
    """The text of the message box that opens, which Return then closes."""
    box = wait_for("message box", lambda: next(iter(top_levels(pyatspi.ROLE_ALERT, pid)), None))
    wait_for("active message box", lambda: box.getState().contains(pyatspi.STATE_ACTIVE))
    labels = [c.name for c in box if c.getRole() == pyatspi.ROLE_LABEL]
    key("Return")
    wait_for("end of the message box", lambda: not top_levels(pyatspi.ROLE_ALERT, pid))
    return labels[0] if labels else ""

wait_for("focus in the text box", lambda: focused(text_box))

# Before a result: the entry is there, disabled, and copies nothing.
set_mark()
key("ctrl+shift+c")
expect_menu("the text box (menu key)", menu_after("the menu key in the box", "Menu"), box_entries,
            False)
key("Escape")
expect_menu("the text box (Shift+F10)", menu_after("Shift+F10 in the box", "shift+F10"),
            box_entries, False)
key("Escape")
key("Tab")
wait_for("focus on 計算", lambda: focused(button))
expect_window_menu("計算 (menu key)", menu_after("the menu key on 計算", "Menu"), False)
key("Escape")
expect_window_menu("計算 (Shift+F10)", menu_after("Shift+F10 on 計算", "shift+F10"), False)
key("Escape")
time.sleep(0.5)
if clipboard() != mark:
    fail(f"copied {clipboard()!r} before the first result")

# The reading, Tab and Space calculate, and copies give the reading's line; once the box holds
# 99, not calculated, or a refused text, they give nothing until it holds the reading again.
key("shift+Tab")
wait_for("focus back in the text box", lambda: focused(text_box))
subprocess.run(["xdotool", "type", "--delay", "30", os.environ["TESSANE_TYPED"]], check=True)
key("Tab", "space")
radius = os.environ["TESSANE_RADIUS"]
wait_for(f"radius {radius} of the worked result fifteen",
         lambda: any(c.getRole() == pyatspi.ROLE_LABEL and c.name.endswith(radius)
                     for c in window), seconds=5)
key("shift+Tab")
set_mark()
key("ctrl+shift+c")
copied("Ctrl+Shift+C in the box")
set_mark()
expect_menu("the text box", menu_after("the menu key in the box", "Menu"), None, True)
key(copy_key)
copied("the box's menu")
def not_copied(what):
    time.sleep(0.5)
    if clipboard() != mark:
        fail(f"{what} copied {clipboard()!r} while the box held another text")
    print(f"ok: {what} copies nothing while the results are not the box's")
def typed(text):
    key("ctrl+a")
    subprocess.run(["xdotool", "type", "--delay", "30", text], check=True)
    wait_for(f"{text} in the box", lambda: text_box.queryText().getText(0, -1) == text, seconds=5)
typed("99")
set_mark()
key("ctrl+shift+c")
not_copied("Ctrl+Shift+C with 99 in the box")
expect_menu("the text box with 99", menu_after("the menu key in the box", "Menu"), None, False)
key("Escape")
# A refused text leaves the results as they were, not the box's.
typed("abc")
key("Tab", "space")
refusal = message()
if refusal != os.environ["TESSANE_REFUSAL"]:
    fail(f"the refusal reads {refusal!r}, not {os.environ['TESSANE_REFUSAL']!r}")
wait_for("focus on 計算 after the message", lambda: focused(button))
set_mark()
key("ctrl+shift+c")
not_copied("Ctrl+Shift+C on 計算 after the refusal")
# The calculated text in the box again: its results are the box's.
key("shift+Tab")
wait_for("focus back in the text box", lambda: focused(text_box))
typed(os.environ["TESSANE_TYPED"])
key("Tab")
wait_for("focus on 計算", lambda: focused(button))
set_mark()
key("ctrl+shift+c")
copied("Ctrl+Shift+C on 計算")
for what, keys in [("the menu key on 計算", "Menu"), ("Shift+F10 on 計算", "shift+F10")]:
    set_mark()
    expect_window_menu(what, menu_after(what, keys), True)
    key(copy_key)
    copied(what)

# The radius's own menu: its Copy, then the entry.
boxes = {l.split()[0]: [int(v) for v in l.split()[1:]] for l in os.environ["TESSANE_BOXES"].splitlines()}
ox, oy = (int(v) for v in os.environ["TESSANE_ORIGIN"].split())
left, top, width, height = (v // 15 for v in boxes["Label9"])
set_mark()
items = menu_after("a right click on the radius", "xdotool", "mousemove",
                   str(ox + left + width // 2), str(oy + top + height // 2), "click", "3")
expect_menu("the radius", items, [entries["result"][0]], True)
key(copy_key)
copied("the radius's menu")
PY

# Then the quit key ends the program.
xdotool key "$(field quit 3 | tr '[:upper:]' '[:lower:]')"
ends_with_success "the quit key"

# In Japanese, the entries' texts are their own; the menus read them as the program has them.
for name in aboutTessane copyResults calculateTable quit; do
    [ "$(field "$name" 2)" != "$(awk -F '\t' -v n="$name" '$1 == n { print $2 }' <<<"$entries_ja")" ] ||
        fail "the $name entry is not translated: $(field "$name" 2)"
done
launch ja_JP.UTF-8
TESSANE_ENTRIES=$entries_ja TESSANE_PID=$app_pid /usr/bin/python3 - <<'PY' || exit 1
import os, re, subprocess
import pyatspi
from tessane_atspi import fail, main_window, menu_opened_by, wait_for

entries = {}
for line in os.environ["TESSANE_ENTRIES"].splitlines():
    name, text, keys = line.split("\t")
    entries[name] = (re.sub(r"&(.)", r"\1", text), keys)
window = main_window(int(os.environ["TESSANE_PID"]))
button = next(c for c in window if c.getRole() == pyatspi.ROLE_PUSH_BUTTON)
text_box = next(c for c in window if c.getRole() == pyatspi.ROLE_TEXT)
wait_for("focus in the text box", lambda: text_box.getState().contains(pyatspi.STATE_FOCUSED))
subprocess.run(["xdotool", "key", "Tab"], check=True)
wait_for("focus on 計算", lambda: button.getState().contains(pyatspi.STATE_FOCUSED))
menu = menu_opened_by("the menu key on 計算", ["xdotool", "key", "Menu"])
items = [(i.name, i.queryAction().getKeyBinding(0)) for i in menu
         if i.getRole() == pyatspi.ROLE_MENU_ITEM]
expected = [entries[name] for name in ("aboutTessane", "copyResults", "calculateTable", "quit")]
if items != expected:
    fail(f"the window's menu in Japanese holds {items}, not {expected}")
subprocess.run(["xdotool", "key", "Escape"], check=True)
print("ok: the window's menu in Japanese")
PY
xdotool key "$(field quit 3 | tr '[:upper:]' '[:lower:]')"
ends_with_success "the quit key (Japanese)"

echo "PASS: the copy entry in every menu, its keys and the menus copy the line; the quit key," \
    "the icon's sizes, the entries in Japanese"
