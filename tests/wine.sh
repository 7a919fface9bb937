#!/usr/bin/env bash
# Windows programs of the build under Wine.
#
#   wine.sh --prefix            makes the build's Wine prefix (TESSANE_WINEPREFIX) once
#   wine.sh PROGRAM ARGS...     runs PROGRAM in it, with the DLL folders of TESSANE_WINEPATH
#   wine.sh --display PROGRAM   the same on an X server of its own (window tests)
#   source wine.sh              the functions below, for the scripts that drive Tessane.exe
#
# Wine's own installers of .NET and of a browser engine are skipped (nothing here uses them);
# Tahoma from fonts-wine is Wine's dialog font, which it otherwise replaces by a serif.
wine_loader=/usr/lib/wine/wine64

# A prefix's Wine settings: our prefix, quiet, no Mono or Gecko installer. Wine keeps the
# machine's QT_ variables from Windows programs (they are meant for Linux's Qt) but hands on
# WINEQT_x as QT_x: the tests' own QT_ settings go through that way.
wine_use_prefix() {
    export WINEPREFIX=$1 WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=${WINEDEBUG:--all}
    export WINEARCH=win64
    local v
    for v in $(compgen -e); do
        [[ $v == QT_* ]] && export "WINE$v=${!v}"
    done
}

wine_make_prefix() {
    local prefix=$1
    [ -f "$prefix/.ready" ] && return 0
    rm -rf "$prefix"
    mkdir -p "$prefix"
    (
        wine_use_prefix "$prefix"
        "$wine_loader" wineboot.exe --init >"$prefix.log" 2>&1 || exit 1
        wineserver -w
        cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf \
            "$prefix/drive_c/windows/Fonts/"
    ) || { cat "$prefix.log"; return 1; }
    touch "$prefix/.ready"
}

# A copy of the build's prefix that a test may change (installing) and that runs its own
# wineserver, so that tests on different X servers do not share Wine's desktop.
wine_private_prefix() {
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

# Starts Xvfb on a free display (and openbox with "wm") and exports DISPLAY. The caller kills
# the processes in x_pids.
x_pids=()
x_start() {
    local dir=$1 fd_file=$1/display
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fd_file" >"$dir/xvfb.log" 2>&1 &
    x_pids+=($!)
    for _ in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.05; done
    [ -s "$fd_file" ] || { cat "$dir/xvfb.log"; return 1; }
    DISPLAY=:$(tr -d '\n' <"$fd_file")
    export DISPLAY
    if [ "${2:-}" = wm ]; then
        HOME=$dir openbox >"$dir/openbox.log" 2>&1 &
        x_pids+=($!)
        for _ in $(seq 100); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
            sleep 0.05
        done
    fi
}

x_stop() {
    local p
    for p in "${x_pids[@]}"; do kill "$p" 2>/dev/null; done
    for p in "${x_pids[@]}"; do wait "$p" 2>/dev/null; done
    x_pids=()
}

# A script's own session: a work folder ($work) with a copy of the build's prefix, Xvfb and
# openbox, all stopped and removed when the script exits.
wine_session() {
    work=$(mktemp -d)
    trap 'x_stop; wineserver -k 2>/dev/null; rm -rf "$work"' EXIT
    wine_private_prefix "$work/prefix"
    x_start "$work" wm
}

# The folders of TESSANE_WINEPATH as Wine's search path.
wine_path() {
    local dirs d out=
    IFS=: read -r -a dirs <<<"${TESSANE_WINEPATH:-}"
    for d in "${dirs[@]}"; do out+="Z:${d//\//\\};"; done
    export WINEPATH=$out
}

[ "${BASH_SOURCE[0]}" = "$0" ] || return 0
set -uo pipefail

case "${1:-}" in
--prefix)
    wine_make_prefix "$TESSANE_WINEPREFIX"
    exit
    ;;
--display)
    shift
    wine_session || exit 1
    [ -n "${TESSANE_WINE_NO_HOST_FONTS:-}" ] && wine_hide_host_fonts "$work"
    ;;
*)
    wine_use_prefix "$TESSANE_WINEPREFIX"
    ;;
esac
wine_path
if [ -n "${x_pids[*]}" ]; then
    "$wine_loader" "$@"
    status=$?
    wineserver -w
    exit $status
fi
exec "$wine_loader" "$@"
