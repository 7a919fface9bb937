#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The real program as a screen reader meets it over AT-SPI, in the session's accessibility bus: an application named Tessane whose window is a frame titled "Tessane",
# holding the button and the text box by their names.
# Run inside tests/session.sh, the session of the tests.
set -uo pipefail
app=$1

skip() { echo "SKIP: $*"; exit 77; }
# shellcheck source=tests/facts.sh
source "$(dirname "$0")/facts.sh"
python=/usr/bin/python3 # Debian's, which has pyatspi
command -v "$python" >/dev/null || skip "$python is not installed"

# shellcheck source=tests/session.sh
source "$(dirname "$0")/session.sh"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$app" >/dev/null 2>&1 &
session_pids+=($!)
"$python" - <<'PY' || exit 1
import pyatspi
from tessane_atspi import application, fail, wait_for

# The application's first window, whatever its role.
found = wait_for("application named Tessane with a window on the accessibility bus",
                 lambda: (app := application()) and app.childCount and app[0])
children = {(child.getRole(), child.name) for child in found}
problems = []
if found.getRole() != pyatspi.ROLE_FRAME:
    problems.append(f"the window's role is {found.getRoleName()!r}, not a frame")
if found.name != "Tessane":
    problems.append(f"the window is named {found.name!r}")
for role, what, name in [(pyatspi.ROLE_PUSH_BUTTON, "button", "計算"),
                         (pyatspi.ROLE_TEXT, "text box", "スタッフの目盛り")]:
    if (role, name) not in children:
        problems.append(f"no {what} named {name} among "
                        f"{sorted((child.getRoleName(), child.name) for child in found)}")
if problems:
    fail("; ".join(problems))
print(f"PASS: a frame named Tessane with {found.childCount} controls")
PY
