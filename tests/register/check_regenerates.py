#!/usr/bin/env python3
"""Rebuilds the register from its sources and compares it byte for byte with
the committed one. Exits 77 (skipped) when the sources are not at hand."""

import subprocess
import sys
import tempfile
from pathlib import Path

SKIPPED = 77
RECORD_SIZE = 29


def describe(data, index):
    record = data[index * RECORD_SIZE:(index + 1) * RECORD_SIZE]
    if len(record) < RECORD_SIZE:
        return "(none)"
    fields = [record[o + 1:o + 1 + record[o]].decode("cp1252", "replace") for o in (0, 21, 24)]
    return " ".join(fields)


def main():
    converter, sources, committed = (Path(a) for a in sys.argv[1:4])
    if not sources.is_dir():
        print(f"SKIPPED: register sources not found at {sources}")
        return SKIPPED

    with tempfile.TemporaryDirectory() as folder:
        output = Path(folder) / "cdcmn.cff"
        # The converter writes the table of dated places too; keep it out of the tree.
        subprocess.run([sys.executable, str(converter), str(sources), "--output", str(output),
                        "--places-output", str(Path(folder) / "PlaceTable.cpp")],
                       check=True, stdout=subprocess.DEVNULL)
        built = output.read_bytes()
    expected = committed.read_bytes()
    if built == expected:
        print(f"{committed} matches its sources ({len(built) // RECORD_SIZE} records)")
        return 0

    first = next((k for k in range(min(len(built), len(expected))) if built[k] != expected[k]),
                 min(len(built), len(expected)))
    index = first // RECORD_SIZE
    print(f"{committed} differs from what its sources give: "
          f"{len(expected)} bytes committed, {len(built)} built; first difference in record {index}: "
          f"committed '{describe(expected, index)}', built '{describe(built, index)}'")
    print("run tools/make_register.py to rebuild it")
    return 1


if __name__ == "__main__":
    sys.exit(main())
