#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The files of Qt's source built into each file of a Qt build, from its configure result alone
# (nothing is compiled):
#   qt-built-in.sh BUILD SOURCE OUT
# BUILD is a configured (not built) Qt build tree, SOURCE the source it was configured from;
# OUT/<file>.txt gets, for each DLL (and the static entry point, which programs link in), the
# paths in SOURCE of its sources, the headers they include (the compiler's own dependency
# output), the static libraries' sources linked into it and the files its resources embed, one
# a line, with its target's name on the first. A DLL it links to is not followed: that is a file
# of its own.
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd -P)
mkdir -p "$3"
out=$(cd "$3" && pwd)
cd "$build"

products=$(ninja -t targets all | sed -n 's/^\(\(bin\|plugins\/[^/]*\)\/[^/]*\.dll\|lib\/libQt6EntryPoint\.a\): .*/\1/p' |
    LC_ALL=C sort -u)
# A node's direct inputs: "|" marks the implicit ones (the static libraries a DLL links);
# "||" the order-only ones, which are only built before it.
inputs() { ninja -t query "$@" | awk '/^  input:/ { on = 1; next } /^  outputs:/ { on = 0 }
    on && $1 != "||" { print ($1 == "|" ? $2 : $1) }'; }
for product in $products; do
    name=${product##*/}
    objects=()
    pending=("$product")
    while [ ${#pending[@]} -gt 0 ]; do
        next=()
        while IFS= read -r input; do
            case $input in
            *.obj) objects+=("$input") ;;
            lib/*.a) next+=("$input") ;;
            esac
        done < <(inputs "${pending[@]}")
        pending=("${next[@]}")
    done
    target=$(sed -n 's|.*CMakeFiles/\([^/]*\)\.dir/.*|\1|p' <<<"${objects[0]}")
    work=$out/$name.work
    mkdir -p "$work"
    # Each object's own compile command, with the object replaced by its dependency list;
    # files that the build would generate first (moc's, the resources' sources) are listed by
    # name (-MG), and the generated sources' own inputs (the files rcc embeds) are added below.
    ninja -t commands -s "${objects[@]}" | awk -v work="$work" '
        { n++; gsub(/ -M[DTF]( [^ -][^ ]*)?/, "")
          sub(/ -o [^ ]+ /, " -o /dev/null -M -MG -MF " work "/" n ".d "); print }' \
        >"$work/commands"
    xargs -d '\n' -P "$(nproc)" -I{} sh -c '{} 2>/dev/null || true' <"$work/commands"
    sources=$(inputs "${objects[@]}" | grep -v '^/usr/' || true)
    {
        echo "$target"
        {
            cat "$work"/*.d 2>/dev/null | sed 's/\\$//; s/^[^:]*: //' | tr ' ' '\n'
            echo "$sources"
            # The generated sources' inputs (rcc's resources, moc's headers).
            # shellcheck disable=SC2046 # a list of paths
            inputs $(grep -v "^$source/" <<<"$sources" | grep -v '^$') 2>/dev/null || true
        } | grep -v '^$' | sed "\|^/|!s|^|$build/|" | xargs -d '\n' realpath -m -- |
            sed -n "s|^$source/||p" | LC_ALL=C sort -u
    } >"$out/$name.txt"
    rm -rf "$work"
done
