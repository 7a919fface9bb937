#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# piuparts installs the Debian package in fresh minimal systems of the Debians it is for (made
# by mmdebstrap in WORK), removes and purges it, and fails where that leaves anything behind or
# does not work (scripts/release.sh runs it on the release's package):
#   piuparts.sh DEB WORK
# Needs root (through sudo otherwise) and Debian's mirror (TESSANE_DEBIAN_MIRROR).
set -euo pipefail
deb=$(realpath "$1")
work=$(realpath -m "$2")
mirror=${TESSANE_DEBIAN_MIRROR:-http://deb.debian.org/debian}
as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
mkdir -p "$work"
for suite in oldstable stable; do
    echo "piuparts: ${deb##*/} on a fresh minimal Debian $suite"
    as_root env TMPDIR="$work" mmdebstrap --variant=minbase --format=tar "$suite" - "$mirror" \
        2>"$work/$suite-mmdebstrap.log" | gzip -1 >"$work/$suite.tgz" ||
        { cat "$work/$suite-mmdebstrap.log" >&2; exit 1; }
    # By its codename: piuparts' own table of Debian's names is older than the releases.
    codename=$(tar -xzOf "$work/$suite.tgz" ./usr/lib/os-release | sed -n 's/^VERSION_CODENAME=//p')
    # Debian 12's piuparts does not know the folder that Debian 13's debconf leaves while it
    # installs the dependencies: it is not the package's.
    as_root piuparts --basetgz "$work/$suite.tgz" -d "$codename" -m "$mirror" --tmpdir "$work" \
        --ignore=/var/cache/debconf/tmp.ci/ "$deb" >"$work/$suite-piuparts.log" 2>&1 || {
        tail -n 40 "$work/$suite-piuparts.log" >&2
        echo "piuparts failed on Debian $suite; its whole log: $work/$suite-piuparts.log" >&2
        exit 1
    }
    grep 'PASS: All tests' "$work/$suite-piuparts.log"
done
as_root rm -rf --one-file-system "$work"
