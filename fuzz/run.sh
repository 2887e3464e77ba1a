#!/bin/sh
# Builds the fuzz targets into build-fuzz/ and runs each for the given number
# of seconds (default 20). Fails on the first finding; its input is left in
# build-fuzz/findings/.
set -eu
seconds="${1:-20}"
# libFuzzer takes 0 as "no limit", which this script must never mean.
case "$seconds" in
'' | *[!0-9]* | 0) echo "usage: fuzz/run.sh [seconds > 0]" >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
launcher=
command -v ccache >/dev/null 2>&1 && launcher=-DCMAKE_CXX_COMPILER_LAUNCHER=ccache
[ -f build-fuzz/build.ninja ] || cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ $launcher \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build build-fuzz
mkdir -p build-fuzz/findings build-fuzz/logs
for target in fuzz_register fuzz_position fuzz_engine fuzz_windows1252 fuzz_reading fuzz_archive fuzz_csv fuzz_sheets fuzz_people; do
    # New inputs go to the first folder, so the committed seeds stay as they are.
    mkdir -p "build-fuzz/corpus/$target"
    echo "Fuzzing $target for $seconds s"
    if ! build-fuzz/"$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="build-fuzz/findings/$target-" "build-fuzz/corpus/$target" "fuzz/corpus/$target" \
        >"build-fuzz/logs/$target.log" 2>&1; then
        tail -n 60 "build-fuzz/logs/$target.log" >&2
        echo "$target: finding, see build-fuzz/findings/ and build-fuzz/logs/$target.log" >&2
        exit 1
    fi
    grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' "build-fuzz/logs/$target.log" | tr '\n' ' '
    echo
done
