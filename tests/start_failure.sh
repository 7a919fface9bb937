#!/usr/bin/env bash
# With a display that works, a platform that cannot start is Qt's to explain: Qt's own message,
# which names the plugin, in every language, and exit status 1 instead of Qt's abort. The
# message that no display could be opened is only for a display that cannot be reached
# (tests/no_display.sh).
#   tests/start_failure.sh TESSANE XCB_PLUGIN
# Exits 77 (skipped) where Xvfb cannot run.
# The expected texts are read by name from the table below (${!name}).
# shellcheck disable=SC2034
set -u
app=$1
xcb_plugin=$2
work=$(mktemp -d)
xvfb=
trap '[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
chmod 700 "$work"
command -v Xvfb >/dev/null || { echo "SKIP: Xvfb is not installed"; exit 77; }
exec {fd}>"$work/display"
Xvfb -displayfd "$fd" -nolisten tcp -screen 0 1024x768x24 >"$work/xvfb.log" 2>&1 &
xvfb=$!
exec {fd}>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "SKIP: Xvfb cannot run here: $(tail -n 3 "$work/xvfb.log")"; exit 77; }
display=":$(head -n 1 "$work/display")"

# A copy of the program that finds its plugins, through a qt.conf beside it, in a folder of
# its own. There the X11 plugin is the only platform, so that Qt's list of what is available
# is the same on every machine, and it needs a library that does not exist, as if one of its
# libraries were missing.
[ -f "$xcb_plugin" ] || { echo "FAIL: no X11 plugin at '$xcb_plugin'"; exit 1; }
mkdir -p "$work/bin" "$work/plugins/platforms"
cp "$app" "$work/bin/tessane"
printf '[Paths]\nPlugins = %s\n' "$work/plugins" >"$work/bin/qt.conf"
perl -0777 -pe 's/libQt6XcbQpa\.so\.6/libQt6XcbQpX.so.6/g' "$xcb_plugin" \
    >"$work/plugins/platforms/libqxcb.so"
if cmp -s "$xcb_plugin" "$work/plugins/platforms/libqxcb.so"; then
    echo "FAIL: the X11 plugin does not name libQt6XcbQpa.so.6; nothing was made missing"
    exit 1
fi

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
    env -u WAYLAND_DISPLAY -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG -u QT_LOGGING_RULES \
        -u QT_DEBUG_PLUGINS DISPLAY="$display" XDG_RUNTIME_DIR="$work" HOME="$work" \
        QT_QPA_PLATFORM="$platform" "${settings[@]}" timeout 10 "$work/bin/tessane" \
        >"$work/out" 2>"$work/err"
    status=$?
    err=$(cat "$work/err")
    problems=()
    [ "$status" -eq 1 ] || problems+=("exit status $status, expected 1")
    [ -s "$work/out" ] && problems+=("unexpected output: $(cat "$work/out")")
    [ "$err" = "${!expected}" ] || problems+=("stderr is not Qt's message, $expected")
    if [ ${#problems[@]} -eq 0 ]; then
        echo "ok $name"
    else
        failed=1
        echo "FAIL $name: $(printf '%s; ' "${problems[@]}")"
        printf '%s\n' "--- stderr:" "$err"
    fi
done <<'CASES'
unknown plugin, English|LANG=C|xbc|not_found
unknown plugin, Japanese|LANG=ja_JP.UTF-8|xbc|not_found
unknown plugin, Japanese by LANGUAGE|LANGUAGE=ja LANG=C|xbc|not_found
plugin with a missing library, English|LANG=en_US.UTF-8|xcb|not_loaded
plugin with a missing library, Japanese|LANG=ja_JP.UTF-8|xcb|not_loaded
CASES

[ "$failed" -eq 0 ] && echo PASS
exit "$failed"
