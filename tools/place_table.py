"""Writes places/PlaceTable.cpp: every cadastral code with the periods in
which it stood for a place, its name and province in each, compiled into the
library places (see places/PlaceHistory.h).

Italian municipalities come from the ANPR archive, one period per row; rows
of one code that follow each other day by day under the same name and
province are merged into one period. Foreign states come from the ISTAT lists
and the ANPR table of foreign states: the ceased list gives only a year, so
such a state ends on 31 December of it; starts no list gives are UnknownStart.

Called by make_register.py, which reads the sources once for both outputs.
"""

import unicodedata
from collections import defaultdict
from dataclasses import dataclass
from datetime import date, timedelta

from register_sources import CODE, FOREIGN_PROVINCE, LETTER_FOLDS, MUNICIPALITIES, OPEN_END, PROVINCE, REPO

DEFAULT_OUTPUT = REPO / "places" / "PlaceTable.cpp"

UNKNOWN_START = date(1800, 1, 1)
OPEN = date.fromisoformat(OPEN_END)
MAX_PERIODS = 1 << 16  # indices are 16 bits wide

# Letters a user may type with or without their marks: Latin-1 and the Latin
# Extended blocks, where every Italian and foreign name here has its letters.
FOLDED_LETTERS = range(0xC0, 0x250)


@dataclass
class Period:
    code: str
    first: date
    last: date
    name: str
    province: str
    alternative: str = ""  # the name in a second official language, if any

    def key(self):
        return (self.code, self.first, self.last, self.name, self.province, self.alternative)


def plain_name(text):
    return " ".join(text.split()).upper()


def letter_fold(ch):
    """The plain capitals a letter is typed as without its marks, or None."""
    if not ch.isalpha():
        return None
    capital = ch.upper()
    if capital in LETTER_FOLDS:
        return LETTER_FOLDS[capital]
    # NFKD, so that ligatures such as Ĳ become their letters too
    base = "".join(c for c in unicodedata.normalize("NFKD", capital) if not unicodedata.combining(c))
    plain = "".join(LETTER_FOLDS.get(c, c) for c in base)
    if plain == ch or not plain.isascii() or not plain.isalpha():
        return None
    return plain


FOLDS = {chr(cp): letter_fold(chr(cp)) for cp in FOLDED_LETTERS if letter_fold(chr(cp))}


def fold(name):
    """The name as PeriodsNamed compares it; the library folds the same way."""
    return "".join(ch.upper() if ch.isascii() else FOLDS.get(ch, ch) for ch in name)


def municipality_periods(rows):
    by_code = defaultdict(list)
    for row in rows:
        by_code[row["registry_code"]].append(
            Period(row["registry_code"], date.fromisoformat(row["institution_date"]),
                   date.fromisoformat(row["end_date"]), plain_name(row["name_it"]), row["provincial_code"],
                   plain_name(row["alternative_name"])))
    periods = []
    merged = 0
    for code, code_periods in by_code.items():
        code_periods.sort(key=Period.key)
        kept = []
        for p in code_periods:
            if kept and kept[-1].key() == p.key():
                continue
            previous = kept[-1] if kept else None
            if (previous and previous.last != OPEN and previous.last + timedelta(days=1) == p.first
                    and (previous.name, previous.province, previous.alternative) == (p.name, p.province, p.alternative)):
                previous.last = p.last
                merged += 1
            else:
                kept.append(p)
        periods += kept
    return periods, merged


def foreign_periods(states):
    return [Period(s.code, date.fromisoformat(s.first) if s.first else UNKNOWN_START, date.fromisoformat(s.last),
                   plain_name(s.name), FOREIGN_PROVINCE) for s in states.values()]


def check(periods):
    if len(periods) >= MAX_PERIODS:
        raise SystemExit(f"{len(periods)} periods do not fit 16-bit indices")
    for p in periods:
        if not CODE.fullmatch(p.code):
            raise SystemExit(f"{p.name}: code {p.code!r} is not a letter and three digits")
        if not PROVINCE.fullmatch(p.province):
            raise SystemExit(f"{p.name} {p.code}: province {p.province!r} is not two letters")
        if not UNKNOWN_START <= p.first <= p.last <= OPEN:
            raise SystemExit(f"{p.name} {p.code}: period {p.first}..{p.last} out of order")
        for text in (p.name, p.alternative):
            if '"' in text or "\\" in text:
                raise SystemExit(f"{p.code}: name {text!r} cannot be written as it is")
        if not p.name:
            raise SystemExit(f"{p.code}: no name")


def day(d, when_unknown):
    if d == when_unknown:
        return "UnknownStart" if when_unknown == UNKNOWN_START else "OpenEnd"
    return f"Day({d.year}, {d.month}, {d.day})"


def number_lines(numbers, per_line):
    return "\n".join(", ".join(numbers[k:k + per_line]) + "," for k in range(0, len(numbers), per_line))


def cpp_text(periods):
    name_order = sorted(range(len(periods)), key=lambda k: (fold(periods[k].name).encode("utf-8"), k))

    lines = [
        "// Generated by tools/make_register.py from the ANPR archive of municipalities",
        f"// ({MUNICIPALITIES}) and the ISTAT and ANPR lists of foreign states. Do not edit:",
        "// run the converter again.",
        "// clang-format off",
        '#include "PlaceTable.h"',
        "",
        "namespace places::table {",
        "namespace {",
        "",
        "constexpr PlacePeriod periods[] = {",
    ]
    for p in periods:
        lines.append(f'{{"{p.code}", {day(p.first, UNKNOWN_START)}, {day(p.last, OPEN)}, '
                     f'"{p.name}", "{p.province}", "{p.alternative}"}},')
    lines += [
        "};",
        "static_assert(InCodeOrder(periods));",
        "",
        "constexpr SlotStarts periodStarts = StartsBySlot(periods);",
        "",
        "constexpr std::uint16_t nameOrder[] = {",
    ]
    lines += [number_lines([str(k) for k in name_order], 16)]
    lines += ["};", "", "constexpr Fold folds[] = {"]
    lines += [f'{{U\'\\u{ord(ch):04X}\', "{plain}"}}, // {ch}' for ch, plain in sorted(FOLDS.items())]
    lines += [
        "};",
        "",
        "} // namespace",
        "",
        "const std::span<const PlacePeriod> Periods = periods;",
        "const SlotStarts &PeriodStarts = periodStarts;",
        "const std::size_t CodeTotal = CodesIn(periodStarts);",
        "const std::span<const std::uint16_t> NameOrder = nameOrder;",
        "const std::span<const Fold> Folds = folds;",
        "",
        "} // namespace places::table",
        "",
    ]
    return "\n".join(lines)


def write(rows, states, output):
    italian, merged = municipality_periods(rows)
    foreign = foreign_periods(states)
    clash = {p.code for p in italian} & {p.code for p in foreign}
    if clash:
        raise SystemExit(f"codes both Italian and foreign: {sorted(clash)}")
    periods = sorted(italian + foreign, key=Period.key)
    check(periods)

    output.parent.mkdir(parents=True, exist_ok=True)
    output.write_text(cpp_text(periods), encoding="utf-8", newline="\n")

    italian_codes = {p.code for p in italian}
    unknown_start = sum(1 for p in foreign if p.first == UNKNOWN_START)
    ceased = sum(1 for p in foreign if p.last != OPEN)
    print(f"dated places: {len({p.code for p in periods})} codes, {len(periods)} periods, to {output}")
    print(f"  Italian municipalities: {len(italian_codes)} codes, {len(italian)} periods "
          f"({merged} archive rows merged into the period before them)")
    print(f"  foreign states and territories: {len(foreign)} codes, one period each; "
          f"{ceased} ceased, {unknown_start} with no known start")
