#!/bin/sh
# Builds the Debian package as Debian does, with dpkg-buildpackage, from a copy
# of the source tree that holds what a clone would (no build folders), and
# leaves the .deb files in OUTPUT. The compiler goes through ccache when it is
# there; the flags are dpkg-buildflags', so the copy's path stays the same
# from run to run and ccache can find its earlier results.
#
# usage: packaging/build-package.sh OUTPUT [dpkg-buildpackage options]
#   DEB_BUILD_OPTIONS=nocheck skips the tests that the build would run.
set -eu
cd "$(dirname "$0")/.."
output="$1"
shift
version="$(dpkg-parsechangelog -S Version)"
source="$output/calcod-${version%-*}"

mkdir -p "$output"
rm -rf "$source" "$output"/calcod*_* "$output/build.log"
mkdir "$source"
git ls-files -z --cached --others --exclude-standard |
    xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
    tar --null -T - -cf - | tar -xf - -C "$source"

if [ -d /usr/lib/ccache ]; then
    PATH="/usr/lib/ccache:$PATH"
    # debhelper gives the build a home of its own, and with it an empty cache.
    CCACHE_DIR="${CCACHE_DIR:-$(ccache -k cache_dir)}"
    export CCACHE_DIR
fi
(cd "$source" && dpkg-buildpackage -us -uc -b "$@") >"$output/build.log" 2>&1 ||
    { tail -n 60 "$output/build.log" >&2; echo "FAIL: dpkg-buildpackage, see $output/build.log" >&2; exit 1; }
ls "$output"/*.deb
