#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The zip's licences and notice, read as a distributor would:
#   windows_licenses.sh ZIP QT_SOURCE_DIR SOURCE_ARCHIVE WORK
# (SOURCE_ARCHIVE the path of the source archive the build names)
# licenses/INDEX.txt names every file the zip ships, each with a licence (an SPDX expression) and
# texts; every text it names is in the zip, and every file in licenses/ is named; a BSD text
# carries its holders' copyright lines, not the template's; the copied DLLs are said to be
# stripped; NOTICE.txt (with Windows' line ends, as the index) names, in each language, every
# source file with its SHA-256: Tessane's source archive and each file of Qt's source package
# (the .dsc in QT_SOURCE_DIR, the files the cached Qt was built from, and those it names),
# checked against those files, with the address they are at, that whoever hands on the files
# must hand these on too and that Qt's DLLs may be replaced; no file points at Debian's own
# copies of licences.
set -euo pipefail
zip=$1
qt_source_dir=$2
archive_path=$3
source_archive=${archive_path##*/}
work=$4
rm -rf "$work"
mkdir -p "$work"
# shellcheck source=tests/facts.sh
source "$(dirname "${BASH_SOURCE[0]}")/facts.sh"

unzip -q "$zip" -d "$work"
folder=$(find "$work" -mindepth 1 -maxdepth 1 -type d)
cd "$folder"
shipped_index=licenses/INDEX.txt
[ -f "$shipped_index" ] || { echo "FAIL: the zip has no $shipped_index"; exit 1; }
# Read with its Windows line ends taken off.
grep -q $'\r$' "$shipped_index" || problem "$shipped_index has no Windows line ends"
index=$work/INDEX.txt
tr -d '\r' <"$shipped_index" >"$index"
[ -f NOTICE.txt ] || problem "the zip has no NOTICE.txt"

# The index as paths with /: its files (each a line at the margin with its parts indented below
# it) and its texts.
as_path() { tr '\134' /; }
indexed=$(awk '/^  [^ ]/ && previous ~ /^[^ ]/ { print previous } { previous = $0 }' "$index" |
    as_path | LC_ALL=C sort)
texts=$(sed -n 's/^    Text: //p' "$index" | as_path | LC_ALL=C sort -u)

# Texts beside what they cover (the font's agreement) are texts, not files of their own.
shipped=$(find . -type f ! -path './licenses/*' ! -name NOTICE.txt -printf '%P\n' | LC_ALL=C sort |
    LC_ALL=C comm -23 - <(echo "$texts"))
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
licence_files=$(find licenses -type f ! -path "$shipped_index" | LC_ALL=C sort)
# The licences are SPDX expressions of known identifiers.
spdx='[A-Za-z0-9.+-]+'
bad=$(sed -n 's/^    Licence: //p' "$index" | sort -u |
    grep -vxE "\(?$spdx( WITH $spdx)?\)?(( OR | AND )\(?$spdx( WITH $spdx)?\)?)*" || true)
[ -z "$bad" ] || problem "licences that are not SPDX expressions: $bad"
template=$(grep -rl '<year> <owner>' licenses || true)
[ -z "$template" ] || problem "licence texts with the template's holder, not the code's: $template"
# Qt's entry point, linked into Tessane.exe, is under BSD's licence: its text names the holder.
entry=$(awk '/^[^ ]/ { file = $0 } file ~ /^Tessane\.exe/ && /^  Qt: / { on = 1; next }
    /^  [^ ]/ { on = 0 } on && /^    Text: .*BSD/ { sub(/^    Text: /, ""); print }' "$index" |
    as_path)
[ -n "$entry" ] || problem "Tessane.exe's Qt part has no BSD text"
for text in $entry; do
    grep -q '^Copyright (C) [0-9]* The Qt Company Ltd' "$text" ||
        problem "$text does not carry The Qt Company's copyright line"
done
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    awk -v dll="$dll" '$0 == dll { getline; print }' "$index" | grep -q 'stripped' ||
        problem "the index does not say that $dll is stripped"
done
grep -q 'IPA' fonts/*.txt 2>/dev/null || problem "no IPA agreement beside the font"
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
[ "$(grep -c $'\r$' NOTICE.txt)" -eq "$(wc -l <NOTICE.txt)" ] || problem "NOTICE.txt has lines without CRLF"
tr -d '\r' <NOTICE.txt >"$work/notice"
listed=$(sed -n 's/^  \([0-9a-f]\{64\}\)  \(.*\)$/\1  \2/p' "$work/notice" | sort -u)
names=$(cut -c67- <<<"$listed")
for name in "$source_archive" "${dsc##*/}" $qt_files; do
    count=$(grep -c "^  [0-9a-f]\{64\}  $name\$" "$work/notice" || true)
    [ "$count" -eq 2 ] || problem "NOTICE.txt lists $name $count times, not once in each language"
done
[ "$(wc -l <<<"$names")" -eq "$(sort -u <<<"$names" | wc -l)" ] ||
    problem "NOTICE.txt gives two checksums for one file"
# The listed files that are here check against their checksums.
[ -f "$archive_path" ] || problem "no source archive $archive_path"
grep -qx "$(sha256sum <"$archive_path" | cut -d' ' -f1)  $source_archive" <<<"$listed" ||
    problem "NOTICE.txt does not give $source_archive's checksum"
(cd "$qt_source_dir" && awk -v names="${dsc##*/} ${qt_files//$'\n'/ }" '
    BEGIN { n = split(names, a, " "); for (i = 1; i <= n; i++) want[a[i]] = 1 } want[$2]' \
    <<<"$listed" | sha256sum --quiet --strict -c -) ||
    problem "Qt's source files differ from NOTICE.txt's checksums"
for text in 'hand on these' 'may be replaced by your own build' 'scripts/windows.sh qt' \
    'これらのファイルも' 'ご自身でビルドしたもの'; do
    grep -q "$text" "$work/notice" || problem "NOTICE.txt does not say '$text'"
done
[ "$(grep -cE 'https?://[^ ]+' "$work/notice")" -ge 2 ] || problem "NOTICE.txt gives no address in each language"

[ "$failures" -eq 0 ] || exit 1
echo "$(echo "$shipped" | wc -l) files, each with its licences in the index; $(echo "$texts" |
    wc -l) texts; the notice lists $(wc -l <<<"$names") source files with their checksums"
