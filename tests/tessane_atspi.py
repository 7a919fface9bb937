# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Tessane as a screen reader meets it on the accessibility bus, for the tests' Python.

The scripts run in the session of the tests (tests/session.sh), which has an accessibility bus,
find this module on PYTHONPATH. Roles are compared as AT-SPI's constants, never by their names, which
at-spi2-core changes ("push button" in older versions, "button" now).
"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib


def fail(message):
    """Ends the check with MESSAGE, naming the language under test where there is one."""
    language = os.environ.get("TESSANE_LANGUAGE")
    sys.exit(f"FAIL ({language}): {message}" if language else f"FAIL: {message}")


def application(pid=None):
    """Tessane on the bus (only the process PID's, when given), or None."""
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.name == "Tessane" and (
                pid is None or app.get_process_id() == pid
            ):
                return app
        except GLib.Error:  # an application that has left the bus since it was listed
            pass
    return None


def wait_for(what, find, seconds=15):
    """FIND's first result that is true, within SECONDS; fails with "no WHAT" otherwise."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.2)
    fail(f"no {what}")


def top_levels(role, pid=None):
    """Tessane's windows of ROLE, such as pyatspi.ROLE_FRAME for its main window."""
    app = application(pid)
    return [w for w in app if w is not None and w.getRole() == role] if app else []


def main_window(pid=None):
    """Tessane's window, once it is on the bus."""
    return wait_for(
        "application named Tessane with a window on the accessibility bus",
        lambda: next(iter(top_levels(pyatspi.ROLE_FRAME, pid)), None),
    )


def descendants(node):
    """Every accessible below NODE, depth first."""
    for child in node:
        if child is not None:
            yield child
            yield from descendants(child)


def menu_opened_by(what, command):
    """The menu that COMMAND (a command line, such as xdotool's keys) opens, left open; fails
    with "no menu opened by WHAT" when none opens within 10 s."""
    menus = []

    def shown(event):
        source = event.source
        if event.detail1 and source is not None and source.getRole() == pyatspi.ROLE_POPUP_MENU:
            menus.append(source)

    pyatspi.Registry.registerEventListener(shown, "object:state-changed:showing")
    subprocess.run(command, check=True)
    loop = GLib.MainLoop()
    deadline = time.monotonic() + 10
    GLib.timeout_add(50, lambda: (loop.quit() if menus or time.monotonic() > deadline else True))
    loop.run()
    pyatspi.Registry.deregisterEventListener(shown, "object:state-changed:showing")
    if not menus:
        fail(f"no menu opened by {what}")
    return menus[-1]
