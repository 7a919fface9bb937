#!/usr/bin/env bash
# The real program as a screen reader meets it over AT-SPI, in a session of its own with an
# accessibility bus: an application named Tessane whose window is a frame titled "Tessane",
# holding the button and the text box by their names.
# Exits 77 (skipped) where Xvfb cannot run.
set -uo pipefail
app=$1

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }
python=/usr/bin/python3 # Debian's, which has pyatspi
for tool in Xvfb xprop dbus-daemon /usr/libexec/at-spi-bus-launcher "$python"; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done

# shellcheck source=tests/session.sh
source "$(dirname "$0")/session.sh"
session_start atspi || exit
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$app" >/dev/null 2>&1 &
session_pids+=($!)
"$python" - <<'PY' || exit 1
import sys, time
import pyatspi

def window():
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.name == "Tessane" and application.childCount:
            return application[0]
    return None

deadline = time.monotonic() + 15
while (found := window()) is None and time.monotonic() < deadline:
    time.sleep(0.2)
if found is None:
    sys.exit("FAIL: no application named Tessane with a window on the accessibility bus")
children = {(child.getRoleName(), child.name) for child in found}
problems = []
if found.getRoleName() != "frame":
    problems.append(f"the window's role is {found.getRoleName()!r}, not 'frame'")
if found.name != "Tessane":
    problems.append(f"the window is named {found.name!r}")
for expected in [("push button", "計算"), ("text", "スタッフの目盛り")]:
    if expected not in children:
        problems.append(f"no {expected[0]} named {expected[1]} among {sorted(children)}")
if problems:
    sys.exit("FAIL: " + "; ".join(problems))
print(f"PASS: a frame named Tessane with {found.childCount} controls")
PY
