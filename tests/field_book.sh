#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A field book's column calculated in one step in the real program, in a session with a window
# manager and an accessibility bus, in English and in Japanese: a column as a sheet copies it
# (LF lines, a bad line among them) put on the clipboard with xclip, the table's keys pressed in
# the window, its message box closed with Return; then the clipboard, read back with xclip, holds
# the table as text (UTF8_STRING), as text/html and as text/rtf, each a row per line in its place:
# the worked results' rows of tests/worked_results.tsv as the window copies them, the bad line's
# text and its refusal (an HTML table read with Python's html.parser, an RTF table by the reader
# below, as a spreadsheet pastes them). Before that, the worked result "fifteen" typed and
# calculated with Tab and Space, then again with Space and copied with the copy's keys at once:
# what the program then tells the bus (a notification that shows, which Orca speaks, or an
# announcement) is the results, the results and what was copied, in the language's sentences,
# each once.
#   tests/field_book.sh TESSANE
# The entries' keys, the marks, the spoken sentences and the refusal come from the build's facts tool (tests/facts.sh).
# Run inside tests/session.sh, the session of the tests.
set -uo pipefail
app=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/facts.sh
source "$here/facts.sh"
python=/usr/bin/python3 # Debian's, which has pyatspi
for tool in xdotool xclip "$python"; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
# shellcheck source=tests/session.sh
source "$here/session.sh"

# A sentence as a line of plain text writes it: without its direction marks.
plain() { LC_ALL=C sed -e 's/\xe2\x80[\x8e\x8f]//g' -e 's/\xe2\x81[\xa6-\xa9]//g'; }

entries=$(menu_entries C) || fail "the facts tool gave no menu entries"
# Its keys as xdotool names them: "Ctrl+Shift+T" is ctrl+shift+t.
keys=$(awk -F '\t' '$1 == "calculateTable" { print tolower($3) }' <<<"$entries")
[ -n "$keys" ] || fail "no keys for the table's entry"
copy_keys=$(awk -F '\t' '$1 == "copyResults" { print tolower($3) }' <<<"$entries")
column=() expected=()
for row in fifteen min max; do
    worked "$row"
    column+=("$worked_text")
done

failed=0
for language in en ja; do
    lang=C
    [ "$language" = ja ] && lang=ja_JP.UTF-8
    book=("${column[0]}" 12a "${column[@]:1}")
    expected=("$(worked_row fifteen)" "12a"$'\t'"$(sentence not_whole "$language" 12a | plain)"
        "$(worked_row min)" "$(worked_row max)")
    env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG=$lang QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        "$app" >"$session/app-$language.log" 2>&1 &
    program=$!
    session_pids+=("$program")
    worked fifteen
    results=$(sentence results_spoken "$language")
    results=${results/\%1/$worked_radius}
    results=${results/\%2/$(worked_row fifteen | cut -f3)}
    copied=$(sentence copy_spoken "$language")
    copied=${copied/\%1/$worked_text}
    TESSANE_PID=$program TESSANE_KEYS=$keys TESSANE_TYPED=$worked_text TESSANE_RESULTS=$results \
        TESSANE_COPIED=$copied TESSANE_COPY_KEYS=$copy_keys \
        TESSANE_BOOK=$(printf '%s\n' "${book[@]}"; echo .) "$python" - <<'PY' || failed=1
import os, subprocess, time
import pyatspi
from gi.repository import GLib
from tessane_atspi import fail, main_window, top_levels, wait_for

pid = int(os.environ["TESSANE_PID"])
window = main_window(pid)
text_box = next(c for c in window if c.getRole() == pyatspi.ROLE_TEXT)
wait_for("focus in the text box", lambda: text_box.getState().contains(pyatspi.STATE_FOCUSED))

# What the program tells a screen reader, in the order it tells it: the notifications that show
# (Orca speaks each as it shows) and, on Qt 6.8, the announcements. A message box that shows is
# put in the same order as a mark: whatever the steps before it told has come by then.
told = []
BOX = object()
def shown(event):
    source = event.source
    if event.detail1 and source is not None:
        role = source.getRole()
        if role == pyatspi.ROLE_NOTIFICATION:
            told.append(source.name)
        elif role == pyatspi.ROLE_ALERT:
            told.append(BOX)
def announced(event):
    told.append(str(event.any_data))
pyatspi.Registry.registerEventListener(shown, "object:state-changed:showing")
pyatspi.Registry.registerEventListener(announced, "object:announcement")

def run_until(done, seconds=10):
    loop = GLib.MainLoop()
    deadline = time.monotonic() + seconds
    GLib.timeout_add(50, lambda: (loop.quit() if done() or time.monotonic() > deadline else True))
    loop.run()
    return done()

def spoken_after(what, *keys, sentence):
    before = told.count(sentence)
    subprocess.run(["xdotool", "key", *keys], check=True)
    if not run_until(lambda: told.count(sentence) > before):
        fail(f"after {what}, a screen reader was told {told}, not {sentence!r}")
    print(f"ok: after {what}: {sentence}")

subprocess.run(["xdotool", "type", "--delay", "30", os.environ["TESSANE_TYPED"]], check=True)
spoken_after("Tab and Space on 計算", "Tab", "space", sentence=os.environ["TESSANE_RESULTS"])
# At once, as a screen reader may still be on the results when the copy is told.
spoken_after("Space on 計算 again and the copy's keys", "space", os.environ["TESSANE_COPY_KEYS"],
             sentence=os.environ["TESSANE_COPIED"])
subprocess.run(["xdotool", "key", "shift+Tab"], check=True)
wait_for("focus back in the text box", lambda: text_box.getState().contains(pyatspi.STATE_FOCUSED))
# The column as a sheet copies it (the "." keeps the shell from dropping its last line break).
# xclip stays behind to serve the clipboard until the program takes it over.
subprocess.run(["xclip", "-selection", "clipboard", "-i"],
               input=os.environ["TESSANE_BOOK"][:-1].encode(), check=True,
               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
subprocess.run(["xdotool", "key", os.environ["TESSANE_KEYS"]], check=True)
# Each step told once: nothing more came before the box. (Whether a screen reader says a repeat
# told at once twice is its own: Orca 48 drops one that comes before it has spoken the first.)
if not run_until(lambda: BOX in told):
    fail("the table's message box never showed on the bus")
spoken = [os.environ["TESSANE_RESULTS"]] * 2 + [os.environ["TESSANE_COPIED"]]
if told[:told.index(BOX)] != spoken:
    fail(f"a screen reader was told {told[:told.index(BOX)]}, not each step once: {spoken}")
print("ok: each step told once")
box = wait_for("the table's message box",
               lambda: next(iter(top_levels(pyatspi.ROLE_ALERT, pid)), None))
wait_for("activation of the message box", lambda: box.getState().contains(pyatspi.STATE_ACTIVE))
subprocess.run(["xdotool", "key", "Return"], check=True)
wait_for("end of the message box", lambda: not top_levels(pyatspi.ROLE_ALERT, pid))
PY
    text=$(timeout 5 xclip -o -selection clipboard -t UTF8_STRING)
    html=$(timeout 5 xclip -o -selection clipboard -t text/html)
    rtf=$(timeout 5 xclip -o -selection clipboard -t text/rtf)
    kill "$program" 2>/dev/null
    wait "$program"
    want=$(printf '%s\n' "${expected[@]}")
    [ "$text" = "$want" ] || { echo "FAIL ($language): the table as text is"; echo "$text"; failed=1; }
    cells=$(HTML=$html "$python" -c '
import html.parser, os
class Table(html.parser.HTMLParser):
    rows, cell = [], None
    def handle_starttag(self, tag, attrs):
        if tag == "tr": self.rows.append([])
        if tag == "td": self.cell = ""
    def handle_endtag(self, tag):
        if tag == "td": self.rows[-1].append(self.cell); self.cell = None
    def handle_data(self, data):
        if self.cell is not None: self.cell += data
table = Table(convert_charrefs=True)
table.feed(os.environ["HTML"])
print("\n".join("\t".join(row) for row in table.rows))')
    [ "$cells" = "$want" ] || { echo "FAIL ($language): the table as HTML reads"; echo "$cells"; failed=1; }
    # RTF as a reader of its tables reads it: \cell and \row, \uN a signed UTF-16 unit with
    # \ucN characters after it for readers without Unicode, \'hh a byte of the code page,
    # markup escaped, the font table and other destinations skipped.
    cells=$(RTF=$rtf "$python" -c '
import os, re, sys
rows, cells, cell, groups, skip = [], [], "", [[False, 1]], 0
def text(t):
    global cell, skip
    for c in t:
        if skip: skip -= 1
        elif not groups[-1][0]: cell += c
for token in re.finditer(r"\\([a-z]+)(-?\d+)? ?|\\\x27([0-9a-f]{2})|\\(.)|([{}])|([\r\n])|(.)",
                         os.environ["RTF"], re.S):
    word, number, byte, symbol, brace, newline, char = token.groups()
    if brace == "{": groups.append(list(groups[-1]))
    elif brace == "}": groups.pop()
    elif byte: text(bytes([int(byte, 16)]).decode("cp1252"))
    elif symbol == "*": groups[-1][0] = True
    elif symbol: text(symbol)
    elif char: text(char)
    elif word == "u":
        if not -32768 <= int(number) <= 32767: sys.exit(f"\\u{number} is no signed 16-bit number")
        text(chr(int(number) % 65536)); skip = groups[-1][1]
    elif word == "uc": groups[-1][1] = int(number)
    elif word in ("fonttbl", "colortbl", "stylesheet", "info"): groups[-1][0] = True
    elif word == "cell": cells.append(cell); cell = ""
    elif word == "row": rows.append("\t".join(cells)); cells = []
# A pair of \uN for a character beyond the BMP is one character.
print("\n".join(rows).encode("utf-16", "surrogatepass").decode("utf-16"))')
    [ "$cells" = "$want" ] || { echo "FAIL ($language): the table as RTF reads"; echo "$cells"; failed=1; }
    [ "$failed" -eq 0 ] && echo "ok $language: ${#book[@]} lines, the table as text, HTML and RTF"
done
[ "$failed" -eq 0 ] && echo PASS
exit "$failed"
