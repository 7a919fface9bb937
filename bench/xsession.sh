# Sourced by the start-up benchmarks: a work folder ($work), a private Xvfb at 1920x1080 with
# openbox, DISPLAY, HOME and XDG_RUNTIME_DIR pointing at it, and bench/firstpaint.c built; all
# of it is removed again when the script exits. Needs $here, the bench folder.
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

cc -O2 -o "$work/firstpaint" "$here/firstpaint.c" -lX11 -lXdamage -lXRes
exec {fd}>"$work/display"
Xvfb -displayfd "$fd" -nolisten tcp -screen 0 1920x1080x24 >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec {fd}>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n 1 "$work/display")"
export HOME=$work XDG_RUNTIME_DIR=$work
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1
