#!/usr/bin/env bash
# Every text the program marks for translation has a finished translation in each .ts file:
# lupdate, run on the sources into a copy, finds nothing new, nothing unfinished and nothing
# that the sources no longer use.
#   translations_test.sh LUPDATE SOURCE_DIR TS_FILE...
set -uo pipefail
lupdate=$1 sources=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for ts in "$@"; do
    copy=$work/$(basename "$ts")
    cp "$ts" "$copy"
    "$lupdate" -locations none "$sources" -ts "$copy" >"$work/lupdate.log" 2>&1 ||
        { cat "$work/lupdate.log"; echo "FAIL: lupdate failed on $ts"; exit 1; }
    sed 's/^/  /' "$work/lupdate.log"
    # Each message with the state of its translation, as "state<TAB>source".
    states=$(awk '
        /<source>/ { sub(/.*<source>/, ""); sub(/<\/source>.*/, ""); source = $0 }
        /<translation/ { state = "finished"
                         if (match($0, /type="[a-z]*"/)) state = substr($0, RSTART + 6, RLENGTH - 7)
                         if ($0 ~ /<translation( type="[a-z]*")?><\/translation>/ || $0 ~ /<translation( type="[a-z]*")?\/>/) state = state "+empty"
                         print state "\t" source }' "$copy")
    count=$(grep -c . <<<"$states")
    bad=$(grep -v $'^finished\t' <<<"$states")
    if [ "$count" -eq 0 ]; then
        echo "FAIL: $(basename "$ts") holds no messages"
        failed=1
    elif [ -n "$bad" ]; then
        echo "FAIL: $(basename "$ts") is not finished (run the update_translations target, then translate):"
        sed 's/^/  /' <<<"$bad"
        failed=1
    else
        echo "$(basename "$ts"): $count messages, all translated"
    fi
done
[ "$failed" -eq 0 ] && echo PASS
exit "$failed"
