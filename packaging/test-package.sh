#!/bin/sh
# Lints the Debian packages that packaging/build-package.sh made, unpacks the
# program's into a scratch root and runs the installed programs from an empty
# folder with a home of their own. Everything it makes goes into one scratch
# folder, removed at the end.
#
# usage: test-package.sh FOLDER   (the folder that holds the .deb files)
set -eu
folder="$(cd "$1" && pwd)"

scratch="$(mktemp -d "${TMPDIR:-/tmp}/calcod-package.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT INT TERM
fail() { echo "FAIL: $*" >&2; exit 1; }

deb="$(ls "$folder"/calcod_*.deb)"
dbgsym="$(ls "$folder"/calcod-dbgsym_*.deb)" || fail "no -dbgsym package"
dsc="$(ls "$folder"/calcod_*.dsc)" || fail "no source package"
echo "$deb"
echo "$dbgsym"
echo "$dsc"
case "$(dpkg-deb -f "$deb" Version)" in
*-*) ;;
*) fail "version $(dpkg-deb -f "$deb" Version) has no Debian revision" ;;
esac

echo "== lintian"
# Informational tags are listed too; each one is explained in
# packaging/README.md.
lintian -I --pedantic --tag-display-limit 0 "$dsc" "$deb" "$dbgsym" 2>&1 |
    grep -v -e '^N:' -e 'running with root privileges' | tee "$scratch/lintian.log" || true
grep -q -e '^E:' -e '^W:' "$scratch/lintian.log" && fail "lintian reports errors or warnings"

echo "== hardening"
dpkg-deb -x "$deb" "$scratch/hardening"
# PIE, stack protector, fortify, relro and bind-now; Debian 12's
# dpkg-buildflags has no control-flow protection to ask for.
for program in "$scratch"/hardening/usr/bin/*; do
    hardening-check --quiet --nocfprotection "$program" || fail "hardening of ${program##*/}"
done

echo "== dependencies"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
# Computed from the executables, not listed by hand.
echo "$depends" | grep -q 'libqt6widgets6 (>= ' || fail "no run-time dependency on Qt Widgets"
# Recommended by Qt's own libraries only, and so missing after an install
# without recommends.
for needed in qt6-qpa-plugins qt6-translations-l10n; do
    echo "$depends" | grep -q "\(^\|, \)$needed\(,\|$\)" || fail "Depends lacks $needed"
done
# Unpacked rather than installed: each must then already be on this machine.
for package in $(echo "$depends" | tr ',' '\n' | sed 's/[(|].*//'); do
    dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        fail "dependency $package is not installed here"
done

echo "== unpack"
root="$scratch/root"
dpkg-deb -x "$deb" "$root"
bin="$root/usr/bin"
[ "$(dpkg-deb -f "$deb" Package)" = calcod ] || fail "package name"
desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop entry"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml || fail "AppStream metadata"
for manual in calcod codfisc; do
    [ -s "$root/usr/share/man/man1/$manual.1.gz" ] || fail "no manual page $manual.1"
done
# The files the window reads, as its manual names them.
zcat "$root/usr/share/man/man1/calcod.1.gz" | grep -q 'XDG_DATA_HOME/calcod/cdcmn.cff' ||
    fail "calcod(1) does not name the register taken in with codfisc places import"
# Every tool the copyright file names as the maker of the data is in the source.
source_tree="$(cd "$(dirname "$0")/.." && pwd)"
for tool in $(grep -o 'tools/[A-Za-z0-9_.-]*' "$root/usr/share/doc/calcod/copyright" | sort -u); do
    [ -e "$source_tree/$tool" ] || fail "debian/copyright names $tool, which is not in the source"
done

# An empty working folder and a home of its own, as when started from the menu.
empty="$scratch/empty"
home="$scratch/home"
mkdir -p "$empty" "$home"
run() {
    (cd "$empty" && env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$scratch/runtime" \
        QT_QPA_PLATFORM=offscreen "$@")
}
mkdir -m 700 "$scratch/runtime"

echo "== codfisc check"
[ -x "$bin/codfisc" ] || fail "codfisc is not in the package"
# A made-up code, right and then with a wrong check character.
out="$(run "$bin/codfisc" check RSSMRA85T10A562S)" || fail "codfisc check of a valid code: exit $?"
echo "$out"
[ "$(printf '%s\n' "$out" | cut -f1,2)" = "$(printf 'RSSMRA85T10A562S\tvalid')" ] ||
    fail "codfisc check did not call the code valid"
status=0
out="$(run "$bin/codfisc" check RSSMRA85T10A562X)" || status=$?
echo "$out"
[ "$status" -eq 1 ] || fail "codfisc check of a wrong code: exit $status, not 1"
[ "$(printf '%s\n' "$out" | cut -f2)" = invalid ] || fail "codfisc check did not call the wrong code invalid"

echo "== calcod --self-test"
out="$(run "$bin/calcod" --self-test)" || fail "calcod --self-test: exit $?"
echo "$out"
echo "$out" | grep -qx "register: $root/usr/share/calcod/cdcmn.cff" || fail "register not read from the package"
echo "$out" | grep -qx 'entries: 10061' || fail "not the whole register"
position="$home/.config/calcod/config.ini"
echo "$out" | grep -qx "position: $position" || fail "position file not in the configuration folder"
[ "$(wc -c <"$position")" -eq 8 ] || fail "no 8-byte position file in $home/.config/calcod"
[ -z "$(ls -A "$empty")" ] || fail "the working folder is not empty: $(ls -A "$empty")"
[ ! -e "$home/config.ini" ] || fail "config.ini written into the home folder"

echo "== the package's own tests (debian/tests), on the unpacked programs"
# autopkgtest runs the same scripts against the installed package.
tests="$(cd "$(dirname "$0")/../debian/tests" && pwd)"
for test in $(sed -n 's/^Tests: //p' "$tests/control"); do
    echo "-- $test"
    PATH="$bin:$PATH" AUTOPKGTEST_TMP="$scratch" "$tests/$test" || fail "debian/tests/$test"
done

echo "PASS"
