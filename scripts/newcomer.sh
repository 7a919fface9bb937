#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# A newcomer's first steps, on a fresh minimal Debian (debootstrap's minbase with git, made by
# mmdebstrap) holding a copy of this checkout:
#   scripts/newcomer.sh SUITE FOLDER COMMAND...
# runs `bash scripts/dev.sh COMMAND` in it for each COMMAND in turn (a COMMAND of several words,
# such as "release deb", gives dev.sh its arguments), as root, as the README's first lines do,
# and checks what each one must do: `run` builds and, without a display, says so; `deb`
# installs the package just built, not the stale one of a newer version planted beside it in
# build/; `release` writes .buildinfo files that give the checkout's commit time and a source
# archive that names its commit, as a release made outside would; the others succeed. The
# COMMAND "install FILE" is instead a user's install of a package, `apt-get install ./FILE` as
# docs/installing.md says: `tessane --version` must then work, and `apt-get remove tessane`
# remove it. What the commands leave in dist/ is copied to FOLDER/dist. SUITE is a codename or
# one of Debian's names for a release (stable, oldstable).
# The system is made in FOLDER (a build tree) from a base cached in
# $XDG_CACHE_HOME/tessane/chroots/ (made again after a week), with the downloaded packages
# cached beside it, and it is unmounted and removed on exit, whatever happens. Needs root
# (through sudo otherwise) and Debian's mirror.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=scripts/progress.sh
source scripts/progress.sh
# shellcheck source=scripts/debian.sh
source scripts/debian.sh
suite=$1
folder=$2
shift 2

cache=${XDG_CACHE_HOME:-$HOME/.cache}/tessane/chroots
base=$cache/$suite.tar
archives=$cache/$suite-archives
mkdir -p "$cache" "$archives" "$folder"
folder=$(realpath "$folder")
root=$folder/root

# One run at a time uses a suite's cache (apt locks the downloaded packages' folder); another
# waits for it.
exec 9>"$cache/$suite.lock"
if ! flock -n 9; then
    until flock -w 15 9; do
        echo "  waiting for another run to finish with the cached Debian $suite"
    done
fi

debian_base "$base" "$suite" "$folder/mmdebstrap.log" \
    "a minimal Debian $suite with git (mmdebstrap, about a minute)" git ca-certificates

trap 'leave_system "$root"' EXIT
trap 'exit 130' INT TERM HUP
[ ! -e "$root" ] || leave_system "$root"
enter_system "$root" "$base"
as_root mount --rbind /sys "$root/sys"
as_root mount --make-rslave "$root/sys"
as_root mount --bind "$archives" "$root/var/cache/apt/archives"

# The checkout as a clone has it: what git tracks and what it would add, without the build
# trees; from an unpacked source archive, all but those. Only a .git here makes this folder a
# checkout: an unpacked source archive may lie inside another (the release unpacks one into its
# build tree).
source_files() {
    if [ -e .git ]; then
        git ls-files -z --cached --others --exclude-standard |
            while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done
    else
        find . -mindepth 1 \( -path ./build -o -path './build-*' -o -path ./dist -o -path ./tmp \) -prune -o \
            \( -type f -o -type l \) -printf '%P\0'
    fi
}
as_root mkdir "$root/root/tessane"
source_files | tar -c --null -T - -f - | as_root tar -x -C "$root/root/tessane" -f -

# The command as a newcomer's shell has it: root's home, no display, no locale set.
inside() {
    as_root chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        bash -c 'cd /root/tessane && "$@"' bash "$@"
}

# dev.sh's own lines as they come (its stages and its progress lines, and the results and
# progress lines of a newcomer check run inside), the build's as a count.
# shellcheck disable=SC2034,SC2317 # called by progress_report, for which it sets its figures
progress_inside() {
    case $1 in
    '==> '* | 'Installing '[0-9]* | 'All '[0-9]* | '  packages'* | '  reading the package lists'* | \
        '  each of them is installed already' | 'Building Qt '* | '  Qt: '* | '  cpack: '* | \
        '  ok '* | 'FAIL '* | '  '*': '*' ('[0-9]*' '[%s]')')
        printf '%s\n' "$1" ;;
    esac
    # A new stage: the last one's count is not repeated through it.
    [[ $1 != '==> '* ]] || phase=''
    progress_ninja "$1"
    if [[ $1 =~ ^\ *([0-9]+)/([0-9]+)\ Test\  ]]; then
        phase=testing reached=${BASH_REMATCH[1]} total=${BASH_REMATCH[2]}
    fi
}

# A clone of its own, as the README's newcomer has: this checkout's commit, so that a release
# made in the system is the one made here (the release scripts take the commit's id and time),
# with the files as they are here, what is not committed yet committed on top at the same time.
# From an unpacked source archive, which carries the time in a file, a commit of its files.
commit_uncommitted='git add -A && { git diff --cached --quiet ||
    git -c user.name=Tessane -c user.email=developers@tessane.example \
        commit -qm "the files as they are"; }'
if [ -e .git ]; then
    epoch=$(git log -1 --format=%ct)
    head=$(git rev-parse HEAD)
    rm -rf "$folder/clone"
    git clone -q --no-checkout "file://$PWD" "$folder/clone"
    as_root cp -r "$folder/clone/.git" "$root/root/tessane/.git"
    rm -rf "$folder/clone"
    inside env GIT_AUTHOR_DATE="$epoch +0000" GIT_COMMITTER_DATE="$epoch +0000" \
        bash -c "git reset -q && $commit_uncommitted"
else
    epoch=$(cat packaging/source-date-epoch)
    head=''
    inside bash -c "git init -q && $commit_uncommitted"
fi

# A user's install of the package FILE, its first start, and its removal.
install_package() {
    local file=$1 name
    name=${file##*/}
    as_root cp "$file" "$root/root/$name"
    inside env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        "/root/$name" || return
    # shellcheck disable=SC2016 # dpkg-query's own field, not the shell's
    echo "installed: tessane $(inside dpkg-query -W -f='${Version}' tessane)"
    inside tessane --version || return
    inside env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q tessane || return
    if inside test -e /usr/bin/tessane; then
        echo "/usr/bin/tessane is still there after apt-get remove"
        return 1
    fi
    as_root rm "$root/root/$name"
}

failed=0
for command in "$@"; do
    case $command in
    'install '*) what="apt-get install ./${command##*/}" log=$folder/install.log ;;
    *) what="bash scripts/dev.sh $command" log=$folder/${command// /-}.log ;;
    esac
    echo "  $suite: $what"
    if [ "$command" = deb ]; then
        # A stale package of another version, as a build of another checkout left it, lies
        # beside the one this build makes.
        inside bash -c 'mkdir -p build/stale/DEBIAN &&
            printf "%s\n" "Package: tessane" "Version: 9.99" "Architecture: all" \
                "Maintainer: nobody <nobody@tessane.example>" "Description: a stale build" \
                >build/stale/DEBIAN/control &&
            dpkg-deb -b build/stale build/tessane_9.99_all.deb >/dev/null && rm -r build/stale'
    fi
    start=$SECONDS
    : >"$log"
    if [[ $command == 'install '* ]]; then
        install_package "${command#install }" >"$log" 2>&1 && status=0 || status=$?
    else
        # shellcheck disable=SC2086 # the command's words
        inside bash scripts/dev.sh $command 2>&1 |
            progress_report "$command" "$log" progress_inside && status=0 || status=$?
    fi
    problems=()
    case $command in
    run)
        # Without a display the program says so, as its sentence has it (the build's facts
        # tool, tests/facts.sh), and exits 1.
        said=$(inside env LANG=C.UTF-8 build/tests/facts sentence no_display 2>&1) ||
            problems+=("the facts tool did not run: $said")
        while IFS= read -r line; do
            grep -qxF -- "$line" "$log" ||
                problems+=("it did not say that no display could be opened: $line")
        done <<<"$said"
        [ "$status" -eq 1 ] || problems+=("exit status $status, expected 1")
        ;;
    deb)
        [ "$status" -eq 0 ] || problems+=("exit status $status")
        version=$(dpkg-parsechangelog -l "$root/root/tessane/debian/changelog" -S Version)
        # shellcheck disable=SC2016 # dpkg-query's own field, not the shell's
        installed=$(inside dpkg-query -W -f='${Version}' tessane 2>&1 || true)
        [ "$installed" = "$version" ] ||
            problems+=("the installed package is version '$installed', not the one built, '$version'")
        inside tessane --version >"$folder/version" 2>&1 ||
            problems+=("tessane --version failed: $(cat "$folder/version")")
        ;;
    'install '*)
        [ "$status" -eq 0 ] || problems+=("exit status $status")
        grep -q '^Tessane [0-9]' "$log" || problems+=("tessane --version did not say its version")
        ;;
    release*)
        [ "$status" -eq 0 ] || problems+=("exit status $status")
        # The Windows files' carry the commit's time; dpkg-buildpackage's, in the environment it
        # names, that of debian/changelog's newest entry, which it builds the package with.
        changelog_epoch=$(dpkg-parsechangelog -l "$root/root/tessane/debian/changelog" -S Timestamp)
        for info in "$root"/root/tessane/dist/*.buildinfo; do
            grep -qxE "Source-Date-Epoch: $epoch| SOURCE_DATE_EPOCH=\"$changelog_epoch\"" "$info" ||
                problems+=("${info##*/} lacks the commit time, $epoch, or the changelog's, $changelog_epoch")
        done
        # The source archive names its commit: this checkout's, when all here is committed.
        if [ -n "$head" ] && [ -z "$(git status --porcelain)" ]; then
            for archive in "$root"/root/tessane/dist/tessane-*.tar.gz; do
                [ -e "$archive" ] || continue
                id=$(gzip -dc "$archive" | git get-tar-commit-id || true)
                [ "$id" = "$head" ] || problems+=("${archive##*/} is of commit '$id', not $head")
            done
        fi
        ;;
    *)
        [ "$status" -eq 0 ] || problems+=("exit status $status")
        ;;
    esac
    if [ ${#problems[@]} -eq 0 ]; then
        echo "  ok $suite: ${what#bash scripts/dev.sh } ($((SECONDS - start)) s)"
    else
        failed=1
        tail -n 60 "$log"
        echo "FAIL $suite: ${what#bash scripts/dev.sh }: $(printf '%s; ' "${problems[@]}")"
        break
    fi
done
if [ "$failed" -eq 0 ] && [ -d "$root/root/tessane/dist" ]; then
    rm -rf "$folder/dist"
    as_root cp -r "$root/root/tessane/dist" "$folder/dist"
    as_root chown -R "$(id -u):$(id -g)" "$folder/dist"
fi
exit "$failed"
