#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Readings pasted into the real program as people paste them, in a session with a window
# manager and an accessibility bus, in English and in Japanese: a number copied from a
# spreadsheet cell (with its line break, LF or CR LF), from a web page (a no-break space before
# it), and one typed with the kana-mode minus, pasted through the clipboard with Ctrl+V and
# calculated with a click on 計算, give the results of their rows of tests/worked_results.tsv
# in the result labels' names, whose words, before the value, are the language's own (the
# Japanese not the English); a refused text's message box, as a screen
# reader reads it, writes out what would not show itself and sets the quoted text in a
# directional isolate. Screenshots of each message box go to the current folder as
# linux-pasted-LANGUAGE-CASE.png.
#   tests/pasted_readings.sh TESSANE
# The results' names and the refusals come from the build's facts tool (tests/facts.sh). Exits 77
# Run inside tests/session.sh, the session of the tests.
set -uo pipefail
app=$1
# shellcheck source=tests/facts.sh
source "$(dirname "$0")/facts.sh"

skip() { echo "SKIP: $*"; exit 77; }
python=/usr/bin/python3 # Debian's, which has pyatspi
for tool in xprop xdotool xclip import "$python"; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
shots=$PWD
# The rows the pastes are worked out in, as "text radius whole minutes seconds".
rows=$(for row in twenty minus_fifteen; do
    worked "$row"
    echo "$row $worked_radius $worked_whole $worked_minutes $worked_seconds"
done)

# shellcheck source=tests/session.sh
source "$(dirname "$0")/session.sh"

# The pastes in one language (the first argument) into the program whose process is the second.
checks() {
    TESSANE_LANGUAGE=$1 TESSANE_PID=$2 TESSANE_SHOTS=$shots \
        TESSANE_ROWS=$rows TESSANE_WORDS=$session/words "$python" - <<'PY'
import os, re, subprocess, time
import pyatspi
from tessane_atspi import fail, main_window, top_levels, wait_for

language = os.environ["TESSANE_LANGUAGE"]
japanese = language == "ja"
pid = int(os.environ["TESSANE_PID"])

def alert():
    return next(iter(top_levels(pyatspi.ROLE_ALERT, pid)), None)

window = main_window(pid)
text_box = next((c for c in window if c.getRole() == pyatspi.ROLE_TEXT), None)
button = next((c for c in window if c.getRole() == pyatspi.ROLE_PUSH_BUTTON), None)
if text_box is None or button is None:
    fail("no text box or button in the window")

def centre(accessible):
    x, y, width, height = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return str(x + width // 2), str(y + height // 2)

def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)

def paste(text):
    # xclip stays behind to serve the clipboard until the next copy takes it over.
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text.encode(), check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    xdotool("mousemove", *centre(text_box), "click", "1")
    xdotool("key", "ctrl+a", "BackSpace", "ctrl+v")
    wait_for(f"{text!r} pasted into the text box",
             lambda: text_box.queryText().getText(0, -1) == text, seconds=5)

def calculate():
    xdotool("mousemove", *centre(button), "click", "1")

# As the program words it in the language of this run (tests/facts.sh).
def sentence(key, what=""):
    return subprocess.run(
        [os.environ["TESSANE_FACTS"], "sentence", key, what], check=True,
        capture_output=True,
        env=dict(os.environ, LANGUAGE=language, LANG="C.UTF-8")).stdout.decode()

# The results are the radius, the whole part, the minutes and the seconds, each named
# "what: value", found by what they are.
result_names = [sentence(key) for key in
                ("radius_name", "whole_part_name", "minutes_name", "seconds_name")]
def result_split():
    labels = [re.split("[:：] ?", c.name) for c in window if c.getRole() == pyatspi.ROLE_LABEL]
    named = [next((split for split in labels if split[0] == name), None) for name in result_names]
    if None in named:
        fail(f"no results named {result_names} among the labels {labels}")
    return named
def result_values():
    return [split[-1] for split in result_split()]

rows = {line.split()[0]: line.split()[1:] for line in os.environ["TESSANE_ROWS"].splitlines()}
accepted = [
    ("cell, LF", "20\n", "twenty"),
    ("cell, CR LF", "20\r\n", "twenty"),
    ("web page, no-break space", "\u00a020", "twenty"),
    ("kana minus", "ー１５", "minus_fifteen"),
]
for tag, text, row in accepted:
    expected = rows[row]
    paste(text)
    calculate()
    wait_for(f"results {expected} (worked result {row}) after {tag} (seen {result_values()})",
             lambda: result_values() == expected or alert())
    if alert():
        fail(f"{tag}: refused: {[c.name for c in alert()]}")

def refusal(quoted):
    return sentence("not_whole", quoted)

refused = [
    ("zero-width-space", "15\u200b", "15<U+200B>"),
    ("override", "\u202e15 abc", "<U+202E>15 abc"),
    ("right-to-left", "\u05e9\u05dc\u05d5\u05dd 15", "\u05e9\u05dc\u05d5\u05dd 15"),
]
for tag, text, quoted in refused:
    paste(text)
    calculate()
    box = wait_for(f"message box for {tag}", alert)
    message = refusal(quoted)
    said = wait_for(f"the message {message!r} in the box for {tag} "
                    f"(seen {[c.name for c in box]})",
                    lambda: [c.name for c in box if c.getRole() == pyatspi.ROLE_LABEL and
                             c.name == message])
    wait_for(f"activation of the box for {tag}",
             lambda: box.getState().contains(pyatspi.STATE_ACTIVE))
    time.sleep(0.3)  # drawn
    subprocess.run(["import", "-window", "root",
                    f"{os.environ['TESSANE_SHOTS']}/linux-pasted-{language}-{tag}.png"], check=True)
    xdotool("key", "Return")
    wait_for(f"end of the box for {tag}", lambda: alert() is None)
with open(f"{os.environ['TESSANE_WORDS']}-{language}", "w") as words:
    print(*(split[0] for split in result_split()), sep="\n", file=words)
print(f"ok {language}: {len(accepted)} pastes calculated, {len(refused)} refusals read")
PY
}

failed=0
for language in en ja; do
    start_as_user "$language" "$app"
    checks "$language" "$program" || failed=1
    kill "$program" 2>/dev/null
    wait "$program"
done
# Each result's words in Japanese are not its English ones: its translation is in force.
if [ "$failed" -eq 0 ]; then
    same=$(paste -d '|' "$session/words-en" "$session/words-ja" | awk -F '|' '$1 == $2')
    [ -z "$same" ] || fail "results named alike in English and Japanese: $same"
fi
[ "$failed" -eq 0 ] && echo PASS
exit "$failed"
