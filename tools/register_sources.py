"""Reading the public sources of the municipality register and of the dated
places: the ANPR archive of Italian municipalities and the ISTAT and ANPR
lists of foreign states. Shared by make_register.py and place_table.py so
that both read the files the same way."""

import csv
import re
from dataclasses import dataclass
from pathlib import Path

REPO = Path(__file__).resolve().parent.parent
DEFAULT_SOURCES = REPO.parent / "shared" / "register-sources"

MUNICIPALITIES = "comuni_storico_anpr_2024-05-31.csv"
STATES = "stati_esteri_istat.csv"
CEASED_STATES = "stati_esteri_cessati_istat.csv"
ANPR_STATES = "stati_esteri_anpr_2018-11-09.csv"

FOREIGN_PROVINCE = "EE"
OPEN_END = "9999-12-31"

CODE = re.compile(r"[A-Z][0-9]{3}")
FOREIGN_CODE = re.compile(r"Z[0-9]{3}")
PROVINCE = re.compile(r"[A-Z]{2}")
NO_CODE = {"ND", "N.D.", "N.D", ""}

# The ANPR table of foreign states gives these two days to every state, South
# Sudan included: they mark the table's own span, not the state's.
ANPR_NO_START = "01/01/1900"
ANPR_NO_END = "31/12/9999"

# Capitals that do not decompose into a plain letter and marks.
LETTER_FOLDS = {"Æ": "AE", "Œ": "OE", "Ø": "O", "Ð": "D", "Þ": "TH", "ß": "SS",
                "Đ": "D", "Ħ": "H", "Ł": "L", "Ŀ": "L", "Ŋ": "N", "Ŧ": "T"}


@dataclass
class ForeignState:
    code: str
    name: str  # as the first list that has the code writes it
    first: str = ""  # ISO day; empty when no source gives it
    last: str = OPEN_END


def read_csv(folder, file_name):
    path = folder / file_name
    try:
        with open(path, encoding="utf-8-sig", newline="") as f:
            return list(csv.DictReader(f))
    except OSError as e:
        raise SystemExit(f"cannot read {path}: {e.strerror}")


def has_code(code):
    return code.strip().upper() not in NO_CODE


def municipality_rows(folder):
    """The archive's rows that carry a cadastral code, codes and provinces trimmed."""
    rows = []
    for row in read_csv(folder, MUNICIPALITIES):
        row["registry_code"] = row["registry_code"].strip()
        row["provincial_code"] = row["provincial_code"].strip()
        if has_code(row["registry_code"]):
            rows.append(row)
    return rows


def anpr_day(text):
    day, month, year = text.strip().split("/")
    return f"{year}-{month}-{day}"


def foreign_states(folder):
    """Every foreign state or territory with a Z-code, by code."""
    states = {}

    def add(code, name, source):
        code = code.strip()
        if not has_code(code):
            return None
        if not FOREIGN_CODE.fullmatch(code):
            raise SystemExit(f"{source}: unexpected code {code!r} for {name!r}")
        return states.setdefault(code, ForeignState(code, name))

    # The ISTAT list comes first: where lists disagree on a name, it wins.
    for row in read_csv(folder, STATES):
        add(row["registry_code"], row["name_it"], STATES)
    for row in read_csv(folder, CEASED_STATES):
        state = add(row["registry_code"], row["name_old"], CEASED_STATES)
        if state:
            # Only the year is given; a state that ceased was in being until
            # that year's end, as far as anyone can tell.
            state.last = max(state.last if state.last != OPEN_END else "", f"{row['end_date'].strip()}-12-31")
    for row in read_csv(folder, ANPR_STATES):
        state = add(row["CODAT"], row["DENOMINAZIONE"].strip() or row["DENOMINAZIONEISTAT"], ANPR_STATES)
        if state:
            start, end = row["DATAINIZIOVALIDITA"].strip(), row["DATAFINEVALIDITA"].strip()
            if start and start != ANPR_NO_START:
                state.first = anpr_day(start)
            if end and end != ANPR_NO_END:
                state.last = anpr_day(end)
    return states
