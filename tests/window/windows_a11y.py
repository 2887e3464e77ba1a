#!/usr/bin/python3
"""Starts `calcod --verifica CODE` on a virtual screen and reads both windows
through the accessibility bus as a screen reader does: each window by its own
name, every control a person can reach named, the chosen year and day as
values, the birthplace selector by what it is, and the verdict.

    windows_a11y.py CALCOD CODFISC REGISTER

Exit 77 (skipped) when Xvfb, dbus-launch, the AT-SPI bus or pyatspi is missing.
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "a11y"))
from a11y_bus import application, encode, find, run_program, walk  # noqa: E402
import pyatspi  # noqa: E402


def main():
    calcod, codfisc, register = (os.path.abspath(argument) for argument in sys.argv[1:4])
    code = encode(codfisc, "Rossi", "Mario", "M", "1985-12-10")
    return run_program([calcod, "--verifica", code], register, check)


# What a person works with, each of which a screen reader must be able to name.
CONTROLS = {"push button", "check box", "radio button", "text", "combo box", "spin button", "slider", "list",
            "table", "toggle button", "page tab"}


def window(app, name):
    """The top-level window of that name, as a screen reader takes a window."""
    for i in range(app.childCount):
        child = app.getChildAtIndex(i)
        if child is not None and child.name == name:
            return child
    return None


def value_of(node):
    try:
        return node.queryValue().currentValue
    except Exception:
        return None


def check(program):
    deadline = time.time() + 30
    main_window = verify_window = None
    while time.time() < deadline and program.poll() is None:
        app = application("calcod")
        if app is not None:
            main_window = window(app, "Calcolo del codice fiscale")
            verify_window = window(app, "Verifica codice fiscale")
            if main_window is not None and verify_window is not None \
                    and find(verify_window, lambda n: n.name == "Valido") is not None:
                break
        time.sleep(0.3)
    if main_window is None or verify_window is None:
        print("the two windows did not show on the accessibility bus by their names")
        return 1

    failures = []
    for frame, role in ((main_window, "frame"), (verify_window, "dialog")):
        if frame.getRoleName() != role:
            failures.append(f"«{frame.name}» is told as a {frame.getRoleName()}, not as a {role}")
    for frame in (main_window, verify_window):
        for node in walk(frame):
            if node.getRoleName() in CONTROLS and node.getState().contains(pyatspi.STATE_SHOWING) \
                    and not (node.name or "").strip():
                failures.append(f"in «{frame.name}» a {node.getRoleName()} a person can reach has no name")

    def control(name):
        found = find(main_window, lambda n: n.name == name and n.getRoleName() != "label")
        if found is None:
            failures.append(f"no control named «{name}» in the main window")
        return found

    for name, expected in (("Anno di nascita", None), ("Giorno di nascita", None)):
        node = control(name)
        if node is not None:
            value = value_of(node)
            print(f"{name}: {node.getRoleName()}, value {value}")
            if not value:
                failures.append(f"«{name}» has no value a screen reader can read")
    selector = control("Comune di nascita")
    if selector is not None:
        print("Comune di nascita:", selector.getRoleName())
    if find(main_window, lambda n: n.name == "Dati anagrafici" and n.getRoleName() != "label") is None:
        failures.append("no group named «Dati anagrafici»")
    if find(main_window, lambda n: n.name == "Data di nascita" and n.getRoleName() != "label") is None:
        failures.append("the birth-date group is not named «Data di nascita»")

    field = find(verify_window, lambda n: n.name == "Codice fiscale" and n.getRoleName() == "text")
    if field is None:
        failures.append("no text field named «Codice fiscale» in the verification window")
    for name, role in (("Mostra le varianti omocodiche", "check box"), ("Elenco delle varianti omocodiche", "list"),
                       ("Copia il codice normalizzato", "push button"), ("Chiudi", "push button")):
        if find(verify_window, lambda n, name=name, role=role: n.name == name and n.getRoleName() == role) is None:
            failures.append(f"no {role} named «{name}» in the verification window")
    # The verdict sits where a screen reader says what changed; once the code
    # has settled, with what the code says of the person.
    told = "Valido. Sesso: Maschio. Data di nascita: 10/12/1985"
    verdict = None
    for _ in range(20):
        verdict = find(verify_window, lambda n: n.getRoleName() == "notification" and n.name.startswith("Valido"))
        if verdict is not None and verdict.name.startswith(told):
            break
        time.sleep(0.25)
    if verdict is None:
        failures.append("the verdict «Valido» is not a notification")
    else:
        print("verdict told:", verdict.name)
        if not verdict.name.startswith(told):
            failures.append(f"the verdict is told as «{verdict.name}», not from «{told}» on")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
