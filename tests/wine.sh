#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Windows programs of the build under Wine: CMake's emulator for the Windows build's tests.
#
#   wine.sh PROGRAM ARGS...     runs PROGRAM in the build's prefix (TESSANE_WINEPREFIX, made on
#                               first use), with the DLL folders of TESSANE_WINEPATH
#   wine.sh --display PROGRAM   the same in the session it runs in (tests/session.sh: the
#                               window tests), in a copy of the prefix; SESSION_SCREEN sets the
#                               screen's size, TESSANE_TEST_PANEL the pixels a taskbar takes off
#                               its bottom and TESSANE_WINE_DPI Windows' DPI
#   wine.sh --wait              waits for the programs in the build's prefix to end
#   source wine.sh              the functions below, for the scripts that drive Tessane.exe
#
# Wine's own installers of .NET and of a browser engine are skipped (nothing here uses them),
# and so is its menu builder, which would write menu entries and icons for what a test
# installs into the user's home. Tahoma from fonts-wine is Wine's dialog font, which it
# otherwise replaces by a serif.
wine_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Debian's Wine keeps wineserver's socket in a folder of the temporary folder ($TMPDIR, or /tmp),
# and the folder's name, relative to that, in the prefix's file `wineserver`. Wine 10 aborts in
# its first program ("free(): invalid pointer") whenever TMPDIR is set, as Debian's patch frees
# the string getenv gives it; so there Wine's own programs run without TMPDIR (the scripts' own
# temporary files still go where it says), and the prefix's file names the folder beside the
# prefix by a path relative to /tmp. Wine 8 takes the folder from TMPDIR.
wine_env=(env)
wine_frees_tmpdir=false
if [[ $(/usr/lib/wine/wine64 --version) =~ ^wine-([0-9]+) ]] && [ "${BASH_REMATCH[1]}" -ge 10 ]
then
    wine_env+=(-u TMPDIR)
    wine_frees_tmpdir=true
fi
wine64_here() { "${wine_env[@]}" /usr/lib/wine/wine64 "$@"; }
wineserver() { "${wine_env[@]}" wineserver "$@"; }
wine_loader=wine64_here
# shellcheck source=tests/session.sh
source "$wine_here/session.sh"

# A prefix's Wine settings: our prefix, quiet, none of the installers or the menu builder.
# wineserver leaves its socket and lock where they are kept: each prefix has a folder for them
# beside it (see wine_env). Wine keeps the machine's QT_ variables from Windows programs
# (they are meant for Linux's Qt) but hands on WINEQT_x as QT_x: the tests' own QT_ settings
# go through that way.
wine_use_prefix() {
    export WINEPREFIX=$1 WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    export WINEDEBUG=${WINEDEBUG:--all} WINEARCH=win64 TMPDIR=$1.tmp
    mkdir -p "$TMPDIR"
    local server_dir
    server_dir=..$(cd "$TMPDIR" && pwd)
    if $wine_frees_tmpdir && [ -d "$1" ] &&
        [ "$(cat "$1/wineserver" 2>/dev/null)" != "$server_dir" ]; then
        # wineserver takes a folder only others cannot enter, and Wine keeps the file only with
        # these permissions. Renamed into place: the tests sharing the prefix never see it
        # missing (Wine would then make a folder of its own in /tmp).
        chmod 700 "$TMPDIR"
        (umask 277 && printf '%s' "$server_dir" >"$1/wineserver.$$")
        mv -f "$1/wineserver.$$" "$1/wineserver"
    fi
    local v
    for v in $(compgen -e); do
        if [[ $v == QT_* ]]; then export "WINE$v=${!v}"; fi
    done
}

# The build's prefix, made once: the tests that start at the same time wait for the first.
wine_make_prefix() {
    local prefix=$1 lock
    [ -f "$prefix/.ready" ] && return 0
    mkdir -p "$(dirname "$prefix")"
    exec {lock}>"$prefix.lock"
    flock "$lock"
    if [ ! -f "$prefix/.ready" ]; then
        rm -rf "$prefix"
        mkdir -p "$prefix"
        (
            wine_use_prefix "$prefix"
            "$wine_loader" wineboot.exe --init >"$prefix.log" 2>&1 || exit 1
            wineserver -w
            cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf \
                "$prefix/drive_c/windows/Fonts/"
            # Wine links the user's Desktop, Documents and the like to the home it is made
            # under: the test run's own, which goes away with the run, and then Windows' shell
            # (`start` on a shortcut) fails on them in a later run. Folders of the prefix instead.
            find "$prefix/drive_c/users" -mindepth 2 -maxdepth 2 -type l -print0 |
                while IFS= read -r -d '' link; do rm "$link" && mkdir "$link"; done
        ) || {
            cat "$prefix.log"
            exec {lock}>&-
            return 1
        }
        touch "$prefix/.ready"
    fi
    exec {lock}>&-
}

# A copy of the build's prefix that a test may change (installing) and that runs its own
# wineserver, so that tests in different sessions do not share Wine's desktop.
wine_private_prefix() {
    wine_make_prefix "$TESSANE_WINEPREFIX" || return 1
    cp -a "$TESSANE_WINEPREFIX" "$1"
    wine_use_prefix "$1"
}

# Hides the machine's fonts from Wine, as on a Windows without Japanese fonts: Wine then has
# only its own fonts and those in the prefix.
wine_hide_host_fonts() {
    local dir=$1
    printf '<?xml version="1.0"?>\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n' \
        "$dir/fontconfig-cache" >"$dir/fonts.conf"
    export FONTCONFIG_FILE=$dir/fonts.conf
}

# A copy of the build's prefix in the session's folder ($session), for a script run inside
# tests/session.sh, with a wineserver of its own that is stopped when the script exits. Fails
# with 1 outside a session or where the prefix cannot be made.
wine_session() {
    [ -n "$session" ] || { echo "not inside tests/session.sh" >&2; return 1; }
    session_at_exit 'wineserver -k 2>/dev/null'
    wine_private_prefix "$session/prefix" || return 1
}

# The folders of TESSANE_WINEPATH as Wine's search path.
wine_path() {
    local dirs d out=
    IFS=: read -r -a dirs <<<"${TESSANE_WINEPATH:-}"
    for d in "${dirs[@]}"; do out+="Z:${d//\//\\};"; done
    export WINEPATH=$out
}

# Runs a Windows program to its end; its exit status is the program's. Once the program's
# last thread has ended, wineserver gives the Linux process about half a second to finish
# and then kills it (SIGKILL): on a busy machine the teardown can take longer, and the shell
# would see status 137 for a program that ended well. So the program is started by
# wine_run.exe (TESSANE_WINE_RUN), which waits for it, and writes its status to a file before
# it ends itself; where the Linux process is killed after that, the status in the file holds.
# With --typed, the program is started as Windows starts a windowed one typed in the console
# (see wine_run.cpp).
wine_run() {
    local status_file status typed=()
    [ "$1" = --typed ] && typed=("$1") && shift
    local program=$1
    shift
    if [ -z "${TESSANE_WINE_RUN:-}" ]; then
        "$wine_loader" "$program" "$@"
        return
    fi
    [[ $program == /* ]] && program=Z:${program//\//\\}
    status_file=$(mktemp)
    local attempt
    for attempt in 1 2; do
        "$wine_loader" "$TESSANE_WINE_RUN" "${typed[@]}" "Z:${status_file//\//\\}" "$program" "$@"
        status=$?
        # On a busy machine Wine now and then ends at once, saying nothing, before
        # wine_run.exe has run the program to its end (no status in the file): once more.
        [ "$status" -ne 0 ] && [ ! -s "$status_file" ] && [ "$attempt" -eq 1 ] || break
        echo "wine.sh: Wine ended with status $status before $program had ended; again" >&2
    done
    if [ "$status" -eq 137 ] && [ -s "$status_file" ]; then
        status=$(tr -dc 0-9 <"$status_file")
        echo "wine.sh: Wine's process was killed at its exit, after $program had ended with" \
            "status $status" >&2
        # A Windows status is 32 bits wide; only 0 is a success.
        [ "$status" -eq 0 ] || status=$((status % 256 ? status % 256 : 1))
    fi
    rm -f "$status_file"
    return "$status"
}

[ "${BASH_SOURCE[0]}" = "$0" ] || return 0
set -uo pipefail

case "${1:-}" in
--wait)
    wine_use_prefix "$TESSANE_WINEPREFIX"
    exec "${wine_env[@]}" wineserver -w
    ;;
--display)
    shift
    wine_session || exit
    [ -n "${TESSANE_WINE_NO_HOST_FONTS:-}" ] && wine_hide_host_fonts "$session"
    [ -z "${TESSANE_TEST_PANEL:-}" ] || session_panel "$TESSANE_TEST_PANEL" || exit 1
    if [ -n "${TESSANE_WINE_DPI:-}" ]; then
        "$wine_loader" reg.exe add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
            /d "$TESSANE_WINE_DPI" /f >/dev/null 2>&1 || exit 1
    fi
    ;;
*)
    wine_make_prefix "$TESSANE_WINEPREFIX" || exit 1
    wine_use_prefix "$TESSANE_WINEPREFIX"
    ;;
esac
wine_path
wine_run "$@"
status=$?
# A private prefix's wineserver is waited for; the build's own is shared with other tests.
[ -n "$session" ] && wineserver -w
exit $status
