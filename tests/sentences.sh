# shellcheck shell=bash
# sentence KEY LANGUAGE [WHAT]: the reference sentence KEY of tests/sentences.tsv in LANGUAGE,
# with WHAT for its %1.
sentence() {
    local text
    text=$(awk -F '\t' -v key="$1" -v language="$2" '
        /^#/ { next }
        $1 == "key" { for (i = 2; i <= NF; i++) if ($i == language) column = i; next }
        $1 == key && column { print $column; found = 1 }
        END { exit !found }' "$(dirname "${BASH_SOURCE[0]}")/sentences.tsv") ||
        { echo "no sentence '$1' in '$2'" >&2; return 1; }
    printf '%s' "${text//%1/${3-}}"
}
