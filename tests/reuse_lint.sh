#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Every file of the sources states its licence and copyright, and each licence's text is in
# LICENSES/: `reuse lint`. In a git checkout the files are those git tracks or would add. In an
# unpacked source archive reuse would read every file under it, the build trees too, and it
# would take the ignore rules of a checkout the archive lies in: there a copy of the sources
# without the build trees is read, seen by git as no checkout.
#   reuse_lint.sh SOURCE_DIR WORK
set -euo pipefail
src=$1 work=$2
command -v reuse >/dev/null || { echo "SKIP: reuse is not installed"; exit 77; }
if [ -e "$src/.git" ] && command -v git >/dev/null; then
    exec reuse --root "$src" lint
fi
rm -rf "$work"
mkdir -p "$work/sources"
tar -C "$src" --exclude=./build --exclude='./build-*' --exclude=./dist --exclude=./tmp -cf - . |
    tar -C "$work/sources" -xf -
GIT_CEILING_DIRECTORIES=$work reuse --root "$work/sources" lint
