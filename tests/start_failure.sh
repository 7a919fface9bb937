#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# With a display named, a platform that cannot start is Qt's to explain: Qt's own message, which
# names the plugin, in every language, and nothing else, and Qt's abort ends the program (no
# hang, no window). The message that no display could be opened is only for a start with no
# display named (tests/no_display.sh).
#   tests/start_failure.sh TESSANE XCB_PLUGIN
# Run inside tests/session.sh, the session of the tests.
# The expected texts are read by name from the table below (${!name}).
# shellcheck disable=SC2034
set -u
app=$1
xcb_plugin=$2
command -v localedef >/dev/null || { echo "SKIP: localedef is not installed"; exit 77; }
# shellcheck source=tests/session.sh
source "$(dirname "$0")/session.sh"

# A copy of the program that finds its plugins, through a qt.conf beside it, in a folder of
# its own. There the X11 plugin is the only platform, so that Qt's list of what is available
# is the same on every machine, and it needs a library that does not exist, as if one of its
# libraries were missing.
[ -f "$xcb_plugin" ] || { echo "FAIL: no X11 plugin at '$xcb_plugin'"; exit 1; }
mkdir -p "$session/bin" "$session/plugins/platforms"
cp "$app" "$session/bin/tessane"
printf '[Paths]\nPlugins = %s\n' "$session/plugins" >"$session/bin/qt.conf"
perl -0777 -pe 's/libQt6XcbQpa\.so\.6/libQt6XcbQpX.so.6/g' "$xcb_plugin" \
    >"$session/plugins/platforms/libqxcb.so"
if cmp -s "$xcb_plugin" "$session/plugins/platforms/libqxcb.so"; then
    echo "FAIL: the X11 plugin does not name libQt6XcbQpa.so.6; nothing was made missing"
    exit 1
fi

# The locales the cases name, made here, all UTF-8: where the system lacks one, or for one not
# UTF-8 (C), newer versions of Qt say so before anything else.
session_locales ja_JP en_US || exit 1
export LOCPATH=$session/locale

not_found='qt.qpa.plugin: Could not find the Qt platform plugin "xbc" in ""
This application failed to start because no Qt platform plugin could be initialized. Reinstalling the application may fix this problem.

Available platform plugins are: xcb.'
not_loaded='qt.qpa.plugin: Could not load the Qt platform plugin "xcb" in "" even though it was found.
This application failed to start because no Qt platform plugin could be initialized. Reinstalling the application may fix this problem.

Available platform plugins are: xcb.'

failed=0
# name | language settings | platform | expected stderr, exactly
while IFS='|' read -r name settings platform expected; do
    read -ra settings <<<"$settings"
    env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG -u QT_LOGGING_RULES -u QT_DEBUG_PLUGINS \
        QT_QPA_PLATFORM="$platform" "${settings[@]}" timeout 10 "$session/bin/tessane" \
        >"$session/out" 2>"$session/err"
    status=$?
    # Newer versions of Qt add a hint of their own before the message on a plugin that does not
    # load, naming a library that is not the one missing here.
    err=$(grep -v '^qt\.qpa\.plugin: From 6\.5\.0, xcb-cursor0 or libxcb-cursor0 is needed' \
        "$session/err")
    problems=()
    [ "$status" -ne 0 ] && [ "$status" -ne 124 ] ||
        problems+=("exit status $status, expected a failure (Qt's abort)")
    [ -s "$session/out" ] && problems+=("unexpected output: $(cat "$session/out")")
    [ "$err" = "${!expected}" ] || problems+=("stderr is not Qt's message, $expected")
    if [ ${#problems[@]} -eq 0 ]; then
        echo "ok $name"
    else
        failed=1
        echo "FAIL $name: $(printf '%s; ' "${problems[@]}")"
        printf '%s\n' "--- stderr:" "$err"
    fi
done <<'CASES'
unknown plugin, English|LANG=C.UTF-8|xbc|not_found
unknown plugin, Japanese|LANG=ja_JP.UTF-8|xbc|not_found
unknown plugin, Japanese by LANGUAGE|LANGUAGE=ja LANG=C.UTF-8|xbc|not_found
plugin with a missing library, English|LANG=en_US.UTF-8|xcb|not_loaded
plugin with a missing library, Japanese|LANG=ja_JP.UTF-8|xcb|not_loaded
CASES

[ "$failed" -eq 0 ] && echo PASS
exit "$failed"
