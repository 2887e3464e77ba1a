#!/bin/sh
# Builds the Debian package as Debian does, with dpkg-buildpackage, from a copy
# of the source tree that holds what a clone would (no build folders), and
# leaves the source package (.dsc) and the .deb files in OUTPUT. The compiler goes through ccache when it is
# there; the flags are dpkg-buildflags', so the copy's path stays the same
# from run to run and ccache can find its earlier results.
#
# usage: packaging/build-package.sh OUTPUT [dpkg-buildpackage options]
#   DEB_BUILD_OPTIONS=nocheck skips the tests that the build would run.
#
# From a tree that is not a git clone (a source tarball, git archive) it copies
# everything but the build folders that .gitignore names.
set -eu
cd "$(dirname "$0")/.."
fail() { echo "FAIL: $*" >&2; exit 1; }
[ $# -ge 1 ] || fail "usage: packaging/build-package.sh OUTPUT [dpkg-buildpackage options]"
output="$1"
shift
for command in dpkg-parsechangelog dpkg-buildpackage tar; do
    command -v "$command" >/dev/null 2>&1 || fail "$command is not installed (tools/ensure-packages.sh dpkg-dev)"
done
version="$(dpkg-parsechangelog -S Version)" || fail "cannot read the version from debian/changelog"
source="$output/calcod-${version%-*}"

mkdir -p "$output"
rm -rf "$source" "$output"/calcod*_* "$output/build.log"
mkdir "$source"
# Each step on its own: in a pipeline, set -e would not see the first
# command fail and the copy would come out empty.
list="$output/files.list"
if [ -e .git ]; then
    command -v git >/dev/null 2>&1 || fail "this tree is a git clone but git is not installed (tools/ensure-packages.sh git)"
    git ls-files -z --cached --others --exclude-standard >"$list.all" || fail "git ls-files could not list the tree"
    # Files deleted but not yet committed are listed too.
    xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh <"$list.all" >"$list" ||
        fail "could not check the listed files"
    rm -f "$list.all"
else
    find . -mindepth 1 \( -path ./build -o -path './build-*' -o -path ./.git -o -path "./${output#./}" \) -prune \
        -o \( -type f -o -type l \) -print0 >"$list" || fail "could not list the tree"
fi
tar --null -T "$list" -cf "$output/files.tar" || fail "could not copy the tree"
tar -xf "$output/files.tar" -C "$source" || fail "could not unpack the copy in $source"
rm -f "$list" "$output/files.tar"
[ -f "$source/debian/changelog" ] || fail "the copy in $source has no debian/changelog"

if [ -d /usr/lib/ccache ]; then
    PATH="/usr/lib/ccache:$PATH"
    # debhelper gives the build a home of its own, and with it an empty cache.
    CCACHE_DIR="${CCACHE_DIR:-$(ccache -k cache_dir)}"
    export CCACHE_DIR
fi
# The upstream tarball of the source package: the copy without debian/, the
# same bytes from the same tree.
stamp="$(dpkg-parsechangelog -S Timestamp)"
tar --sort=name --mtime="@$stamp" --owner=0 --group=0 --numeric-owner --exclude="${source##*/}/debian" \
    -C "$output" -cf "$output/calcod_${version%-*}.orig.tar" "${source##*/}" || fail "could not make the upstream tarball"
xz -9 -T1 -f "$output/calcod_${version%-*}.orig.tar" || fail "could not compress the upstream tarball"

(cd "$source" && dpkg-buildpackage -us -uc "$@") >"$output/build.log" 2>&1 ||
    { tail -n 60 "$output/build.log" >&2; echo "FAIL: dpkg-buildpackage, see $output/build.log" >&2; exit 1; }
ls "$output"/*.deb
