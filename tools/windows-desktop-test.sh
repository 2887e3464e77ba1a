#!/bin/sh
# The Windows program as a Windows user meets it, under Wine on a virtual
# screen with a window manager, driven by real key and mouse events: the
# installer run silently (for all users, again over itself, and per user),
# the installed calcod.exe started, a person typed with the birthplace picked
# by typing, Down and Enter, the code copied and read back from the X
# clipboard and compared with codfisc.exe's, the verification window and the
# list window on a workbook, the position file where Windows programs keep
# it, and the uninstallers. Screenshots go to BUILD/screens.
#
# usage: tools/windows-desktop-test.sh [BUILD_FOLDER]   (default build-windows)
set -eu
cd "$(dirname "$0")/.."
. tools/virtual-display.sh
build="$(cd "${1:-build-windows}" && pwd)"
wine="$(sed -n 's/^CALCOD_WINE:FILEPATH=//p' "$build/CMakeCache.txt")"
setup="$(ls "$build"/packaging/windows/calcod-*-setup.exe)"
[ -f "$setup" ] || { echo "FAIL: no installer in $build/packaging/windows" >&2; exit 1; }

WINEPREFIX="$build/wine-desktop"
rm -rf "$WINEPREFIX"
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
screens="$build/screens"
rm -rf "$screens"
mkdir -p "$screens"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/calcod-desktop.XXXXXX")"
window_manager=""
cleanup() {
    [ -z "$window_manager" ] || kill "$window_manager" 2>/dev/null || true
    "$wine" wineserver -k 2>/dev/null || true
    stop_virtual_display
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
fail() {
    echo "FAIL: $*" >&2
    import -window root "$screens/failure.png" 2>/dev/null || true
    exit 1
}
win() { "$wine" "$@"; }

start_virtual_display 1280x1024x24
openbox >/dev/null 2>&1 &
window_manager=$!
echo "== wineboot"
win wineboot -i
user_name="$(ls "$WINEPREFIX/drive_c/users" | grep -v -x -e Public -e public | head -1)"
drive_c="$WINEPREFIX/drive_c"
all_users="$drive_c/Program Files/Calcod"
one_user="$drive_c/users/$user_name/AppData/Local/Programs/Calcod"
all_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Codice fiscale"
user_menu="$drive_c/users/$user_name/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Codice fiscale"
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Calcod'

installed_where() { win reg query "$1\\$key" /v InstallLocation 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ *//p'; }
check_installed() {
    folder="$1"
    menu="$2"
    for file in calcod.exe codfisc.exe uninstall.exe Qt6Core.dll qt.conf plugins/platforms/qwindows.dll \
        plugins/platforms/qoffscreen.dll \
        data/cdcmn.cff translations/qtbase_it.qm fonts/LiberationSans-Regular.ttf licences/LICENSE.txt; do
        [ -f "$folder/$file" ] || fail "no $file in $folder"
    done
    for entry in "Calcolo del codice fiscale" "Verifica codice fiscale" "Verifica elenco"; do
        [ -f "$menu/$entry.lnk" ] || fail "no Start-menu entry «$entry» in $menu"
    done
}

echo "== the installer, silently: for all users (Wine runs as an administrator), then again over it"
win "$setup" /S || fail "silent install: exit $?"
check_installed "$all_users" "$all_menu"
[ "$(installed_where HKLM)" = 'C:\Program Files\Calcod' ] || fail "no uninstall entry for all users"
# A damaged copy is mended by installing again over it.
: >"$all_users/calcod.exe"
rm "$all_users/codfisc.exe"
win "$setup" /S || fail "second silent install: exit $?"
check_installed "$all_users" "$all_menu"
cmp -s "$all_users/calcod.exe" "$build/packaging/windows/stage/calcod.exe" ||
    fail "the second install did not replace the program"
echo "== and per user, beside it"
win "$setup" /S /CURRENTUSER || fail "per-user install: exit $?"
check_installed "$one_user" "$user_menu"
[ "$(installed_where HKCU)" = "C:\\users\\$user_name\\AppData\\Local\\Programs\\Calcod" ] ||
    fail "no uninstall entry for the user"
[ "$(installed_where HKLM)" = 'C:\Program Files\Calcod' ] || fail "the per-user install changed the all-users entry"

codfisc() { (cd "$scratch" && win 'C:\Program Files\Calcod\codfisc.exe' "$@"); }
# Waits for a top-level window that xdotool search finds with these options
# (the calculator's own title scrolls: it is found by its class), and prints
# its id.
window_found() {
    tries=0
    while :; do
        found="$(xdotool search --onlyvisible "$@" 2>/dev/null | tail -1)" || true
        [ -n "$found" ] && { echo "$found"; return 0; }
        tries=$((tries + 1))
        [ "$tries" -le 120 ] || return 1
        sleep 0.5
    done
}
# Clicks at a point of the window's client area, as the layout places it.
click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.3
}
shot() {
    sleep 1
    import -window root "$screens/$1.png"
}

echo "== the portable copy, unpacked and started from another folder, keeps its files in its own"
portable_zip="$(ls "$build"/packaging/windows/calcod-*-portable.zip)"
(cd "$scratch" && python3 -m zipfile -e "$portable_zip" stick)
stick="$(ls -d "$scratch"/stick/calcod-*-portable)"
stick_windows="Z:$(echo "$stick" | tr / '\\')"
(cd "$drive_c" && win "$stick_windows\\calcod.exe" --self-test) >"$scratch/self-test.crlf" ||
    fail "the portable copy's self-test: exit $?"
tr -d '\r' <"$scratch/self-test.crlf" >"$scratch/self-test"
cat "$scratch/self-test"
grep -qxF "register: $stick_windows\\cdcmn.cff" "$scratch/self-test" ||
    fail "the portable copy did not read the register beside it"
grep -qxF "position: $stick_windows\\config.ini" "$scratch/self-test" ||
    fail "the portable copy does not keep its position file beside it"

echo "== the installed calcod.exe: a person typed, the birthplace picked with Down and Enter"
(cd "$scratch" && win 'C:\Program Files\Calcod\calcod.exe') &
main="$(window_found --class '^calcod\.exe$')" || fail "the calculator's window did not show"
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
sleep 1
click "$main" 80 58        # surname
xdotool type --delay 60 "Rossi"
xdotool key Tab
xdotool type --delay 60 "Ilaria"
click "$main" 100 108      # birthplace
xdotool type --delay 80 "Bolzano"
sleep 1
shot calcod-selector
xdotool key Down
sleep 0.3
xdotool key Return
sleep 1
click "$main" 230 160      # Femmina
shot calcod
printf 'stale' | xclip -selection clipboard
click "$main" 128 368      # "Copia negli appunti"
sleep 1
copied="$(xclip -o -selection clipboard 2>/dev/null | tr -d '\r\n')" || copied=""
expected="$(codfisc encode --surname Rossi --name Ilaria --sex F --date 1960-01-01 --place A952 2>/dev/null |
    tr -d '\r\n')"
echo "copied «$copied», codfisc.exe «$expected»"
[ -n "$expected" ] || fail "codfisc.exe encode gave no code"
[ "$copied" = "$expected" ] || fail "the copied code is not codfisc.exe's"

echo "== the verification window on a code (Ctrl+D)"
xdotool key ctrl+d
verify="$(window_found --name '^Verifica codice fiscale$')" || fail "the verification window did not show"
sleep 1
xdotool type --delay 40 "RSSMRA85T10A562X"
xdotool key Return
shot verify-window
xdotool key Escape
sleep 1

echo "== the list window on a workbook"
python3 - "$scratch/elenco.xlsx" <<'EOF'
import sys, zipfile
rows = [("Cognome", "Codice fiscale"), ("Rossi", "RSSMRA85T10A562S"), ("Bianchi", "RSSMRA85T10A562X"),
        ("Verdi", "RSSMRAURTMLARSNL")]
def cell(col, row, text):
    text = text.replace("&", "&amp;").replace("<", "&lt;")
    return f'<c r="{col}{row}" t="inlineStr"><is><t>{text}</t></is></c>'
sheet = "".join(f'<row r="{r}">' + cell("A", r, a) + cell("B", r, b) + "</row>" for r, (a, b) in enumerate(rows, 1))
parts = {
    "[Content_Types].xml": '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/></Types>',
    "_rels/.rels": '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>',
    "xl/workbook.xml": '<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Dipendenti" sheetId="1" r:id="rId1"/></sheets></workbook>',
    "xl/_rels/workbook.xml.rels": '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>',
    "xl/worksheets/sheet1.xml": '<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>' + sheet + "</sheetData></worksheet>",
}
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as book:
    for name, text in parts.items():
        book.writestr(name, text)
EOF
status=0
codfisc check --csv elenco.xlsx >"$scratch/check.csv" 2>/dev/null || status=$?
[ "$status" -eq 1 ] || fail "codfisc.exe check --csv of the workbook: exit $status, not 1"
grep -q "RSSMRA85T10A562X,invalid" "$scratch/check.csv" || fail "codfisc.exe did not read the workbook"
(cd "$scratch" && win 'C:\Program Files\Calcod\calcod.exe' --elenco elenco.xlsx) &
list="$(window_found --name '^Verifica elenco — elenco.xlsx$')" || fail "the list window did not show on the workbook"
shot list-window

echo "== closed: the position file where Windows programs keep theirs"
# As a person closes them: the window manager's Alt+F4 asks each to close.
for window in $(xdotool search --onlyvisible --class '^calcod\.exe$'); do
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    xdotool key alt+F4
    sleep 1
done
tries=0
while pgrep -f 'calcod.exe' >/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -le 60 ] || fail "calcod.exe did not end after its windows were closed"
    sleep 0.5
done
position="$drive_c/users/$user_name/AppData/Local/calcod/config.ini"
[ -f "$position" ] || fail "no position file in %LOCALAPPDATA%\\calcod"
[ "$(stat -c %s "$position")" -eq 8 ] || fail "the position file is not 8 bytes"
[ ! -e "$all_users/config.ini" ] || fail "the installed program wrote beside itself"

echo "== the uninstallers: the program and its entries go, the user's files stay"
uninstall() {
    win "$1\\uninstall.exe" /S
    tries=0
    while [ -e "$2/calcod.exe" ] || [ -e "$2/uninstall.exe" ]; do
        tries=$((tries + 1))
        [ "$tries" -le 120 ] || fail "the uninstaller left $2"
        sleep 0.5
    done
}
uninstall "C:\\users\\$user_name\\AppData\\Local\\Programs\\Calcod" "$one_user"
[ ! -e "$user_menu" ] || fail "the per-user Start-menu entries stayed"
[ -z "$(installed_where HKCU)" ] || fail "the per-user uninstall entry stayed"
check_installed "$all_users" "$all_menu"
uninstall 'C:\Program Files\Calcod' "$all_users"
[ ! -e "$all_users" ] || fail "the program's folder stayed: $(ls -R "$all_users")"
[ ! -e "$all_menu" ] || fail "the Start-menu entries stayed"
[ -z "$(installed_where HKLM)" ] || fail "the uninstall entry stayed"
[ -f "$position" ] || fail "the uninstaller removed the user's position file"
echo "screenshots in $screens"
echo "PASS"
