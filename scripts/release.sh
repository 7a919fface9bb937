#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tessane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The release files, the same bytes from any build of the same source: the Debian package, the
# Windows zip and installer, the zip of the site for the browser, the source archive, the source
# packages of what the Windows files and the site ship, and their checksums.
#
#   bash scripts/release.sh              dist/: the packages, the source archive, the source
#                                        packages of what the Windows files and the site ship,
#                                        SHA256SUMS
#   bash scripts/release.sh deb          dist/: the Debian package alone, built on this Debian
#   bash scripts/release.sh check        the release, then the release again from its source
#                                        archive in another folder, with another Qt for Windows
#                                        cache, time zone, umask, locale, home and core count;
#                                        the files are compared (diffoscope shows differences)
#   bash scripts/release.sh archive DIR  only the source archive of the commit checked out, into
#                                        DIR
#   bash scripts/release.sh twice deb|windows|web WORK
#                                        the packages built twice from copies of this tree in two
#                                        folders under WORK, with different settings, and
#                                        compared (used by the tests, with Qt cached; the second
#                                        Windows or web build takes a copy of it in another
#                                        folder; the Debian package through reprotest)
#   bash scripts/release.sh packages deb|windows|web FOLDER
#                                        the packages of one kind from this tree into
#                                        FOLDER/packages
#
# From a git checkout the packages are built from the source archive of the commit checked out
# (so uncommitted changes are not in them); from an unpacked source archive, from its files.
# The release's Debian package is built by `deb` in a fresh minimal system of the oldest Debian
# Tessane supports, the Windows files on this machine, which must run Debian's stable release;
# the Debian source packages of what the Windows files ship (Qt's among them) go beside them.
# Called by scripts/dev.sh, which installs the packages first and names them in
# TESSANE_BUILD_PACKAGES for the lists of what each part of the release was built with.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
top=$PWD

# The commit's time stands for the build time in every file that records one. The source archive
# carries it in this file, filled in by git archive (export-subst in .gitattributes).
epoch_file=packaging/source-date-epoch
source_date_epoch() {
    local src=$1 epoch
    epoch=$(cat "$src/$epoch_file")
    if [[ $epoch =~ ^[0-9]+$ ]]; then
        echo "$epoch"
    elif [ -e "$src/.git" ]; then
        git -C "$src" log -1 --format=%ct
    else
        echo "$src is neither a git checkout nor an unpacked source archive" >&2
        return 1
    fi
}

# The names of the release files, from the project's own CMake files: sets version (of the
# Windows files and the source archive) and archive_name (of the source archive, without
# .tar.gz).
release_names() {
    local src=$1 probe=$2
    cmake -S "$src" -B "$probe" -G Ninja -DBUILD_TESTING=OFF -DTESSANE_BUILD_BENCHMARKS=OFF \
        >"$probe.log" 2>&1 || { cat "$probe.log" >&2; return 1; }
    version=$(sed -n 's/^version=//p' "$probe/release-names.txt")
    archive_name=$(sed -n 's/^archive=//p' "$probe/release-names.txt")
    rm -rf "$probe" "$probe.log"
}

# Runs a step with its output in LOG, shown if it fails, and stops there. In the background so
# that `set -e` still stops the step at its first failing command (a command whose status is
# tested, as in `( … ) || …`, runs on past its failures).
logged() {
    local log=$1
    shift
    "$@" >"$log" 2>&1 &
    if ! wait $!; then
        cat "$log"
        echo "Failed: $*; its output is above and in $log" >&2
        exit 1
    fi
}

# The source archive of the commit checked out, in DIST, named after the version of that
# commit's own sources (an uncommitted version change is not in it), as its CMake files name it
# (the Windows files' notice names it too): sets archive, archive_name and version.
source_archive() {
    local dist=$1 work=$2
    mkdir -p "$work/head"
    git archive --format=tar HEAD | tar -C "$work/head" -xf -
    release_names "$work/head" "$work/probe"
    [ -n "$version" ] || { echo "The last commit's CMake files give no version" >&2; return 1; }
    [ -n "$archive_name" ] ||
        { echo "The last commit's CMake files give no name for the source archive" >&2; return 1; }
    rm -rf "$work/head"
    archive=$archive_name.tar.gz
    # Modes rw-r--r-- and rwxr-xr-x whatever the user's git settings; gzip without a name or time.
    git -c tar.umask=0022 archive --format=tar --prefix="$archive_name/" HEAD |
        gzip -9n >"$dist/$archive"
}

# The Windows files ship the Qt of the Debian that builds them (scripts/windows.sh builds it
# from that Debian's source): the release is made on Debian's stable release, whose Qt is the
# one the Windows files are to have, or not at all. Debian's mirror says which release that is.
stable_debian() {
    local mirror=${TESSANE_DEBIAN_MIRROR:-http://deb.debian.org/debian} release own stable number
    release=$(mktemp)
    if ! /usr/lib/apt/apt-helper download-file "$mirror/dists/stable/Release" "$release" \
        >"$release.log" 2>&1; then
        cat "$release.log" >&2
        rm -f "$release" "$release.log"
        echo "Debian's mirror did not say which release is stable ($mirror/dists/stable/Release)" >&2
        return 1
    fi
    stable=$(sed -n 's/^Codename: //p' "$release")
    number=$(sed -n 's/^Version: \([0-9]*\).*/\1/p' "$release")
    rm -f "$release" "$release.log"
    # shellcheck disable=SC1091 # the machine's own
    own=$(. /etc/os-release && echo "$VERSION_CODENAME")
    if [ "$own" != "$stable" ]; then
        echo "No release is made here: the Windows files would ship this machine's Qt," \
            "$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || echo none)," \
            "that of Debian $own, while a release ships that of Debian's stable release," \
            "Debian $number ($stable). Make the release on Debian $number, as" \
            "docs/releasing.md says." >&2
        return 1
    fi
}

# What the Windows files named after OUT were built with, for anyone to set up the same: the
# Debian release and the installed versions of the packages the build uses and of all they
# depend on, as in the .buildinfo that dpkg-buildpackage writes for the Debian package.
build_info() {
    local out=$1 names f
    shift
    # shellcheck disable=SC2086 # a list of names
    names=$(apt-cache depends --recurse --installed --no-recommends --no-suggests \
        --no-conflicts --no-breaks --no-replaces --no-enhances $TESSANE_BUILD_PACKAGES |
        grep -v '^ ' | LC_ALL=C sort -u)
    {
        echo "Source: tessane"
        echo "Version: $version"
        echo "Source-Date-Epoch: $SOURCE_DATE_EPOCH"
        # shellcheck disable=SC1091,SC2153 # the machine's own
        echo "Build-Origin: $(. /etc/os-release && echo "$NAME")"
        # shellcheck disable=SC1091
        echo "Build-Distribution: $(. /etc/os-release && echo "$VERSION_CODENAME")"
        echo "Build-Distribution-Version: $(cat /etc/debian_version)"
        echo "Build-Architecture: $(dpkg --print-architecture)"
        echo "Checksums-Sha256:"
        for f in "$@"; do
            echo " $(sha256sum <"$f" | cut -d' ' -f1) $(stat -c %s "$f") ${f##*/}"
        done
        echo "Installed-Build-Depends:"
        dpkg-query -W -f='${db:Status-Status} ${Package} ${binary:Package} ${Version}\n' |
            awk -v names="$names" '
                BEGIN { n = split(names, a, "\n"); for (i = 1; i <= n; i++) want[a[i]] = 1 }
                $1 == "installed" && want[$2] { print " " $3 " (= " $4 ")" }' |
            LC_ALL=C sort | sed '$!s/$/,/'
    } >"$out"
}

# The Debian package by Debian's own tools, from the sources in SRC, in WORK: with
# TESSANE_SOURCE_ARCHIVE, Tessane's Debian source package as well (the archive is its .orig),
# and the .buildinfo that dpkg-buildpackage writes; otherwise the binary package alone, from a
# copy of SRC. Both build the package as `dpkg-source -x` and `dpkg-buildpackage -b` of the
# source package do, anywhere: with the time of debian/changelog's newest entry, which
# dpkg-buildpackage takes where SOURCE_DATE_EPOCH is not set (and records in the .buildinfo).
debian_build() {
    local src=$1 work=$2 name upstream tree
    name=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Source)
    upstream=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
    upstream=${upstream%-*}
    rm -rf "$work"
    mkdir -p "$work"
    tree=$work/$name-$upstream
    if [ -n "${TESSANE_SOURCE_ARCHIVE:-}" ]; then
        cp "$TESSANE_SOURCE_ARCHIVE" "$work/${name}_$upstream.orig.tar.gz"
        mkdir "$tree"
        tar -C "$tree" --strip-components=1 -xzf "$TESSANE_SOURCE_ARCHIVE"
        (cd "$tree" && env -u SOURCE_DATE_EPOCH dpkg-buildpackage -us -uc)
    else
        copy_sources "$src" "$tree"
        (cd "$tree" && env -u SOURCE_DATE_EPOCH dpkg-buildpackage -b -us -uc)
    fi
}

# The packages of one kind (deb, windows or web) from the sources in SRC, built in new trees in
# WORK (the site in SRC/build-web, where scripts/web.sh builds it) and copied to WORK/packages:
# the Debian package (with its source package and .buildinfo where the source archive is given),
# the Windows zip and installer, or the site's zip. SOURCE_DATE_EPOCH is set by the caller.
build_packages() {
    local kind=$1 src=$2 work=$3
    : "${SOURCE_DATE_EPOCH:?}"
    export SOURCE_DATE_EPOCH
    rm -rf "$work/debian" "$work/windows" "$work/packages"
    mkdir -p "$work/packages"
    if [ "$kind" = deb ]; then
        debian_build "$src" "$work/debian"
        cp "$work/debian"/*.deb "$work/packages/"
        if [ -n "${TESSANE_SOURCE_ARCHIVE:-}" ]; then
            cp "$work/debian"/*.dsc "$work/debian"/*.orig.tar.* "$work/debian"/*.debian.tar.* \
                "$work/debian"/*.buildinfo "$work/packages/"
        fi
    fi
    if [ "$kind" = web ]; then
        # The notice names the source archive (TESSANE_SOURCE_ARCHIVE) with its checksum.
        bash "$src/scripts/web.sh" zip
        cp "$src/build-web"/*-web.zip "$work/packages/"
    fi
    if [ "$kind" = windows ]; then
        # The notice names the source archive with its checksum.
        bash "$src/scripts/windows.sh" build "$work/windows" -DBUILD_TESTING=OFF \
            ${TESSANE_SOURCE_ARCHIVE:+"-DTESSANE_SOURCE_ARCHIVE=$TESSANE_SOURCE_ARCHIVE"}
        cp "$work/windows"/*-win64.zip "$work/windows"/*-win64-setup.exe "$work/packages/"
    fi
}

# The files two builds made, compared; diffoscope's report for each that differs.
compare() {
    local a=$1 b=$2 status=0 f name
    shift 2
    for name in "$@"; do
        f=$a/$name
        if cmp -s "$f" "$b/$name"; then
            echo "same: $name"
        else
            status=1
            echo "DIFFERENT: $name"
            if command -v diffoscope >/dev/null; then
                diffoscope --no-progress --text - "$f" "$b/$name" | head -n 400 || true
            fi
        fi
    done
    return "$status"
}

# Only the files git knows or would know, without the build trees.
copy_sources() {
    local src=$1 dest=$2
    mkdir -p "$dest"
    # Only a .git there makes it a checkout: an unpacked source archive may lie inside another.
    if [ -e "$src/.git" ]; then
        # Files deleted but not yet committed are listed and left out.
        (cd "$src" && git ls-files -z --cached --others --exclude-standard |
            tar --null -T - --ignore-failed-read -cf - 2>/dev/null) | tar -C "$dest" -xf -
    else
        tar -C "$src" --exclude=./build --exclude='./build-*' --exclude=./dist -cf - . |
            tar -C "$dest" -xf -
    fi
}

# The Debian package is built on the oldest Debian Tessane supports, in a fresh minimal system:
# a package built on Debian 13 depends on its libraries' new names (libqt6core6t64 and the
# like), which Debian 12 does not have, while Debian 13's libraries still provide the names that
# one built on Debian 12 depends on, so the one package installs on both.
oldest_debian=oldstable
debian_package() {
    local src=$1 work=$2 dist=$3 system
    system=$work/$oldest_debian
    echo "The Debian package, in a fresh minimal Debian $oldest_debian:"
    bash "$src/scripts/newcomer.sh" "$oldest_debian" "$system" "release deb"
    cp "$system"/dist/*.deb "$system"/dist/*.buildinfo "$system"/dist/*.dsc \
        "$system"/dist/*.orig.tar.* "$system"/dist/*.debian.tar.* "$dist/"
    # On this Debian too its dependencies are there (apt only works it out: nothing is
    # installed).
    apt-get install -s --no-install-recommends "$dist"/*.deb >"$work/install.log" 2>&1 || {
        cat "$work/install.log"
        echo "The Debian package would not install on this Debian; apt-get's output is above." >&2
        return 1
    }
}

# The release (KIND all) or its Debian package alone, built on this Debian (KIND deb).
release() {
    local kind=$1 dist=$top/dist work=$top/build-release epoch src
    [ -n "${TESSANE_BUILD_PACKAGES:-}" ] || {
        echo "TESSANE_BUILD_PACKAGES does not name the packages of the build (dev.sh does)" >&2
        return 1
    }
    [ "$kind" = deb ] || stable_debian
    rm -rf "$work" "$dist"
    mkdir -p "$work" "$dist"
    epoch=$(source_date_epoch "$top")
    if [ -d .git ] || [ -f .git ]; then
        if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
            echo "Note: the release is built from the last commit; uncommitted changes are not in it."
        fi
        source_archive "$work" "$work"
        export TESSANE_SOURCE_ARCHIVE=$work/$archive
        tar -C "$work" -xzf "$work/$archive"
        [ "$kind" = deb ] || cp "$work/$archive" "$dist/"
        src=$work/$archive_name
    else
        # An unpacked source archive: the archive itself, for the notices and the Debian source
        # package, is named by the caller.
        : "${TESSANE_SOURCE_ARCHIVE:?names no source archive that these sources are from}"
        release_names "$top" "$work/probe"
        src=$top
    fi
    if [ "$kind" = deb ]; then
        SOURCE_DATE_EPOCH=$epoch build_packages deb "$src" "$work"
        cp "$work/packages"/* "$dist/"
    else
        SOURCE_DATE_EPOCH=$epoch build_packages windows "$src" "$work"
        cp "$work/packages"/* "$dist/"
        SOURCE_DATE_EPOCH=$epoch build_info "$dist/Tessane-$version-win64.buildinfo" \
            "$dist"/*-win64.zip "$dist"/*-win64-setup.exe
        echo "The Debian source packages of what the Windows files ship (their notice names them):"
        bash "$src/scripts/windows.sh" sources "$work/windows" "$dist"
        SOURCE_DATE_EPOCH=$epoch build_packages web "$src" "$work"
        cp "$work/packages"/* "$dist/"
        echo "The Debian source packages of what the site holds (its notice names them):"
        bash "$src/scripts/web.sh" sources
        cp "$src/build-web/sources"/* "$dist/"
        debian_package "$src" "$work" "$dist"
        bash "$src/packaging/piuparts.sh" "$(echo "$dist"/tessane_*.deb)" "$work/piuparts"
    fi
    # In the same order in every locale.
    (cd "$dist" && LC_ALL=C && sha256sum -- * >SHA256SUMS.new && mv SHA256SUMS.new SHA256SUMS)
    rm -rf "$work"
    echo
    echo "dist/ (SOURCE_DATE_EPOCH=$epoch):"
    (cd "$dist" && ls -l && cat SHA256SUMS)
}

# The cached Qt that `scripts/SCRIPT qt` finds (or builds) copied into WORK/cache-2/tessane/, the
# second build's cache; PREFIX is the last folder of Qt's prefix, ROOT/opt/PREFIX, the script's
# last line (for the site, a path in the Debian 13 system the build runs in), WHAT names it.
copy_cached_qt() {
    local script=$1 prefix=$2 what=$3 work=$4 qt_root
    bash "$top/scripts/$script" qt | tee "$work/qt.log" || {
        echo "No $what to copy: scripts/$script qt failed" >&2
        exit 1
    }
    qt_root=$(tail -n 1 "$work/qt.log")
    qt_root=${qt_root%/opt/"$prefix"}
    [ -f "$qt_root/opt/$prefix/.complete" ] || {
        echo "scripts/$script qt made no $what to copy: $qt_root" >&2
        exit 1
    }
    mkdir -p "$work/cache-2/tessane"
    cp -a "$qt_root" "$work/cache-2/tessane/"
}

# The second build's locale: Japanese where the machine has it; elsewhere plain C, which still
# differs from the first build's C.UTF-8 (a locale that is not there only makes perl warn).
other_locale() {
    if locale -a 2>/dev/null | grep -ix 'ja_JP\.utf-\?8' >/dev/null; then echo ja_JP.UTF-8; else echo C; fi
}

case "${1:-}" in
"")
    release all
    ;;
deb)
    release deb
    ;;
check)
    release all
    # The second build: from the source archive alone, in a folder of another name and depth,
    # with an empty cache of its own (so Qt for Windows is built a second time) and other
    # settings; half the cores.
    other=$top/build-release-check/deeper/other-name
    rm -rf "$top/build-release-check"
    mkdir -p "$other/home" "$other/cache"
    tar -C "$other" -xzf dist/tessane-*.tar.gz
    src=$(echo "$other"/tessane-*/)
    cores=$(($(nproc) > 1 ? $(nproc) / 2 : 1))
    (umask 002 && env -u LC_ALL TESSANE_SOURCE_ARCHIVE="$(echo "$top"/dist/tessane-*.tar.gz)" TZ=Asia/Tokyo LANG="$(other_locale)" LANGUAGE=ja HOME="$other/home" \
        XDG_CACHE_HOME="$other/cache" taskset -c "0-$((cores - 1))" bash "$src/scripts/release.sh")
    # The second has no source archive of its own: the packages are compared, and then checked
    # against the first release's checksums as the README tells users to. Its Debian source
    # package is made from a commit of the unpacked archive, not from the release's: that and its
    # .buildinfo are not the release's (the .deb is).
    mapfile -t names < <(cd "$src/dist" && find . -maxdepth 1 -type f ! -name SHA256SUMS \
        ! -name 'tessane_*.dsc' ! -name 'tessane_*.orig.tar.*' ! -name 'tessane_*.debian.tar.*' \
        ! -name 'tessane_*.buildinfo' -printf '%f\n')
    compare dist "$src/dist" "${names[@]}" && status=0 || status=$?
    (cd "$src/dist" && awk -v names="${names[*]}" '
        BEGIN { n = split(names, a, " "); for (i = 1; i <= n; i++) want[a[i]] = 1 }
        want[$2]' "$top/dist/SHA256SUMS" | sha256sum -c -) || status=1
    [ "$status" -eq 0 ] && rm -rf "$top/build-release-check" &&
        echo "The release from the source archive is the same, byte for byte."
    exit "$status"
    ;;
archive)
    dist=$(mkdir -p "${2:?a folder}" && cd "$2" && pwd)
    rm -rf "$top/build-release-archive"
    source_archive "$dist" "$top/build-release-archive"
    rm -rf "$top/build-release-archive"
    echo "$dist/$archive"
    ;;
packages)
    # The packages of one kind from this tree, into FOLDER/packages (reprotest's build command).
    build_packages "${2:?deb, windows or web}" "$top" "$(mkdir -p "${3:?a folder}" && cd "$3" && pwd)"
    ;;
twice)
    kind=${2:?deb, windows or web}
    work=${3:?a work folder}
    rm -rf "$work"
    SOURCE_DATE_EPOCH=$(source_date_epoch "$top")
    export SOURCE_DATE_EPOCH
    if [ "$kind" = deb ]; then
        # reprotest builds the Debian package from two copies of the sources and varies, for the
        # second, the folder, the time zone, the locale, the umask, the home, the clock
        # (faketime), the kernel's version, the number of cores and more; it shows diffoscope's
        # report where the two differ. Not the user (that needs a second account), the host
        # name (a namespace of root's) nor the order of files in a folder (disorderfs needs
        # FUSE). Its copies stay in WORK.
        copy_sources "$top" "$work/src"
        (cd "$work" && TMPDIR=$work reprotest --vary=-user_group,-domain_host,-fileordering \
            --store-dir="$work/compared" -c "bash scripts/release.sh packages deb build-release" \
            src 'build-release/packages/*.deb')
        rm -rf "$work"
        exit 0
    fi
    copy_sources "$top" "$work/one/src"
    copy_sources "$top" "$work/2/a-longer-name/src"
    # The notices name the source archive of the commit: without one (no commit, or none that
    # CMake can read), the Windows and web builds say that they lack it.
    if [ -z "${TESSANE_SOURCE_ARCHIVE:-}" ]; then
        mkdir -p "$work/archive"
        if (source_archive "$work/archive" "$work/archive") >"$work/archive.log" 2>&1; then
            TESSANE_SOURCE_ARCHIVE=$(echo "$work"/archive/*.tar.gz)
            export TESSANE_SOURCE_ARCHIVE
        else
            echo "No source archive of the last commit for the notice:" >&2
            cat "$work/archive.log" >&2
            rm -rf "$work/archive"
        fi
    fi
    first() {
        umask 022
        TZ=UTC LC_ALL=C.UTF-8 build_packages "$kind" "$work/one/src" "$work/one"
    }
    logged "$work/one.log" first
    # A file's time in the second copy is not its time in the first.
    find "$work/2" -type f -exec touch -d @1 {} +
    # The second Windows or web build takes Qt from a copy of the cached one in another folder:
    # Qt's place must not show in what is built with it.
    cache_2=${XDG_CACHE_HOME:-$HOME/.cache}
    if [ "$kind" = web ]; then
        copy_cached_qt web.sh qt6-wasm "Qt for WebAssembly" "$work"
        # The Debian 13 system's base as it is (the system sees the cache, not this link); the
        # cached checksums and files of Debian's source packages copied, as the system reads
        # them from the cache.
        [ ! -e "$cache_2/tessane/chroots" ] ||
            ln -s "$cache_2/tessane/chroots" "$work/cache-2/tessane/chroots"
        [ ! -e "$cache_2/tessane/debian-sources" ] ||
            cp -a "$cache_2/tessane/debian-sources" "$work/cache-2/tessane/"
        cache_2=$work/cache-2
    fi
    if [ "$kind" = windows ]; then
        copy_cached_qt windows.sh qt6-windows "Qt for Windows" "$work"
        cache_2=$work/cache-2
    fi
    second() {
        umask 002
        unset LC_ALL
        TZ=Asia/Tokyo LANG="$(other_locale)" LANGUAGE=ja XDG_CACHE_HOME=$cache_2 \
            build_packages "$kind" "$work/2/a-longer-name/src" "$work/2"
    }
    logged "$work/2.log" second
    mapfile -t names < <(cd "$work/one/packages" && find . -maxdepth 1 -type f -printf '%f\n' | sort)
    [ ${#names[@]} -gt 0 ] || { echo "no packages were made"; exit 1; }
    compare "$work/one/packages" "$work/2/packages" "${names[@]}"
    rm -rf "$work"
    ;;
*)
    echo "usage: $0 [deb | check | archive DIR | twice deb|windows|web WORK |" \
        "packages deb|windows|web FOLDER]" >&2
    exit 2
    ;;
esac
