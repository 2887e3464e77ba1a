#!/usr/bin/env python3
"""Builds the municipality register cdcmn.cff from public open data.

Sources: the ANPR archive of Italian municipalities (current and suppressed)
and the ISTAT and ANPR lists of foreign states. The register holds one
29-byte record per cadastral code: name (20), province (2), code (4), each a
length byte followed by zero-filled Windows-1252 characters. Records are in
the order the program's selector shows them.

It also writes places/PlaceTable.cpp, every cadastral code with the periods
in which it stood for a place (see place_table.py).

Usage: make_register.py [SOURCES] [--output FILE] [--places-output FILE]
"""

import argparse
import re
import sys
import unicodedata
from collections import defaultdict
from dataclasses import dataclass
from pathlib import Path

import place_table
from register_sources import (CODE, DEFAULT_SOURCES, FOREIGN_PROVINCE, LETTER_FOLDS, PROVINCE, REPO,
                              foreign_states, municipality_rows)

DEFAULT_OUTPUT = REPO / "resources" / "cdcmn.cff"

NAME_SIZE = 20
PROVINCE_SIZE = 2
CODE_SIZE = 4
RECORD_SIZE = 1 + NAME_SIZE + 1 + PROVINCE_SIZE + 1 + CODE_SIZE

# People born in a municipality keep its code even after it is suppressed;
# codes that ended before this date are of no use to anyone alive.
OLDEST_END_DATE = "1880-01-01"

# Long names whose plain cut would collide with another entry or read badly.
# Keyed by the full upper-case name.
SHORT_NAMES = {
    # both cut to "SANTA MARGHERITA DI" in the same province
    "SANTA MARGHERITA DI STAFFORA": "SANTA MARG. STAFFORA",
    "SANTA MARGHERITA DI BOBBIO": "SANTA MARG. BOBBIO",
    # both cut to "REPUBBLICA DEMOCRATI"
    "REPUBBLICA DEMOCRATICA DEL CONGO": "REP. DEM. DEL CONGO",
    "REPUBBLICA DEMOCRATICA TEDESCA": "REP. DEM. TEDESCA",
    "REPUBBLICA CENTRAFRICANA": "REP. CENTRAFRICANA",
    "REPUBBLICA DOMINICANA": "REP. DOMINICANA",
    "REPUBBLICA SOCIALISTA FEDERALE DI JUGOSLAVIA": "JUGOSLAVIA",
    "STATO DELLA CITTÀ DEL VATICANO": "CITTÀ DEL VATICANO",
    "STATI UNITI D'AMERICA": "STATI UNITI AMERICA",
    "STATI FEDERATI DI MICRONESIA": "MICRONESIA",
    "SAINT VINCENT E GRENADINE": "SAINT VINCENT GREN.",
    "SAINT PIERRE E MIQUELON": "SAINT PIERRE MIQUEL.",
    "ISOLE VERGINI BRITANNICHE": "ISOLE VERGINI BRIT.",
    "ISOLE FALKLAND (MALVINE)": "ISOLE FALKLAND",
    "ISOLA DELLA MARTINICA": "MARTINICA",
}

# A suppressed municipality that shares its name and province with another
# entry gets the last year of its code: "BELLAGIO (-2014)". These names are
# too long to carry that and still fit.
DATED_SHORT_NAMES = {
    "CAMPIGLIA CERVO": "CAMPIGLIA C.",
    "CAMPOSPINOSO ALBAREDO": "CAMPOSP.ALB.",
    "CASSANO SPINOLA": "CASSANO SP.",
    "PRATOVECCHIO STIA": "PRATOV. STIA",
    "SANT'OMOBONO TERME": "S.OMOBONO T.",
}

# Characters Windows-1252 lacks and Unicode does not decompose to one it has.
TRANSLITERATIONS = {
    "\u2018": "'", "\u2019": "'", "\u00a0": " ", "\u2013": "-", "\u2014": "-",
    "Ł": "L", "Đ": "D", "Ħ": "H", "İ": "I", "Ŀ": "L", "Ŧ": "T", "Ŋ": "N",
}


@dataclass
class Entry:
    source_name: str  # upper case, Windows-1252 safe, not yet fitted
    province: str
    code: str
    kind: str  # "current", "historical" or "foreign"
    last_year: str = ""
    name: str = ""  # as stored
    dated: bool = False


def fits_windows1252(text):
    try:
        text.encode("cp1252")
        return True
    except UnicodeEncodeError:
        return False


def to_windows1252(text):
    out = []
    for ch in text:
        if ch in TRANSLITERATIONS:
            out.append(TRANSLITERATIONS[ch])
        elif fits_windows1252(ch):
            out.append(ch)
        else:
            # Č -> C: drop the marks only from letters the code page lacks,
            # so PATERNÒ keeps its accent.
            base = "".join(c for c in unicodedata.normalize("NFD", ch) if not unicodedata.combining(c))
            if not base or not fits_windows1252(base):
                raise SystemExit(f"no Windows-1252 form for {ch!r} (U+{ord(ch):04X}) in {text!r}")
            out.append(base)
    return "".join(out)


def clean_name(text):
    return to_windows1252(" ".join(text.split()).upper())


def sort_text(name):
    """The name as an Italian reader orders it: accents folded, apostrophes
    ignored, any other punctuation a word break."""
    out = []
    for ch in unicodedata.normalize("NFD", name):
        if unicodedata.combining(ch) or ch == "'":
            continue
        ch = LETTER_FOLDS.get(ch, ch)
        out.append(ch if re.fullmatch(r"[A-Z0-9]+", ch) else " ")
    return " ".join("".join(out).split())


def cut(name, size):
    return name[:size].rstrip()


def municipality_entries(rows):
    current = []
    by_code = defaultdict(list)
    for row in rows:
        code = row["registry_code"]
        if row["status"] == "active":
            current.append(Entry(clean_name(row["name_it"]), row["provincial_code"], code, "current"))
        else:
            by_code[code].append(row)

    current_codes = {e.code for e in current}
    historical = []
    for code, code_rows in by_code.items():
        if code in current_codes:
            continue
        last = max(code_rows, key=lambda r: (r["end_date"], r["institution_date"], int(r["id"])))
        if last["end_date"] < OLDEST_END_DATE:
            continue
        historical.append(Entry(clean_name(last["name_it"]), last["provincial_code"], code,
                                "historical", last["end_date"][:4]))
    return current, historical


def foreign_entries(states):
    return [Entry(clean_name(s.name), FOREIGN_PROVINCE, s.code, "foreign") for s in states.values()]


def fit(entry):
    name = entry.source_name
    if len(name) > NAME_SIZE or name in SHORT_NAMES:
        name = SHORT_NAMES.get(name, cut(name, NAME_SIZE))
    entry.name = name


def add_year(entry):
    suffix = f" (-{entry.last_year})"
    room = NAME_SIZE - len(suffix)
    name = entry.source_name
    if len(name) > room:
        if name not in DATED_SHORT_NAMES:
            raise SystemExit(f"{name} {entry.province} {entry.code}: needs a short form in DATED_SHORT_NAMES "
                             f"(at most {room} characters)")
        name = DATED_SHORT_NAMES[name]
    entry.name = name + suffix
    entry.dated = True


def entries_by_text(entries):
    groups = defaultdict(list)
    for e in entries:
        groups[(e.name, e.province)].append(e)
    return groups


def resolve_clashes(entries):
    for (name, province), group in sorted(entries_by_text(entries).items()):
        if len(group) == 1:
            continue
        same_source = len({e.source_name for e in group}) == 1
        current = [e for e in group if e.kind == "current"]
        if not same_source or len(current) > 1 or len(current) == len(group):
            listing = ", ".join(f"{e.source_name} {e.code}" for e in group)
            raise SystemExit(f"entries read alike as '{name}   {province}': {listing}; "
                             "give them distinct forms in SHORT_NAMES")
        for e in group:
            if e.kind != "current":
                add_year(e)

    for (name, province), group in entries_by_text(entries).items():
        if len(group) > 1:
            listing = ", ".join(e.code for e in group)
            raise SystemExit(f"entries still read alike as '{name}   {province}': {listing}")


def check(entries):
    seen = set()
    for e in entries:
        if not CODE.fullmatch(e.code):
            raise SystemExit(f"{e.source_name}: code {e.code!r} is not a letter and three digits")
        if e.code in seen:
            raise SystemExit(f"code {e.code} appears twice")
        seen.add(e.code)
        if not PROVINCE.fullmatch(e.province):
            raise SystemExit(f"{e.source_name} {e.code}: province {e.province!r} is not two letters")
        if not e.name or len(e.name) > NAME_SIZE or e.name != e.name.upper() or e.name != e.name.strip():
            raise SystemExit(f"{e.code}: bad name {e.name!r}")


def counted(text, size):
    data = text.encode("cp1252")
    assert len(data) <= size, text
    return bytes([len(data)]) + data.ljust(size, b"\0")


def record(entry):
    data = (counted(entry.name, NAME_SIZE) + counted(entry.province, PROVINCE_SIZE)
            + counted(entry.code, CODE_SIZE))
    assert len(data) == RECORD_SIZE
    return data


def main():
    parser = argparse.ArgumentParser(description="Builds the municipality register cdcmn.cff.")
    parser.add_argument("sources", nargs="?", type=Path, default=DEFAULT_SOURCES,
                        help=f"folder with the source files (default {DEFAULT_SOURCES})")
    parser.add_argument("--output", type=Path, default=DEFAULT_OUTPUT,
                        help=f"register to write (default {DEFAULT_OUTPUT})")
    parser.add_argument("--places-output", type=Path, default=place_table.DEFAULT_OUTPUT,
                        help=f"table of dated places to write (default {place_table.DEFAULT_OUTPUT})")
    args = parser.parse_args()

    rows = municipality_rows(args.sources)
    states = foreign_states(args.sources)
    current, historical = municipality_entries(rows)
    foreign = foreign_entries(states)
    entries = current + historical + foreign
    for e in entries:
        fit(e)
    resolve_clashes(entries)
    check(entries)
    entries.sort(key=lambda e: (sort_text(e.name), e.province, e.code))

    args.output.parent.mkdir(parents=True, exist_ok=True)
    args.output.write_bytes(b"".join(record(e) for e in entries))

    print(f"current municipalities: {len(current)}")
    print(f"suppressed municipalities: {len(historical)}")
    print(f"foreign states and territories: {len(foreign)}")
    print(f"records written: {len(entries)} to {args.output}")
    dated = [e for e in entries if e.dated]
    print(f"suppressed entries dated to stay distinct: {len(dated)}")
    for e in dated:
        print(f"  {e.name:<20} {e.province} {e.code}  ({e.source_name})")
    shortened = [e for e in entries if e.name != e.source_name and not e.dated]
    hand = [e for e in shortened if e.source_name in SHORT_NAMES]
    print(f"names shortened: {len(shortened)} ({len(hand)} by hand, the rest cut at {NAME_SIZE})")
    for e in hand:
        print(f"  {e.name:<20} {e.province} {e.code}  ({e.source_name})")

    place_table.write(rows, states, args.places_output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
