# Sourced by the Windows test scripts: start_virtual_display starts Xvfb on a
# display nobody else answers on (no lock file, no socket file and no abstract
# socket, which is how a server in another container shows) and exports
# DISPLAY; stop_virtual_display ends it. Wine needs a display to make any
# window, even the hidden ones of Qt's offscreen platform.
start_virtual_display() {
    number=90
    while [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] ||
        grep -q "@/tmp/.X11-unix/X$number\$" /proc/net/unix 2>/dev/null; do
        number=$((number + 1))
    done
    Xvfb ":$number" -screen 0 "${1:-1280x1024x24}" -nolisten tcp -noreset >/dev/null 2>&1 &
    virtual_display_pid=$!
    tries=0
    until [ -e "/tmp/.X11-unix/X$number" ]; do
        tries=$((tries + 1))
        [ "$tries" -le 100 ] || { echo "FAIL: Xvfb did not start on :$number" >&2; return 1; }
        sleep 0.1
    done
    DISPLAY=":$number"
    export DISPLAY
}

stop_virtual_display() {
    [ -z "${virtual_display_pid:-}" ] || kill "$virtual_display_pid" 2>/dev/null || true
    virtual_display_pid=""
}
