#!/usr/bin/python3
"""Every window of the real program on small and large screens at Qt's scale
factors 1, 1.5 and 2, framed and placed by a window manager (openbox): each
window, and every button, box and field a person can reach in it, lies
within the screen; in a window that scrolls because the screen is too small,
each control that Tab (a real key) brings into sight. Read through the
accessibility bus, which gives each control's place on the screen.

    windows_fit.py CALCOD CODFISC REGISTER [WIDTHxHEIGHT@SCALE ...]

Each case runs in a process of its own: pyatspi keeps the first bus it met.

Exit 77 (skipped) when Xvfb, openbox, dbus-launch, the AT-SPI bus or pyatspi
is missing.
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "a11y"))
from a11y_bus import SKIP, application, encode, run_program  # noqa: E402
import pyatspi  # noqa: E402

CASES = ["1024x768@1", "1024x768@1.5", "1024x768@2", "1920x1080@1", "1920x1080@1.5", "1920x1080@2",
         # where the list window opened with its bottom below the screen
         "1280x1024@1", "1366x768@1"]
# What a person works with, each of which must be on screen whole.
CONTROLS = {"push button", "check box", "radio button", "text", "combo box", "spin button", "slider", "table",
            "toggle button"}
WINDOWS = {"--alone": ("Calcolo del codice fiscale",),
           "--verifica": ("Calcolo del codice fiscale", "Verifica codice fiscale"),
           "--elenco": ("Calcolo del codice fiscale", "Verifica elenco — dipendenti.csv")}


def main():
    calcod, codfisc, register = (os.path.abspath(argument) for argument in sys.argv[1:4])
    code = encode(codfisc, "Rossi", "Mario", "M", "1985-12-10")

    def write_list(home):
        path = os.path.join(home, "dipendenti.csv")
        with open(path, "w", encoding="utf-8") as out:
            out.write("Cognome;Nome;Sesso;Data di nascita;Luogo di nascita;Codice fiscale\n"
                      f"Rossi;Mario;M;10/12/1985;Roma;{code}\n")
        return [path]

    if len(sys.argv) == 6 and sys.argv[4] in WINDOWS:
        option, case = sys.argv[4:6]
        size, scale = case.split("@")
        width, height = (int(n) for n in size.split("x"))
        # The accessibility bus tells places in Qt's scaled pixels.
        screen = (width / float(scale), height / float(scale))
        failures = []
        result = run_program([calcod] + ([] if option == "--alone" else [option]), register, lambda program: check(program, case, option, screen, failures),
                             {"--alone": lambda home: [], "--verifica": lambda home: [code]}.get(option, write_list),
                             screen=size, window_manager=True, scale=scale)
        for failure in failures:
            print("FAIL:", failure)
        return result if result != 0 else (1 if failures else 0)
    failed = False
    for case in sys.argv[4:] or CASES:
        for option in WINDOWS:
            result = subprocess.run([sys.executable, os.path.abspath(__file__), calcod, codfisc, register, option, case],
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            print(result.stdout, end="")
            if result.returncode == SKIP:
                return SKIP
            failed = failed or result.returncode != 0
    return 1 if failed else 0


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def check(program, case, option, screen, failures):
    width, height = screen
    names = WINDOWS[option]
    deadline = time.time() + 90
    frames = {}
    while time.time() < deadline and program.poll() is None:
        app = application("calcod")
        if app is not None:
            frames = {}
            for i in range(app.childCount):
                child = app.getChildAtIndex(i)
                if child is not None and child.name in names:
                    frames[child.name] = child
            if len(frames) == len(names):
                break
        time.sleep(0.3)
    if len(frames) != len(names):
        failures.append(f"{case} {option}: the windows {sorted(set(names) - set(frames))} did not show")
        return 0
    # Once placed: the window manager moves a window after it shows, later
    # on a busy machine; placed means still for a second.
    time.sleep(1.5)
    settled = time.time() + 20
    last = None
    while time.time() < settled:
        now = [extents(frame) for frame in frames.values()]
        if now == last:
            break
        last = now
        time.sleep(1.0)
    for name, frame in frames.items():
        check_window(case, name, frame, screen, failures)
    return 0


def nodes(node, depth=0):
    """node and everything under it but the rows of lists and tables (the
    birthplace selector holds thousands)."""
    if node is None or depth > 30:
        return
    yield node
    if node.getRoleName() in ("list", "table"):
        return
    for i in range(node.childCount):
        yield from nodes(node.getChildAtIndex(i), depth + 1)


def inside(node, role):
    """Whether node lies in a node of that role."""
    parent = node.parent
    while parent is not None:
        if parent.getRoleName() == role:
            return True
        parent = parent.parent
    return False


def focused(frame):
    for node in nodes(frame):
        try:
            if node.getState().contains(pyatspi.STATE_FOCUSED):
                return node
        except Exception:
            pass
    return None


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def check_window(case, name, frame, screen, failures):
    width, height = screen
    x, y, w, h = extents(frame)
    print(f"{case} «{name}»: {w}x{h} at {x},{y}")
    if x < 0 or y < 0 or x + w > width or y + h > height:
        failures.append(f"{case}: «{name}» {w}x{h} at {x},{y} is not within the screen {width:g}x{height:g}")

    def outside(node):
        cx, cy, cw, ch = extents(node)
        if cx < x or cy < y or cx + cw > x + w or cy + ch > y + h or cx + cw > width or cy + ch > height:
            return f"({cw}x{ch} at {cx},{cy}) is not within its window ({w}x{h} at {x},{y}) " \
                   f"on the screen {width:g}x{height:g}"
        return None

    # A window too big for the screen scrolls: what it holds is seen when
    # Tab reaches it, the rest of the window at once.
    scrolls = any(node.getRoleName() == "scroll bar" and showing(node)
                  and not any(inside(node, role) for role in ("table", "list", "combo box")) for node in nodes(frame))
    for node in nodes(frame):
        try:
            if node.getRoleName() not in CONTROLS or not showing(node) or scrolls:
                continue
            where = outside(node)
        except Exception:
            continue
        if where:
            failures.append(f"{case}: in «{name}» the {node.getRoleName()} «{node.name}» {where}")
    if not scrolls:
        return
    if len(frame.parent) > 1:
        # Checked where it is the only window, and so the active one.
        return
    seen = set()
    # The Tab order runs through the enabled controls and back to the first.
    before = None
    for _ in range(30):
        subprocess.run(["xdotool", "key", "Tab"], check=False)
        # The focus moves when the window has taken the key: on a busy
        # machine that, and the scrolling after it, can take a while.
        wait = time.time() + 5
        time.sleep(0.3)
        node = focused(frame)
        while time.time() < wait and (node is None or (node.getRoleName(), node.name) == before):
            time.sleep(0.2)
            node = focused(frame)
        if node is None:
            continue
        time.sleep(0.2)
        key = (node.getRoleName(), node.name)
        before = key
        seen.add(key)
        where = outside(node)
        if where:
            failures.append(f"{case}: in «{name}» the {key[0]} «{key[1]}» Tab reached {where}")
    print(f"{case} «{name}» scrolls; Tab brought into sight:", sorted(seen))
    if not any(role == "push button" for role, _ in seen):
        failures.append(f"{case}: in «{name}» Tab reached no button")


if __name__ == "__main__":
    sys.exit(main())
