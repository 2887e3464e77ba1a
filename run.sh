#!/bin/sh
# Builds the calculator and launches it.
set -eu
cd "$(dirname "$0")"
tools/ensure-packages.sh cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins fonts-dejavu-core
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja
cmake --build build
echo "The window is not built yet: this command builds the libraries only."
