#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The one desktop session of the session tests, Linux's and Wine's alike: CTest starts each of
# them inside it.
#
#   session.sh COMMAND...        runs COMMAND in a session of its own: private folders, an X
#                                server on a display it picks itself, openbox, and an
#                                accessibility bus on a private session bus, with
#                                tests/tessane_atspi.py on PYTHONPATH; exits with COMMAND's
#                                status, 77 (skipped) where Xvfb cannot run
#
# Sourced, by the scripts it runs and by the benchmarks, the functions below; in a script that
# runs inside the session, $session is the session's folder.
#
#   session_start [wm] [atspi]   (the benchmarks) such a session for the sourcing script itself,
#                                openbox with wm, the buses with atspi
#   session_at_exit COMMAND      run COMMAND when the script exits, before the session stops
#   session_window TITLE         the id of the first visible window so titled, once it is there
#   session_close WINDOW PID     closes the window until the process has ended
#   session_dpi DPI              Xft.dpi for the programs started afterwards
#   session_panel PIXELS         a panel's worth of room taken off the screen's bottom (openbox)
#   session_locales LOCALE...    the UTF-8 locales named (ja_JP…) in $session/locale, for LOCPATH
#
# SESSION_SCREEN, as WIDTHxHEIGHTxDEPTH, sets the screen's size (1920x1080x24 where unset).
#
# In the session DISPLAY, HOME, the XDG folders (the cache kept where XDG_CACHE_HOME names one)
# and XDG_RUNTIME_DIR point into its folder, so that nothing the programs write lands in the
# user's home. When the session's command or script exits, everything the session started is
# stopped and the folder removed. session_start fails, saying why, with status 77 where Xvfb
# cannot run (the tests' "skipped") and 1 where anything else does not start.
#
# Xvfb is started with -displayfd, which picks a free display race-free: xvfb-run -a looks for
# free lock files first, and ctest's tests started at once may then share a display.
session=${TESSANE_SESSION:-}
session_pids=()
session_exit_steps=()

session_at_exit() { session_exit_steps+=("$1"); }

# The folder is removed by the one that made it: the session, not a script run inside it.
session_end() {
    local step p
    for step in "${session_exit_steps[@]}"; do eval "$step" || true; done
    for p in "${session_pids[@]}"; do kill "$p" 2>/dev/null || true; done
    for p in "${session_pids[@]}"; do wait "$p" 2>/dev/null || true; done
    session_pids=()
    [ -z "$session" ] || [ -n "${TESSANE_SESSION:-}" ] || rm -rf "$session"
}
# In a script run inside the session: what it started itself is stopped when it exits.
[ -z "$session" ] || trap session_end EXIT

# Waits up to twenty seconds (a busy machine) for a command to succeed.
session_until() {
    local _
    for _ in $(seq 400); do "$@" >/dev/null 2>&1 && return 0; sleep 0.05; done
    return 1
}

session_line_written() { [ -s "$1" ] && [ -z "$(tail -c 1 "$1")" ]; }
session_display_or_end() { session_line_written "$session/display" || ! kill -0 "$1"; }

# Read whole before it is matched: a grep -q that stops at the first match would end xprop with
# SIGPIPE, and under pipefail a found match would count as a failure.
session_has_wm() { [[ $(xprop -root _NET_SUPPORTING_WM_CHECK) == *'window id'* ]]; }

# The first visible window whose title matches, waited for up to thirty seconds. xdotool's own
# --sync gives up at the first window that goes away while it looks (BadWindow), as Wine's
# windows often do: it looks again instead.
session_window() {
    local found _
    for _ in $(seq 300); do
        found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.1
    done
    return 1
}

# Closes a window with Alt+F4 until the process PID has ended; fails if it still runs. Again
# and again: a window that has only just mapped may not take the key yet.
session_close() {
    local _
    for _ in $(seq 20); do
        xdotool windowactivate --sync "$1" key alt+F4 2>/dev/null
        for _ in $(seq 20); do kill -0 "$2" 2>/dev/null || return 0; sleep 0.1; done
    done
    ! kill -0 "$2" 2>/dev/null
}

session_dpi() { xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$1"; }

# The work area the window manager announces, and maximizes windows into, ends PIXELS above
# the screen's bottom, as above a taskbar.
session_panel() {
    mkdir -p "$XDG_CONFIG_HOME/openbox"
    sed "/<margins>/,/<\/margins>/s|<bottom>0</bottom>|<bottom>$1</bottom>|" \
        /etc/xdg/openbox/rc.xml >"$XDG_CONFIG_HOME/openbox/rc.xml"
    openbox --reconfigure
    session_until session_work_area_ends "$1"
}
session_work_area_ends() {
    local height
    height=$(xwininfo -root | awk '/Height:/ { print $2 }')
    [[ $(xprop -root _NET_WORKAREA) == *", $((height - $1))"* ]]
}

# Makes the UTF-8 locales named (ja_JP, en_US…) in $session/locale, for LOCPATH: a minimal
# system has none but C.UTF-8. Says localedef's complaint and fails where one cannot be made.
session_locales() {
    local locale
    mkdir -p "$session/locale"
    for locale in "$@"; do
        localedef -i "$locale" -f UTF-8 "$session/locale/$locale.UTF-8" \
            >"$session/localedef.log" 2>&1 && continue
        cat "$session/localedef.log"
        echo "FAIL: localedef could not make $locale.UTF-8"
        return 1
    done
}

session_folders() {
    session=$(mktemp -d)
    unset TESSANE_SESSION
    trap session_end EXIT
    chmod 700 "$session"
    mkdir -p "$session/home" "$session/runtime"
    chmod 700 "$session/runtime"
    export XDG_CACHE_HOME=${XDG_CACHE_HOME:-$session/home/.cache}
    export HOME=$session/home XDG_CONFIG_HOME=$session/home/.config
    export XDG_DATA_HOME=$session/home/.local/share XDG_STATE_HOME=$session/home/.local/state
    export XDG_RUNTIME_DIR=$session/runtime
    unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY
}

session_start() {
    local wm='' atspi='' arg fd
    for arg; do
        case $arg in
        wm) wm=1 ;;
        atspi) atspi=1 ;;
        esac
    done
    session_folders

    # Xvfb picks a free display itself and writes its number to the file, so that sessions
    # started at once (tests run in parallel) never share one. Without -noreset it would start
    # afresh each time its last client leaves (the first check below), and refuse the next
    # one for as long as that takes on a busy machine.
    exec {fd}>"$session/display"
    Xvfb -displayfd "$fd" -screen 0 "${SESSION_SCREEN:-1920x1080x24}" -nolisten tcp -noreset >"$session/xvfb.log" 2>&1 &
    session_pids+=($!)
    exec {fd}>&-
    # The number is read once its line is whole: a part of it may name another session's
    # display. An Xvfb that has given up writes none, and is not waited for.
    session_until session_display_or_end "$!"
    DISPLAY=:$(head -n 1 "$session/display")
    export DISPLAY
    if ! session_line_written "$session/display" || ! session_until xprop -root; then
        echo "Xvfb cannot run here: $(tail -n 3 "$session/xvfb.log")" >&2
        return 77
    fi

    if [ -n "$wm" ]; then
        openbox >"$session/openbox.log" 2>&1 &
        session_pids+=($!)
        session_until session_has_wm ||
            { echo "openbox did not start on $DISPLAY: $(tail -n 3 "$session/openbox.log" "$session/xvfb.log")" >&2; return 1; }
    fi

    if [ -n "$atspi" ]; then
        exec {fd}>"$session/bus"
        dbus-daemon --session --nofork --nopidfile --address="unix:path=$session/runtime/bus" \
            --print-address="$fd" >"$session/dbus.log" 2>&1 &
        session_pids+=($!)
        exec {fd}>&-
        session_until session_line_written "$session/bus" || { echo "no session bus" >&2; return 1; }
        DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$session/bus")
        export DBUS_SESSION_BUS_ADDRESS
        /usr/libexec/at-spi-bus-launcher --launch-immediately >"$session/at-spi.log" 2>&1 &
        session_pids+=($!)
        # The scripts' Python reads the bus through tests/tessane_atspi.py; no bytecode is
        # written beside it in the source tree.
        PYTHONPATH=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)${PYTHONPATH:+:$PYTHONPATH}
        export PYTHONPATH PYTHONDONTWRITEBYTECODE=1
    fi
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -uo pipefail
    session_start wm atspi || exit
    export TESSANE_SESSION=$session
    "$@"
    status=$?
    unset TESSANE_SESSION
    exit "$status"
fi
