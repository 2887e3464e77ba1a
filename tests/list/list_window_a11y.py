#!/usr/bin/python3
"""Opens `calcod --elenco FILE` on a list it writes, on a virtual screen, and
reads the list window through the accessibility bus as a screen reader does:
the summary, and the rows of the table, cell by cell.

    list_window_a11y.py CALCOD CODFISC REGISTER

Exit 77 (skipped) when Xvfb, dbus-launch, the AT-SPI bus or pyatspi is missing.
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "a11y"))
from a11y_bus import application, encode, find, run_program, text_of, walk  # noqa: E402


def main():
    calcod, codfisc, register = (os.path.abspath(argument) for argument in sys.argv[1:4])
    valid = encode(codfisc, "Rossi", "Mario", "M", "1985-12-10")
    other = encode(codfisc, "Bianchi", "Anna", "F", "1990-03-31")
    invalid = valid[:15] + ("A" if valid[15] == "Z" else chr(ord(valid[15]) + 1))

    def write_list(home):
        path = os.path.join(home, "dipendenti.csv")
        with open(path, "w", encoding="utf-8") as out:
            out.write(f"Cognome;Nome;Codice fiscale\nRossi;Mario;{valid}\nVerdi;Luca;{invalid}\nBianchi;Anna;{other}\n")
        return [path]

    return run_program([calcod, "--elenco"], register, lambda program: check(program, valid, invalid), write_list)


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
    # A screen reader walks the window in the order of its children: as the
    # window is seen, the choices above the table, the buttons below it.
    frame = table.parent
    while frame is not None and frame.getRoleName() != "frame":
        frame = frame.parent
    order = [(n.getRoleName(), n.name) for n in walk(frame)
             if n.getRoleName() in ("label", "combo box", "push button", "table", "spin button")]
    print("order:", order)
    seen = [entry for entry in order if entry in (("label", "Mostra:"), ("table", "Righe del file"),
                                                  ("push button", "Esporta"), ("push button", "Chiudi"))]
    if seen != [("label", "Mostra:"), ("table", "Righe del file"), ("push button", "Esporta"),
                ("push button", "Chiudi")]:
        failures.append(f"the window is read in the order {seen}")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
