#!/bin/sh
# Builds the calculator and launches it.
set -eu
cd "$(dirname "$0")"
tools/ensure-packages.sh cmake ninja-build g++ qt6-base-dev qt6-l10n-tools qt6-qpa-plugins fonts-dejavu-core fonts-liberation \
    qt6-translations-l10n libgtest-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev pkg-config libzip-dev \
    libexpat1-dev libxlsxwriter-dev
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja
cmake --build build --target calcod
# The program reads its register and keeps its position file in the working
# directory: build/app, where the build put the register.
cd build/app
exec ./calcod "$@"
