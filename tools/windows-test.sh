#!/bin/sh
# Builds the whole program for 64-bit Windows with MinGW-w64, Qt and the
# table libraries coming from Debian's own sources (tools/windows-deps.sh,
# cached once per machine), and proves it under Wine: every test through
# ctest, codfisc.exe as a script would use it, on files in a folder named in
# three alphabets, then the installer and the installed window as a person
# uses them (tools/windows-desktop-test.sh). Wine's prefixes live in the
# build folder.
#
# usage: tools/windows-test.sh [BUILD_FOLDER]   (default build-windows)
set -eu
cd "$(dirname "$0")/.."
. tools/virtual-display.sh
build="${1:-build-windows}"

deps="$(tools/windows-deps.sh)"
launcher=""
command -v ccache >/dev/null 2>&1 && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCALCOD_WINDOWS_DEPS="$deps" $launcher >/dev/null
build="$(cd "$build" && pwd)"
wine="$build/wine-run"
[ -x "$wine" ] || { echo "FAIL: no $wine: Wine was not found when $build was configured" >&2; exit 1; }
# The build runs tools of its own under Wine: the prefix comes first
# (wine-run makes it once per build folder).
echo "== Wine's prefix"
# The tests name the source tree by its Linux paths, which Windows reads on
# the current drive: their temporary folders, which they move into, are kept
# on Wine's drive of the Linux root, Z:, so those paths still resolve there.
mkdir -p "$build/wine-temp"
temp="Z:$(echo "$build/wine-temp" | tr / '\\')"
"$wine" reg add 'HKCU\Environment' /v TEMP /d "$temp" /f >/dev/null
"$wine" reg add 'HKCU\Environment' /v TMP /d "$temp" /f >/dev/null
cmake --build "$build"
echo "== the installer and the portable copy"
cmake --build "$build" --target windows_packages

scratch="$(mktemp -d "${TMPDIR:-/tmp}/calcod-windows.XXXXXX")"
trap 'stop_virtual_display; "$wine" wineserver -k 2>/dev/null || true; rm -rf "$scratch"' EXIT
trap 'exit 130' INT TERM
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "== every test under Wine"
start_virtual_display
ctest --test-dir "$build" --output-on-failure

codfisc() { (cd "$scratch" && "$wine" "$build/codfisc.exe" "$@"); }

echo "== codfisc.exe check"
status=0
codfisc check RSSMRA85T10A562S RSSMRA85T10A562X >"$scratch/out" || status=$?
cat "$scratch/out"
[ "$status" -eq 1 ] || fail "check of a valid and a wrong code: exit $status, not 1"
printf 'RSSMRA85T10A562S\tvalid\t\nRSSMRA85T10A562X\tinvalid\tIl carattere di controllo \303\250 \302\253X\302\273, ma dovrebbe essere S.\n' \
    >"$scratch/expected"
cmp "$scratch/out" "$scratch/expected" || fail "check printed other bytes (CR? another code page?)"
codfisc check RSSMRA85T10A562S >/dev/null || fail "check of a valid code: exit $?"

echo "== codfisc.exe decode --json"
codfisc decode --json RSSMRA85T10A562S >"$scratch/out" || fail "decode --json: exit $?"
cat "$scratch/out"
python3 - "$scratch/out" <<'EOF' || fail "decode --json"
import json, sys
(decoded,) = json.load(open(sys.argv[1], encoding="utf-8"))
assert decoded["verdict"] == "valid", decoded
assert decoded["birth_date"] == "1985-12-10", decoded
assert decoded["place"]["code"] == "A562", decoded
EOF

echo "== codfisc.exe check --csv: CRLF, a byte order mark, a folder named in three alphabets"
folder="$scratch/Città di Łódź, Αθήνα"
mkdir "$folder"
# Ctrl+Z in a field: a text-mode read would stop there.
printf '\357\273\277Nome,Codice_Fiscale,Note\r\n"Rossi, Mario",RSSMRA85T10A562S,"disse ""s\303\254"""\r\n' >"$folder/codici.csv"
printf 'Bianchi,"RSSMRA85T10A562X","due\r\nrighe"\r\n\r\nVerdi,RSSMRAURTMLARSNL,\032\r\n' >>"$folder/codici.csv"
# Written back as it came: the byte order mark and CRLF line ends stay.
appended=',verdict,reasons,sex,birth_date,place_code,notes'
{
    printf '\357\273\277Nome,Codice_Fiscale,Note%s\r\n' "$appended"
    printf '"Rossi, Mario",RSSMRA85T10A562S,"disse ""s\303\254""",valid,,M,1985-12-10,A562,\r\n'
    printf 'Bianchi,"RSSMRA85T10A562X","due\nrighe",invalid,check-character,M,1985-12-10,A562,\r\n'
    # The blank row stays, as it was, and is not judged.
    printf '\r\n'
    printf 'Verdi,RSSMRAURTMLARSNL,\032,note,,M,1985-12-10,A562,omocode\r\n'
} >"$scratch/expected"
for source in file stdin; do
    status=0
    if [ "$source" = file ]; then
        codfisc check --csv "Città di Łódź, Αθήνα/codici.csv" >"$scratch/out" 2>"$scratch/err" || status=$?
    else
        codfisc check --csv - <"$folder/codici.csv" >"$scratch/out" 2>"$scratch/err" || status=$?
    fi
    cat "$scratch/out" "$scratch/err"
    [ "$status" -eq 1 ] || fail "check --csv from $source: exit $status, not 1"
    cmp "$scratch/out" "$scratch/expected" || fail "check --csv from $source printed other rows"
done
status=0
codfisc check --csv "Città di Łódź, Αθήνα/mancante.csv" 2>"$scratch/err" || status=$?
cat "$scratch/err"
[ "$status" -eq 2 ] || fail "check --csv of a missing file: exit $status, not 2"
grep -q 'mancante.csv' "$scratch/err" || fail "the message does not name the missing file"

echo "== codfisc.exe places import in a portable copy, twice, then reset"
archive_file=../shared/register-sources/ANPR_archivio_comuni_2026-06-04.csv
if [ -f "$archive_file" ]; then
    # A working folder holding a register is a portable copy: the list is kept there.
    cp resources/cdcmn.cff "$folder/cdcmn.cff"
    cp "$archive_file" "$folder/archivio.csv"
    portable() { (cd "$folder" && "$wine" "$build/codfisc.exe" "$@"); }
    for round in first second; do
        status=0
        portable places import archivio.csv >"$scratch/out" 2>&1 || status=$?
        cat "$scratch/out"
        [ "$status" -eq 0 ] || fail "$round import: exit $status"
    done
    [ -f "$folder/comuni.tsv" ] || fail "no comuni.tsv kept beside the register"
    cmp -s "$folder/cdcmn.cff.bak" resources/cdcmn.cff || fail "the register the copy came with was not kept as .bak"
    portable places info >"$scratch/out" || fail "places info: exit $?"
    cat "$scratch/out"
    grep -q "^kind	imported" "$scratch/out" || fail "places info does not say imported"
    portable places Bozen >"$scratch/out" || fail "places Bozen: exit $?"
    grep -q "^A952	" "$scratch/out" || fail "Bozen does not find BOLZANO (A952) with the imported list"
    portable places reset >/dev/null || fail "places reset: exit $?"
    portable places info >"$scratch/out" || fail "places info after reset: exit $?"
    grep -q "^kind	shipped" "$scratch/out" || fail "places info after reset does not say shipped"
    cmp -s "$folder/cdcmn.cff" resources/cdcmn.cff || fail "reset did not put back the register the copy came with"
else
    echo "skipped: no $archive_file"
fi

stop_virtual_display

echo "== the installer and the installed window, as a Windows user meets them"
tools/windows-desktop-test.sh "$build"

echo "PASS"
