# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by dev.sh and windows.sh: a long, quiet step (package installation, the Qt build)
# keeps its tool's output in a log and shows one line of progress now and then, so that it can
# be told from a hang.

# Reads the tool's output on stdin and appends it to LOG. PARSER is called with each line and
# sets `phase`, `reached` and `total` when the line says how far the step is (and `detail`, to
# say it otherwise than "REACHED/TOTAL"); a line
#   "  LABEL: PHASE REACHED/TOTAL (PERCENT %)"
# is printed when the phase changes, every 10 percent (at most one every 2 seconds), before 15
# seconds go by without one (the same figures again while a single long job runs), and at the
# end.
progress_report() {
    local label=$1 log=$2 parser=$3 line pending='' status last_phase='' last_tenth=-1 last_print
    local percent report='' shown='' wait
    phase='' reached=0 total=0 detail=''
    unpacked=0 configured=0 # progress_apt's counts
    last_print=$SECONDS
    while :; do
        line=
        # Until the next line is due: SECONDS counts whole seconds, so 14 of them stay under 15.
        wait=$((14 - (SECONDS - last_print)))
        [ "$wait" -ge 1 ] || wait=1
        IFS= read -r -t "$wait" line && status=0 || status=$?
        line=$pending$line
        if [ "$status" -gt 128 ]; then
            pending=$line # timed out, maybe within a line
        else
            pending=
            if [ "$status" -eq 0 ] || [ -n "$line" ]; then
                printf '%s\n' "$line" >>"$log"
                "$parser" "$line"
            fi
            [ "$status" -eq 0 ] || break # the end of the output
        fi
        if [ -z "$phase" ] || [ "$total" -eq 0 ]; then continue; fi
        percent=$((100 * reached / total))
        report="  $label: $phase ${detail:-$reached/$total} ($percent %)"
        if [ "$phase" != "$last_phase" ] || [ $((SECONDS - last_print)) -ge 14 ] ||
            { [ $((percent / 10)) -ne "$last_tenth" ] && [ $((SECONDS - last_print)) -ge 2 ]; }; then
            printf '%s\n' "$report"
            shown=$report last_phase=$phase last_tenth=$((percent / 10)) last_print=$SECONDS
        fi
    done
    # Where it ended, unless that was the last line shown.
    [ -z "$report" ] || [ "$report" = "$shown" ] || printf '%s\n' "$report"
}

# Waits for the background job PID of a step that prints no count of its own (Qt's download and
# configure step, NSIS), saying "  WHAT (N s)" every 14 seconds while it lasts; returns its status.
wait_saying() {
    local what=$1 pid=$2 started=$SECONDS said=$SECONDS
    while kill -0 "$pid" 2>/dev/null; do
        sleep 1
        if kill -0 "$pid" 2>/dev/null && [ $((SECONDS - said)) -ge 14 ]; then
            echo "  $what ($((SECONDS - started)) s)"
            said=$SECONDS
        fi
    done
    wait "$pid"
}

# ninja's status, "[DONE/TOTAL] what": the Qt build's own count of its steps.
progress_ninja() {
    if [[ $1 =~ ^\[([0-9]+)/([0-9]+)\]\  ]]; then
        phase=building reached=${BASH_REMATCH[1]} total=${BASH_REMATCH[2]}
    fi
}

# apt-get's and dpkg's lines: each download ("Get:N") out of apt_total, the number of packages
# apt-get said it would install; then each package unpacked and each set up, which dpkg
# interleaves, as one count.
apt_total=0
progress_apt() {
    case $1 in
    Get:[0-9]*)
        phase=downloading reached=${1%% *} total=$apt_total
        reached=${reached#Get:}
        return
        ;;
    'Unpacking '*) unpacked=$((unpacked + 1)) ;;
    'Setting up '*) configured=$((configured + 1)) ;;
    *) return ;;
    esac
    phase=installing reached=$((unpacked + configured)) total=$((2 * apt_total))
    detail="$unpacked unpacked, $configured set up of $apt_total"
}
