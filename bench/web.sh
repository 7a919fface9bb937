#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The browser's download and first paint, for docs/benchmarks.md: the files fetched before the
# window first shows, each as a web server sends it with brotli (quality 11, as a server that
# compresses its static files ahead does), their sum against the 3 MB goal, and the first paint
# on loopback in headless Chromium, median of five first visits, against the 1 s goal.
#   bash bench/web.sh [SITE [BUILD]]
# SITE is build-web/site unless given; BUILD the Linux build tree whose tests/web holds
# puppeteer-core (`cmake --build build --target web_test_modules`), build unless given.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
site=$(realpath "${1:-build-web/site}")
build=$(realpath "${2:-build}")
command -v brotli >/dev/null || { echo "bench/web.sh needs brotli (apt-get install brotli)" >&2; exit 1; }
cp bench/web_firstpaint.mjs "$build/tests/web/"
out=$(node "$build/tests/web/web_firstpaint.mjs" "$site" 5)
rm -f "$build/tests/web/web_firstpaint.mjs"
total=0
printf '%-24s %12s %12s\n' file bytes brotli
while read -r file; do
    bytes=$(wc -c <"$site$file")
    compressed=$(brotli -c -q 11 "$site$file" | wc -c)
    total=$((total + compressed))
    printf '%-24s %12d %12d\n' "${file#/}" "$bytes" "$compressed"
done < <(sed -n 's/^file //p' <<<"$out")
printf '%-24s %12s %12d (%s MB; goal 3 MB)\n' "before the first paint" "" "$total" \
    "$(awk -v b="$total" 'BEGIN { printf "%.2f", b / 1000000 }')"
paints=$(sed -n 's/^paint //p' <<<"$out" | sort -n)
echo "first paint, five first visits (ms): $(echo $paints)"
echo "median: $(sed -n 3p <<<"$paints") ms (goal 1000 ms)"
