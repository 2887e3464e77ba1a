#!/bin/sh
# Builds everything and runs every test.
set -eu
cd "$(dirname "$0")"
tools/ensure-packages.sh cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins fonts-dejavu-core \
    libgtest-dev libbenchmark-dev python3
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja
cmake --build build
ctest --test-dir build --output-on-failure
