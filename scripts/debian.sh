# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by windows.sh, web.sh and newcomer.sh (after progress.sh): what they take from Debian
# beyond this machine's own installation.
#
#   private_apt WORK              sets `apt`, apt-get with a sources list of its own in WORK/apt
#                                 (the machine's apt configuration is not touched), and reads
#                                 its lists
#   fetch_qt_source WORK          Debian's qt6-base source of the installed version: its files in
#                                 WORK/src, unpacked with its patches applied in WORK/qtbase
#   debian_base TAR SUITE LOG WHAT PACKAGE...
#                                 a minimal Debian SUITE with PACKAGE... made by mmdebstrap into
#                                 TAR, unless it is there and less than a week old; WHAT says
#                                 what is made, its output goes to LOG
#   enter_system ROOT TAR         the system unpacked into ROOT with /proc and /dev mounted
#   leave_system ROOT             what runs in ROOT stopped, everything mounted there unmounted
#                                 and ROOT removed
#
# TESSANE_DEBIAN_MIRROR names the mirror for both (Debian's own unless set); otherwise apt's
# sources come from the mirrors the machine uses.
debian_mirror=${TESSANE_DEBIAN_MIRROR:-http://deb.debian.org/debian}

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# deb-src for the machine's own Debian (/etc/os-release) with its point and security updates,
# so that apt finds the source of whichever version is installed.
machine_uri() {
    grep -rhoE "^(URIs:|deb)( +\[[^]]*\])? +[^ ]*/$1/?( |\$)" /etc/apt/sources.list \
        /etc/apt/sources.list.d/ 2>/dev/null | grep -oE 'https?://[^ ]*' | head -n1 || true
}
private_apt() {
    local apt_dir=$1/apt suite mirror security
    mkdir -p "$apt_dir"/lists/partial "$apt_dir"/cache/archives/partial
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    if [ -n "${TESSANE_DEBIAN_MIRROR:-}" ]; then
        mirror=$TESSANE_DEBIAN_MIRROR security=${TESSANE_DEBIAN_MIRROR%/debian}/debian-security
    else
        mirror=$(machine_uri debian) security=$(machine_uri debian-security)
    fi
    {
        local keyring="[signed-by=/usr/share/keyrings/debian-archive-keyring.gpg]"
        mirror=${mirror:-http://deb.debian.org/debian}
        security=${security:-http://deb.debian.org/debian-security}
        echo "deb-src $keyring $mirror $suite main"
        echo "deb-src $keyring $mirror $suite-updates main"
        echo "deb-src $keyring $security $suite-security main"
    } >"$apt_dir/sources.list"
    apt=(apt-get -q -o Dir::Etc::SourceList="$apt_dir/sources.list"
        -o Dir::Etc::SourceParts=/dev/null -o Dir::State::Lists="$apt_dir/lists"
        -o Dir::Cache="$apt_dir/cache" -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)")
    "${apt[@]}" update
}

# Qt is built from the source of the host Qt's version, which its tools must match.
qt_package_version() { dpkg-query -W -f='${Version}' qt6-base-dev; }
fetch_qt_source() {
    local work=$1 apt
    mkdir -p "$work/src"
    private_apt "$work"
    (cd "$work/src" && "${apt[@]}" source --download-only "qt6-base=$(qt_package_version)")
    dpkg-source -x "$work/src"/qt6-base_*.dsc "$work/qtbase"
}

# mmdebstrap's steps, in the order it says them: how far the making of the base is.
mmdebstrap_steps=('running apt-get update' 'downloading packages' 'extracting archives'
    'installing essential packages' 'installing remaining packages' 'cleaning package lists'
    'creating tarball' 'done')
# shellcheck disable=SC2034,SC2317 # called by progress_report, for which it sets its figures
progress_mmdebstrap() {
    local i
    for i in "${!mmdebstrap_steps[@]}"; do
        if [[ $1 == "I: ${mmdebstrap_steps[i]}"* ]]; then
            phase=making reached=$((i + 1)) total=${#mmdebstrap_steps[@]}
            detail="${1#I: }"
        fi
    done
}

# mmdebstrap hands apt one of its file descriptors by number, for sh to write to (`cat >&N`),
# and dash takes one digit only there: with the caller's descriptors (its locks, what it has
# inherited, as in a run inside another one's system) taking the low numbers, mmdebstrap's would
# be 10 or more and fail. It runs with none but the standard three, its temporary folder beside
# the log: nothing is left elsewhere if it is stopped.
mmdebstrap_alone() {
    local fd tmp=$1
    shift
    for fd in /proc/self/fd/*; do
        fd=${fd##*/}
        if [ "$fd" -gt 2 ]; then eval "exec $fd>&-" 2>/dev/null || true; fi
    done
    as_root env TMPDIR="$tmp" mmdebstrap "$@"
}

debian_base() {
    local base=$1 suite=$2 log=$3 what=$4 packages
    shift 4
    packages=$(
        IFS=,
        echo "$*"
    )
    [ ! -s "$base" ] || [ -n "$(find "$base" -mtime +7)" ] || return 0
    echo "  making $what"
    if ! (mmdebstrap_alone "$(dirname "$log")" --variant=minbase --include="$packages" \
        --format=tar "$suite" "$base.new" "$debian_mirror") 2>&1 |
        progress_report "Debian $suite" "$log" progress_mmdebstrap; then
        as_root rm -f "$base.new"
        tail -n 40 "$log" >&2
        echo "Making the Debian $suite system failed; mmdebstrap's log: $log" >&2
        exit 1
    fi
    as_root chown "$(id -u):$(id -g)" "$base.new"
    mv "$base.new" "$base"
}

enter_system() {
    local root=$1 base=$2
    mkdir -p "$root"
    as_root tar -xf "$base" -C "$root" &
    wait_saying "unpacking the Debian system" $!
    as_root cp /etc/resolv.conf "$root/etc/resolv.conf"
    as_root mount -t proc proc "$root/proc"
    as_root mount --rbind /dev "$root/dev"
    as_root mount --make-rslave "$root/dev"
}

# Everything mounted in the system (here, or by a run that was killed) is unmounted, innermost
# first; then the system goes, never across a mount point that could still be there
# (--one-file-system), so that the host's /dev is safe.
leave_system() {
    local root=$1 pid point
    # What the commands started and left running in the system (a test's X server, say).
    for pid in $(as_root find /proc -maxdepth 1 -regex '/proc/[0-9]+' -printf '%f\n' 2>/dev/null); do
        if [ "$(as_root readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ]; then
            as_root kill -9 "$pid" 2>/dev/null || true
        fi
    done
    awk -v root="$root/" 'index($2, root) == 1 { print $2 }' /proc/self/mounts | sort -r |
        while read -r point; do
            as_root umount "$point" 2>/dev/null || as_root umount -l "$point" || true
        done
    as_root rm -rf --one-file-system "$root" &
    wait_saying "removing the Debian system" $!
}
