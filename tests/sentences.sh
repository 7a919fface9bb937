# shellcheck shell=bash
# sentence KEY LANGUAGE [WHAT]: the sentence KEY (see tests/sentences.cpp) as the program says it
# to a user whose language is LANGUAGE (en, ja, …), with WHAT for its %1, printed by the build's
# sentences tool, whose path is in TESSANE_SENTENCES. For Windows the tool runs under Wine
# (wine_run, tests/wine.sh), which takes Windows' display language from LANG.
sentence() {
    local text
    if [[ $TESSANE_SENTENCES == *.exe ]]; then
        local lang=C
        [ "$2" = ja ] && lang=ja_JP.UTF-8
        text=$(LANG=$lang wine_run "$TESSANE_SENTENCES" "$1" "${3-}" | tr -d '\r')
    else
        text=$(env -u LC_ALL -u LC_MESSAGES LANGUAGE="$2" LANG=C.UTF-8 "$TESSANE_SENTENCES" "$1" \
            "${3-}")
    fi || { echo "no sentence '$1' in '$2'" >&2; return 1; }
    printf '%s' "$text"
}
