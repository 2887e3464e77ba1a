#!/usr/bin/env python3
"""Runs the place converter on the public sources and compares what it
writes, byte for byte, with the committed file (places/PlaceTable.cpp or
resources/cdcmn.cff). Exits 77 (skipped) when the sources are not at hand.

Usage: check_table_regenerates.py CONVERTER SOURCES LISTS COMMITTED"""

import subprocess
import sys
import tempfile
from pathlib import Path

SKIPPED = 77


def main():
    converter, sources, lists, committed = (Path(a) for a in sys.argv[1:5])
    if not sources.is_dir():
        print(f"SKIPPED: register sources not found at {sources}")
        return SKIPPED

    with tempfile.TemporaryDirectory() as folder:
        table, register = Path(folder) / "PlaceTable.cpp", Path(folder) / "cdcmn.cff"
        subprocess.run([str(converter), str(sources), str(lists), str(table), str(register)], check=True,
                       stdout=subprocess.DEVNULL)
        built = (register if committed.suffix == ".cff" else table).read_bytes()
    expected = committed.read_bytes()
    if built == expected:
        print(f"{committed} matches its sources ({len(built)} bytes)")
        return 0

    if committed.suffix == ".cff":
        at = next((k for k, (b, e) in enumerate(zip(built, expected)) if b != e), min(len(built), len(expected)))
        print(f"{committed} differs from what its sources give: {len(expected)} bytes committed, {len(built)} built; "
              f"first difference in record {at // 29}")
    else:
        built_lines, expected_lines = built.splitlines(), expected.splitlines()
        line = next((k for k, (b, e) in enumerate(zip(built_lines, expected_lines)) if b != e),
                    min(len(built_lines), len(expected_lines)))

        def text(lines):
            return lines[line].decode("utf-8", "replace") if line < len(lines) else "(end of file)"

        print(f"{committed} differs from what its sources give: {len(expected_lines)} lines committed, "
              f"{len(built_lines)} built; first difference on line {line + 1}:\n"
              f"  committed: {text(expected_lines)}\n  built:     {text(built_lines)}")
    print("run build/tools/place_converter (see the README, Data) to rebuild it")
    return 1


if __name__ == "__main__":
    sys.exit(main())
