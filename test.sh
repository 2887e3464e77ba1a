#!/bin/sh
# Builds everything and runs every test.
set -eu
cd "$(dirname "$0")"
tools/ensure-packages.sh cmake ninja-build g++ qt6-base-dev qt6-l10n-tools qt6-qpa-plugins fonts-dejavu-core fonts-liberation \
    qt6-translations-l10n libgtest-dev libbenchmark-dev python3 clang libclang-rt-14-dev poppler-utils libcli11-dev \
    nlohmann-json3-dev qt6-svg-dev desktop-file-utils appstream lintian dpkg-dev file pkg-config libzip-dev \
    libexpat1-dev libxlsxwriter-dev xvfb xauth xdotool dbus-x11 at-spi2-core python3-pyatspi \
    build-essential debhelper devscripts ccache git g++-mingw-w64-x86-64-posix googletest wine wine64 \
    libz-mingw-w64-dev debian-archive-keyring perl nsis openbox xclip imagemagick
# ccache keeps the compiler's results from one run to the next; a warning
# fails the build.
launcher=-DCMAKE_CXX_COMPILER_LAUNCHER=ccache
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja "$launcher" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build
ctest --test-dir build --output-on-failure

# Every test again with AddressSanitizer and UndefinedBehaviorSanitizer.
[ -f build-asan/build.ninja ] || cmake --preset asan "$launcher" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build-asan
ctest --test-dir build-asan --output-on-failure

# A short round of every fuzz target; fuzz/README.md tells how to run longer.
fuzz/run.sh 20

# The Debian package, built as Debian builds it but without running the tests
# above a second time; then linted, unpacked and run.
DEB_BUILD_OPTIONS=nocheck packaging/build-package.sh build-deb
packaging/test-package.sh build-deb

# The whole program cross-built for Windows (Qt and the table libraries from
# Debian's sources, built once per machine), its tests under Wine, the
# installer, and the installed window driven as a person would.
tools/windows-test.sh
