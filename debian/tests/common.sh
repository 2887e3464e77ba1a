# Sourced by the tests: a scratch home and working folder, and fail().
set -eu
scratch="$(mktemp -d "${AUTOPKGTEST_TMP:-${TMPDIR:-/tmp}}/calcod-test.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT INT TERM
fail() { echo "FAIL: $*" >&2; exit 1; }
mkdir -p "$scratch/home" "$scratch/work"
mkdir -m 700 "$scratch/runtime"
export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime"
unset XDG_CONFIG_HOME XDG_DATA_HOME
cd "$scratch/work"
# The programs as installed; test-package.sh puts an unpacked copy first in PATH.
calcod="$(command -v calcod)" || fail "calcod is not installed"
codfisc="$(command -v codfisc)" || fail "codfisc is not installed"
prefix="$(dirname "$(dirname "$calcod")")"
