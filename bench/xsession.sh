# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the start-up benchmarks: a session of their own (tests/session.sh) with an X server
# at 1920x1080 and openbox, and bench/firstpaint.c built into its folder as $work/firstpaint;
# all of it is removed again when the script exits. Needs $here, the bench folder.
# shellcheck source=tests/session.sh
source "${here:?the bench folder}/../tests/session.sh"
session_start wm
work=$session
cc -O2 -o "$work/firstpaint" "$here/firstpaint.c" -lX11 -lXdamage -lXRes
