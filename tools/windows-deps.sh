#!/bin/sh
# Builds what the Windows build of the window needs from Debian's own source
# packages, with the project's MinGW-w64 toolchain: Qt (qtbase, as DLLs, so
# that a user can replace them as the LGPL asks), and libzip, expat and
# libxlsxwriter (static, so that the programs read and write workbooks as on
# Linux). The result goes to a cache folder outside the clone, named by the
# source versions and by this script and the toolchain file, and is reused by
# every later run on the machine; a folder is only ever renamed into place
# once whole. Prints the folder on standard output.
#
# usage: tools/windows-deps.sh
#   CALCOD_WINDOWS_CACHE   the cache's parent folder
#                          (default ${XDG_CACHE_HOME:-~/.cache}/calcod-windows)
#
# The machine's apt configuration is left alone: the source lists and apt's
# state live in a temporary folder. apt checks every file it downloads
# against the archive's signed indices.
set -eu
cd "$(dirname "$0")/.."
here="$(pwd)"
toolchain="$here/cmake/mingw-w64-x86_64.cmake"
packages="qt6-base libzip expat libxlsxwriter"

say() { echo "windows-deps: $*" >&2; }
die() { say "$*"; exit 1; }

cache_root="${CALCOD_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/calcod-windows}"
mkdir -p "$cache_root" || die "cannot make the cache folder $cache_root"

apt_dir="$(mktemp -d "${TMPDIR:-/tmp}/calcod-apt.XXXXXX")"
work=""
cleanup() { rm -rf "$apt_dir"; [ -z "$work" ] || rm -rf "$work"; }
trap cleanup EXIT
trap 'exit 130' INT TERM

mkdir -p "$apt_dir/state/lists/partial" "$apt_dir/cache/archives/partial"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
[ -f "$keyring" ] || die "no $keyring (package debian-archive-keyring): the sources could not be checked"
mirror="${CALCOD_DEBIAN_MIRROR:-http://deb.debian.org}"
for suite in "debian bookworm" "debian bookworm-updates" "debian-security bookworm-security"; do
    set -- $suite
    echo "deb-src [signed-by=$keyring] $mirror/$1 $2 main"
done >"$apt_dir/sources.list"
apt() {
    command="$1"
    shift
    "$command" -q -o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/dev/null \
        -o Dir::State="$apt_dir/state" -o Dir::Cache="$apt_dir/cache" \
        -o Dir::State::status=/var/lib/dpkg/status -o APT::Sandbox::User=root "$@"
}

say "reading Debian's source indices"
apt apt-get update >"$apt_dir/update.log" 2>&1 ||
    { cat "$apt_dir/update.log" >&2; die "cannot read the source indices from $mirror (see above)"; }
grep -q '^[WE]:' "$apt_dir/update.log" &&
    { cat "$apt_dir/update.log" >&2; die "the source indices from $mirror were not all read (see above)"; }

# The version apt would fetch, from the name of its .dsc file.
versions=""
for package in $packages; do
    dsc="$(apt apt-get source --print-uris "$package" 2>"$apt_dir/uris.err" | awk '$2 ~ /\.dsc$/ { print $2; exit }')" ||
        true
    [ -n "$dsc" ] || { cat "$apt_dir/uris.err" >&2; die "no source package $package in $mirror"; }
    version="${dsc#"${package}_"}"
    versions="$versions $package=${version%.dsc}"
done
# The translations come from the installed binary package: its version counts too.
translations=/usr/share/qt6/translations/qtbase_it.qm
[ -f "$translations" ] || die "no $translations (package qt6-translations-l10n)"
versions="$versions qt6-translations-l10n=$(dpkg-query -W -f='${Version}' qt6-translations-l10n)"
versions="$versions mingw=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)"
key="$( (echo "$versions"; cat "$0" "$toolchain") | sha256sum | cut -c1-16)"
target="$cache_root/$key"
if [ -f "$target/SOURCES.txt" ]; then
    say "reusing $target"
    echo "$target"
    exit 0
fi

say "building into $target:$versions"
work="$(mktemp -d "$cache_root/.building-$key.XXXXXX")"
prefix="$work/prefix"
mkdir -p "$work/src" "$prefix/licences"
(cd "$work/src" && apt apt-get source --download-only $packages >"$apt_dir/source.log" 2>&1) ||
    { cat "$apt_dir/source.log" >&2; die "cannot download the sources of $packages from $mirror (see above)"; }
for package in $packages; do
    # apt has checked the files against the signed indices; dpkg-source checks
    # them against the .dsc and applies Debian's patches.
    (cd "$work/src" && dpkg-source -x --no-copy "${package}"_*.dsc "$package" >"$work/unpack.log" 2>&1) ||
        { cat "$work/unpack.log" >&2; die "cannot unpack $package"; }
done

jobs="${CALCOD_WINDOWS_JOBS:-$(nproc)}"
configure() {
    name="$1"
    shift
    source="$work/src/$name"
    # expat's sources keep the library one folder down.
    [ -f "$source/CMakeLists.txt" ] || source="$source/$name"
    cmake -S "$source" -B "$work/build-$name" -G Ninja -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCALCOD_WINDOWS_DEPS="$prefix" \
        "$@" >"$work/configure-$name.log" 2>&1 ||
        { tail -40 "$work/configure-$name.log" >&2; die "cannot configure $name"; }
}
build() {
    name="$1"
    say "building $name"
    cmake --build "$work/build-$name" --parallel "$jobs" >"$work/build-$name.log" 2>&1 &&
        cmake --install "$work/build-$name" >>"$work/build-$name.log" 2>&1 ||
        { tail -40 "$work/build-$name.log" >&2; die "cannot build $name"; }
}

# Debian's security fixes test "#if XML_DTD == 1", as its autotools build
# defines it; the CMake build defines it empty.
sed -i 's/^#cmakedefine XML_DTD$/#cmakedefine XML_DTD 1/' "$work/src/expat/expat/expat_config.h.cmake"
configure expat -DBUILD_SHARED_LIBS=OFF -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF \
    -DEXPAT_BUILD_EXAMPLES=OFF -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_PKGCONFIG=ON
build expat
configure libzip -DBUILD_SHARED_LIBS=OFF -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF -DENABLE_MBEDTLS=OFF \
    -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF \
    -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_DOC=OFF
build libzip
configure libxlsxwriter -DBUILD_SHARED_LIBS=OFF -DUSE_SYSTEM_MINIZIP=OFF -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF
build libxlsxwriter

# Qt as DLLs, with the Windows platform plugin and its style; Debian's own Qt
# of the same version runs the tools (moc, rcc, uic) on this machine. Debian's
# source has no wintab, hence no tablet events; the platform plugin of 6.4
# needs OpenGL (loaded dynamically).
configure qt6-base -DBUILD_SHARED_LIBS=ON \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF -DFEATURE_opengl_desktop=OFF \
    -DFEATURE_testlib=ON -DFEATURE_printsupport=ON -DFEATURE_widgets=ON \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF
build qt6-base

mkdir -p "$prefix/translations"
cp "$translations" "$prefix/translations/"
# MinGW's run-time DLLs, which Qt's DLLs link.
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    found="$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")"
    [ -f "$found" ] || found="/usr/x86_64-w64-mingw32/lib/$dll"
    [ -f "$found" ] || die "no $dll from MinGW-w64"
    cp "$found" "$prefix/bin/"
done
# Each package's licence and Debian's copyright file, for the installer.
for package in $packages; do
    cp "$work/src/$package/debian/copyright" "$prefix/licences/$package.copyright"
done
cp "$work/src/qt6-base/LICENSES/LGPL-3.0-only.txt" "$work/src/qt6-base/LICENSES/GPL-3.0-only.txt" \
    "$prefix/licences/" 2>/dev/null || cp "$work/src/qt6-base/LICENSE.LGPL3" "$prefix/licences/"
for word in $versions; do echo "$word"; done >"$prefix/SOURCES.txt"

# pkg-config files name their folder: the one they will be read in.
sed -i "s|$prefix|$target|g" "$prefix"/lib/pkgconfig/*.pc
mv "$prefix" "$target.new.$$"
# Another run may have finished first; either whole folder will do.
mv -T "$target.new.$$" "$target" 2>/dev/null || rm -rf "$target.new.$$"
[ -f "$target/SOURCES.txt" ] || die "the cache $target is not whole"
say "ready: $target"
echo "$target"
