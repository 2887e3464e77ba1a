#!/bin/sh
# Retakes the README's pictures in docs/ from the real program, on a virtual
# screen of its own (Xvfb with openbox), driven with xdotool's key and mouse
# events as a person would. Run after a change of a window, look at the
# pictures, and commit them with the change.
#
# usage: tools/readme-pictures.sh [BUILD_FOLDER]   (default build)
set -eu
cd "$(dirname "$0")/.."
tools/ensure-packages.sh xvfb openbox xdotool xclip x11-utils imagemagick
docs="$(pwd)/docs"
build="$(cd "${1:-build}" && pwd)"
program="$build/app/calcod"
[ -x "$program" ] || { echo "FAIL: no $program: build first (cmake --build $build --target calcod)" >&2; exit 1; }
for tool in Xvfb openbox xdotool xclip xwininfo import; do
    command -v "$tool" >/dev/null 2>&1 || { echo "FAIL: $tool is missing" >&2; exit 1; }
done

# A display nobody uses, among :70 to :99.
display=""
for number in $(seq 70 99); do
    if [ ! -e "/tmp/.X11-unix/X$number" ] && [ ! -e "/tmp/.X$number-lock" ]; then
        display=":$number"
        break
    fi
done
[ -n "$display" ] || { echo "FAIL: no free display among :70 to :99" >&2; exit 1; }

scratch="$(mktemp -d "${TMPDIR:-/tmp}/calcod-pictures.XXXXXX")"
pids=""
finish() {
    for pid in $pids; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$scratch"
}
trap finish EXIT INT TERM

export DISPLAY="$display" HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" LANG=C.UTF-8
unset XDG_CONFIG_HOME XDG_DATA_HOME QT_QPA_PLATFORM
mkdir -p "$HOME" "$scratch/work"
mkdir -m 700 "$XDG_RUNTIME_DIR"
Xvfb "$display" -screen 0 1920x1200x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
pids="$pids $!"
for attempt in $(seq 1 50); do
    xdotool getmouselocation >/dev/null 2>&1 && break
    sleep 0.1
done
openbox >"$scratch/openbox.log" 2>&1 &
pids="$pids $!"
sleep 1

# The program as a portable copy in a fresh folder: the register beside it,
# the window where it opens the first time.
cp "$build/app/cdcmn.cff" "$scratch/work/"
program_pid=""
start() {
    rm -f "$scratch/work/config.ini"
    (cd "$scratch/work" && exec "$program" "$@") >>"$scratch/calcod.log" 2>&1 &
    program_pid=$!
}
stop() {
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
}
# The window whose title matches, once it is shown.
window() {
    for attempt in $(seq 1 100); do
        found="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)" || true
        [ -n "$found" ] && { echo "$found"; return; }
        sleep 0.1
    done
    echo "FAIL: no window named $1" >&2
    exit 1
}
calculator() {
    for attempt in $(seq 1 100); do
        found="$(xdotool search --onlyvisible --classname calcod 2>/dev/null | head -n 1)" || true
        [ -n "$found" ] && { echo "$found"; return; }
        sleep 0.1
    done
    echo "FAIL: no calculator window" >&2
    exit 1
}
# The window alone, without the frame, as the README shows it.
shoot() {
    sleep 1
    import -window "$1" "$docs/$2"
    echo "docs/$2"
}
# Surname, name and place typed into the calculator; the place chosen with Enter.
person() {
    main="$(calculator)"
    xdotool windowactivate --sync "$main"
    xdotool mousemove --window "$main" 80 58 click 1
    xdotool type --delay 30 "$1"
    xdotool mousemove --window "$main" 215 58 click 1
    xdotool type --delay 30 "$2"
    xdotool mousemove --window "$main" 130 108 click 1
    xdotool type --delay 50 "$3"
    sleep 0.5
    xdotool key Return
}

echo "== the calculator"
start
person Rossi Maria "Paternò"
shoot "$main" screenshot.png
stop

echo "== the warning sign's tooltip"
start
person Rossi Maria "Corigliano-Rossano"
xdotool mousemove --window "$main" 89 161
sleep 2
# From the screen: the tooltip is a window of its own, over the calculator.
left="$(xwininfo -id "$main" | sed -n 's/^ *Absolute upper-left X: *//p')"
top="$(xwininfo -id "$main" | sed -n 's/^ *Absolute upper-left Y: *//p')"
size="$(xwininfo -id "$main" | sed -n 's/^ *Width: *//p')x$(xwininfo -id "$main" | sed -n 's/^ *Height: *//p')"
import -window root -crop "$size+$left+$top" +repage "$docs/warning-sign.png"
echo docs/warning-sign.png
stop

echo "== the verification window"
verify() {
    start --verifica "$1"
    checker="$(window '^Verifica codice fiscale$')"
    xdotool windowactivate --sync "$checker"
    shoot "$checker" "$2"
    stop
}
verify RSSMRA85T10A562S verify-valid.png
verify RSSMRA63T27I560H verify-note.png
verify RSSMRA85T10A562X verify-invalid.png
verify 12345678903 verify-numeric.png

# A code pasted with its label, as copied from a letter.
start --verifica
checker="$(window '^Verifica codice fiscale$')"
xdotool windowactivate --sync "$checker"
printf 'C.F.: RSSMRA85T10A562S' | xclip -selection clipboard
xdotool key ctrl+v
shoot "$checker" verify-paste.png
stop

# An omocodic code, its normalised form copied.
start --verifica RSSMRA85T10A56NH
checker="$(window '^Verifica codice fiscale$')"
xdotool windowactivate --sync "$checker"
xdotool key alt+n
shoot "$checker" verify-copied.png
stop

echo "== the list window, compared with the person"
cat >"$scratch/dipendenti.csv" <<'EOF'
Cognome,Nome,Sesso,Data di nascita,Luogo di nascita,Codice fiscale
Rossi,Mario,M,10/12/1985,Roma,RSSMRA85T10H501O
Bianchi,Laura,F,31/03/1990,Milano,BNCLRA90C71F205P
Esposito,Giuseppe,M,04/07/1972,Napoli,SPSGPP72L04F83VC
Colombo,Francesca,F,23/11/1968,Torino,CLMFNC68S63L219R
Ricci,Andrea,M,14/02/2001,Bologna,RCCNDR01B14A944V
Greco,Anna,F,19/09/1995,Palermo,GRCNNA95P49G273T
Conti,Luca,M,30/05/1980,Firenze,CNTLCU80E30D612U
Marino,Sara,F,02/08/1999,Bari,MRNSRA99M42A662
EOF
start --elenco "$scratch/dipendenti.csv"
list="$(window 'dipendenti[.]csv$')"
xdotool windowactivate --sync "$list"
xdotool windowsize --sync "$list" 1640 370
xdotool key alt+o
shoot "$list" list-window.png
stop
