#!/usr/bin/python3
"""Opens `calcod --elenco FILE` on a list it writes, on a virtual screen, and
reads the list window through the accessibility bus as a screen reader does:
the summary, and the rows of the table, cell by cell.

    list_window_a11y.py CALCOD CODFISC REGISTER

Exit 77 (skipped) when Xvfb, dbus-launch, the AT-SPI bus or pyatspi is missing.
"""
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

SKIP = 77


def skip(why):
    print("skipped:", why)
    sys.exit(SKIP)


try:
    import pyatspi
except ImportError:
    skip("python3-pyatspi is not installed")

BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def encode(codfisc, surname, name, sex, date):
    """A made-up person's code, as codfisc computes it."""
    return subprocess.run([codfisc, "encode", "--surname", surname, "--name", name, "--sex", sex, "--date", date,
                           "--place", "H501"], check=True, capture_output=True, text=True).stdout.split()[0]


def find(node, predicate, depth=0):
    if node is None or depth > 30:
        return None
    try:
        if predicate(node):
            return node
        children = [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:
        return None
    for child in children:
        found = find(child, predicate, depth + 1)
        if found is not None:
            return found
    return None


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and (app.name or "").lower() == name:
            return app
    return None


def text_of(node):
    try:
        return node.queryText().getText(0, -1)
    except Exception:
        return node.name


def display_taken(number):
    """Xvfb's own choice looks only at lock files in /tmp; a server in another
    mount namespace (a container beside this one) still holds the abstract
    socket, and clients would reach that server instead of ours."""
    if os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
        return True
    probe = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        probe.connect(f"\0/tmp/.X11-unix/X{number}")
        return True
    except OSError:
        return False
    finally:
        probe.close()


def start_screen():
    """A virtual screen on a display nobody else answers on; returns the
    process, the display number and the pipe it reported on."""
    for number in range(90, 190):
        if display_taken(number):
            continue
        read_end, write_end = os.pipe()
        errors = tempfile.TemporaryFile()
        xvfb = subprocess.Popen(["Xvfb", f":{number}", "-displayfd", str(write_end), "-screen", "0", "1280x800x24",
                                 "-nolisten", "tcp", "-noreset"], pass_fds=[write_end], stderr=errors)
        os.close(write_end)
        # Xvfb writes the number and the line end apart; closing the pipe
        # between the two would end it.
        display = b""
        while not display.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            display += chunk
        if display.endswith(b"\n"):
            return xvfb, display.decode().strip(), read_end
        xvfb.wait(10)
        os.close(read_end)
        errors.seek(0)
        print(f"Xvfb did not start on :{number}:", errors.read().decode(errors="replace")[-400:])
    print("no free display for Xvfb")
    sys.exit(1)


def main():
    calcod, codfisc, register = (os.path.abspath(argument) for argument in sys.argv[1:4])
    for tool in ("Xvfb", "dbus-launch"):
        if shutil.which(tool) is None:
            skip(tool + " is not installed")
    if not os.path.exists(BUS_LAUNCHER):
        skip("at-spi2-core is not installed")

    valid = encode(codfisc, "Rossi", "Mario", "M", "1985-12-10")
    other = encode(codfisc, "Bianchi", "Anna", "F", "1990-03-31")
    invalid = valid[:15] + ("A" if valid[15] == "Z" else chr(ord(valid[15]) + 1))

    with tempfile.TemporaryDirectory() as home:
        # Started in a folder holding a register, the program uses that one.
        shutil.copy(register, home)
        path = os.path.join(home, "dipendenti.csv")
        with open(path, "w", encoding="utf-8") as out:
            out.write(f"Cognome;Nome;Codice fiscale\nRossi;Mario;{valid}\nVerdi;Luca;{invalid}\nBianchi;Anna;{other}\n")
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, "config"),
                   XDG_DATA_HOME=os.path.join(home, "data"), XDG_RUNTIME_DIR=home,
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        env.pop("QT_QPA_PLATFORM", None)
        xvfb, display, read_end = start_screen()
        env["DISPLAY"] = ":" + display
        processes = [xvfb]
        try:
            bus = subprocess.run(["dbus-launch", "--sh-syntax"], env=env, capture_output=True, text=True, check=True)
            for line in bus.stdout.splitlines():
                if line.startswith("DBUS_SESSION_BUS_ADDRESS=") or line.startswith("DBUS_SESSION_BUS_PID="):
                    key, value = line.rstrip(";").split("=", 1)
                    env[key] = value.strip("'")
            processes.append(subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], env=env))
            os.environ.update({k: env[k] for k in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS")})
            time.sleep(1)
            program = subprocess.Popen([calcod, "--elenco", path], env=env, cwd=home)
            processes.append(program)
            return check(program, valid, invalid)
        finally:
            for process in reversed(processes):
                process.terminate()
                process.wait(10)
            if "DBUS_SESSION_BUS_PID" in env:
                os.kill(int(env["DBUS_SESSION_BUS_PID"]), 15)
            os.close(read_end)


def check(program, valid, invalid):
    expected = "3 righe: 2 valide, 0 con note, 1 non valida"
    deadline = time.time() + 30
    summary = table = None
    while time.time() < deadline and program.poll() is None:
        app = application("calcod")
        if app is not None:
            summary = find(app, lambda n: n.description == "Riepilogo dell'elenco")
            table = find(app, lambda n: n.getRoleName() == "table" and n.name == "Righe del file")
            if summary is not None and table is not None and summary.name == expected:
                break
        time.sleep(0.3)
    if summary is None or table is None:
        print("the list window did not show on the accessibility bus")
        return 1
    failures = []
    if summary.name != expected:
        failures.append(f"summary {summary.name!r}, expected {expected!r}")
    cells = table.queryTable()
    header = [cells.getColumnDescription(c) or text_of(cells.getColumnHeader(c)) for c in range(cells.nColumns)]
    rows = [[cells.getAccessibleAt(r, c).name for c in range(cells.nColumns)] for r in range(cells.nRows)]
    print("columns:", header)
    for row in rows:
        print("row:", row)
    if cells.nRows != 3:
        failures.append(f"{cells.nRows} rows, expected 3")
    else:
        verdict = header.index("Esito") if "Esito" in header else -1
        wanted = [("2", "Rossi", valid, "Valido"), ("3", "Verdi", invalid, "Non valido")]
        for row, (line, surname, code, word) in zip(rows, wanted):
            if row[0] != line or row[1] != surname or row[3] != code or verdict < 0 or row[verdict] != word:
                failures.append(f"row {row}, expected line {line}, {surname}, {code}, {word}")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
