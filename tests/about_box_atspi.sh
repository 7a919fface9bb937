#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The window and its About box as a user and a screen reader meet them over AT-SPI, in English
# and in Japanese: the window is a frame named Tessane, holding the button and the text box by
# their names. F1 opens the About box; it holds the version and the licence notice; Escape
# closes it, and the window goes on with the focus where it was. The same from the window's own
# menu (a right click on an empty spot), closed with OK. Closing the window then ends the
# program with status 0.
#   tests/about_box_atspi.sh TESSANE VERSION
# Run inside tests/session.sh, the session of the tests.
set -uo pipefail

app=$1
version=$2

skip() { echo "SKIP: $*"; exit 77; }
python=/usr/bin/python3 # Debian's, which has pyatspi
for tool in xprop xdotool "$python"; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done

# shellcheck source=tests/session.sh
source "$(dirname "$0")/session.sh"
# shellcheck source=tests/facts.sh
source "$(dirname "$0")/facts.sh"

# The checks over AT-SPI in one language (the first argument) of the program whose process is
# the second: that one, never an earlier one that the bus may still list for a moment.
checks() {
    TESSANE_VERSION=$version TESSANE_LANGUAGE=$1 TESSANE_PID=$2 \
        TESSANE_ABOUT_TITLE=$(sentence about_title "$1") \
        TESSANE_LICENCE=$(sentence licence "$1") "$python" - <<'PY'
import os, subprocess, time
import pyatspi
from tessane_atspi import descendants, fail, main_window, top_levels, wait_for

version = os.environ["TESSANE_VERSION"]
title = os.environ["TESSANE_ABOUT_TITLE"]
# The notice, the licence by name, where its full text is.
notice = [
    os.environ["TESSANE_LICENCE"],
    "GNU General Public License",
    "/usr/share/doc/tessane/copyright",
]

pid = int(os.environ["TESSANE_PID"])

def about_box():
    boxes = [w for w in top_levels(pyatspi.ROLE_DIALOG, pid) if w.name == title]
    return boxes[0] if boxes else None

def key(*names):
    subprocess.run(["xdotool", "key", *names], check=True)

# The window as a screen reader meets it: a frame named Tessane (main_window finds frames
# alone), holding the button and the text box by their names.
window = main_window(pid)
if window.name != "Tessane":
    fail(f"the window is named {window.name!r}")
children = {(child.getRole(), child.name) for child in window}
for role, what, name in [(pyatspi.ROLE_PUSH_BUTTON, "button", "計算"),
                         (pyatspi.ROLE_TEXT, "text box", "スタッフの目盛り")]:
    if (role, name) not in children:
        fail(f"no {what} named {name} among "
             f"{sorted((child.getRoleName(), child.name) for child in window)}")
text_box = next(c for c in window if c.getRole() == pyatspi.ROLE_TEXT)

def open_check_and_close(opened_by, open_box, close_box):
    open_box()
    box = wait_for(f"About box titled {title!r} after {opened_by}", about_box)
    texts = "\n".join(c.name for c in descendants(box) if c.getRole() == pyatspi.ROLE_LABEL)
    for expected in [f"Tessane {version}"] + notice:
        if expected not in texts:
            fail(f"{expected!r} is not in the box opened by {opened_by}: {texts!r}")
    # Mapped is not yet active: a key pressed before the window manager has activated the box
    # would go to the window behind it.
    wait_for(f"activation of the box opened by {opened_by}",
             lambda: box.getState().contains(pyatspi.STATE_ACTIVE))
    close_box(box)
    wait_for(f"end of the box opened by {opened_by}", lambda: about_box() is None)
    wait_for(f"focus back in the text box after the box opened by {opened_by}",
             lambda: text_box.getState().contains(pyatspi.STATE_FOCUSED))

def typed_lands_in_text_box(typed, expected):
    subprocess.run(["xdotool", "type", typed], check=True)
    wait_for(f"{expected!r} in the text box",
             lambda: text_box.queryText().getText(0, -1) == expected, seconds=5)

def right_click_on_empty_spot():
    # The bottom right of the maximized window, where no control is.
    x, y, width, height = window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + width - 40), str(y + height - 40),
                    "click", "3"], check=True)
    # Qt keeps popup menus out of the application's accessible tree; the menu is chosen from
    # with the keyboard, as its one item (its text is checked in tests/form1_test.cpp).
    time.sleep(1)
    key("Down", "Return")

def press_ok(box):
    buttons = [c for c in descendants(box) if c.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    ok = next((b for b in buttons if b.name == "OK"), None)
    if ok is None:
        fail(f"no OK button among {[b.name for b in buttons]}")
    ok.queryAction().doAction(0)

wait_for("focus in the text box", lambda: text_box.getState().contains(pyatspi.STATE_FOCUSED))
open_check_and_close("F1", lambda: key("F1"), lambda box: key("Escape"))
typed_lands_in_text_box("15", "15")
open_check_and_close("the window's menu", right_click_on_empty_spot, press_ok)
typed_lands_in_text_box("16", "1516")
print(f"ok {os.environ['TESSANE_LANGUAGE']}: F1 and Escape, the menu and OK")
PY
}

failed=0
for language in en ja; do
    start_as_user "$language" "$app"
    if ! checks "$language" "$program"; then
        failed=1
        kill "$program"
        wait "$program"
        continue
    fi
    # The window closes as a user closes it, and takes the program with it.
    window=$(session_window '^Tessane$') || fail "no window titled Tessane ($language)"
    session_close "$window" "$program" ||
        fail "the program still runs after its window was closed ($language)"
    wait "$program"
    status=$?
    [ "$status" -eq 0 ] || fail "exit status $status ($language): $(cat "$session/app-$language.log")"
done
[ "$failed" -eq 0 ] && echo PASS
exit "$failed"
