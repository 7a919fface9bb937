#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The zip's licences and notice, read as a distributor would:
#   windows_licenses.sh ZIP QT_SOURCE_DIR SOURCE_ARCHIVE WORK
# licenses/INDEX.txt names every file the zip ships, each with a licence and texts; every text it
# names is in the zip, and every file in licenses/ is named; NOTICE.txt names Tessane's source
# archive and each file of Qt's source package (the .dsc in QT_SOURCE_DIR, the files the cached
# Qt was built from, and those it names); no file points at Debian's own copies of licences.
set -euo pipefail
zip=$1
qt_source_dir=$2
source_archive=$3
work=$4
rm -rf "$work"
mkdir -p "$work"
failures=0
problem() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

unzip -q "$zip" -d "$work"
folder=$(find "$work" -mindepth 1 -maxdepth 1 -type d)
cd "$folder"
index=licenses/INDEX.txt
[ -f "$index" ] || { echo "FAIL: the zip has no $index"; exit 1; }
[ -f NOTICE.txt ] || problem "the zip has no NOTICE.txt"

# The index as paths with /: its files (each a line at the margin with its parts indented below
# it) and its texts.
as_path() { tr '\134' /; }
indexed=$(awk '/^  [^ ]/ && previous ~ /^[^ ]/ { print previous } { previous = $0 }' "$index" |
    as_path | LC_ALL=C sort)
texts=$(sed -n 's/^    Text: //p' "$index" | as_path | LC_ALL=C sort -u)

shipped=$(find . -type f ! -path './licenses/*' ! -name NOTICE.txt -printf '%P\n' | LC_ALL=C sort)
missing=$(LC_ALL=C comm -23 <(echo "$shipped") <(echo "$indexed"))
[ -z "$missing" ] || problem "shipped, not in the index: $missing"
extra=$(LC_ALL=C comm -13 <(echo "$shipped") <(echo "$indexed"))
[ -z "$extra" ] || problem "in the index, not shipped: $extra"

# Each file has at least one part, each part a licence and a text.
awk '/^[^ ]/ { file = $0; next }
     /^  [^ ]/ { if (part != "" && !(licence && text)) print part; part = file ": " $0
                 licence = text = 0; next }
     /^    Licence: / { licence = 1 } /^    Text: / { text = 1 }
     END { if (part != "" && !(licence && text)) print part }' "$index" >"$work/incomplete"
[ ! -s "$work/incomplete" ] || problem "parts without a licence or a text: $(cat "$work/incomplete")"

while IFS= read -r text; do
    [ -f "$text" ] || problem "the index names $text, which the zip lacks"
done <<<"$texts"
licence_files=$(find licenses -type f ! -path "$index" | LC_ALL=C sort)
unnamed=$(LC_ALL=C comm -23 <(echo "$licence_files") <(echo "$texts"))
[ -z "$unnamed" ] || problem "in licenses/, named by no part: $unnamed"

pointing=$(grep -rl /usr/share/common-licenses . || true)
[ -z "$pointing" ] || problem "files that point at /usr/share/common-licenses: $pointing"

# The notice, in each of its languages, names the source files.
dsc=$(find "$qt_source_dir" -maxdepth 1 -name '*.dsc')
if [ -z "$dsc" ] || [ "$(echo "$dsc" | wc -l)" -ne 1 ]; then
    problem "$qt_source_dir has not one .dsc: $dsc"
fi
qt_files=$(sed -n '/^Checksums-Sha256:/,/^[^ ]/s/^ [0-9a-f]\{64\} [0-9]* //p' "$dsc")
[ -n "$qt_files" ] || problem "${dsc##*/} names no files"
for name in "$source_archive" "${dsc##*/}" $qt_files; do
    count=$(grep -cx "  $name" NOTICE.txt || true)
    [ "$count" -eq 2 ] || problem "NOTICE.txt names $name $count times, not once in each language"
done

[ "$failures" -eq 0 ] || exit 1
echo "$(echo "$shipped" | wc -l) files, each with its licences in the index; $(echo "$texts" |
    wc -l) texts; the notice names the source archive and Qt's $(echo "$qt_files" | wc -l) source files"
