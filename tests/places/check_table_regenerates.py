#!/usr/bin/env python3
"""Rebuilds the table of dated places from the register's sources and
compares it byte for byte with the committed places/PlaceTable.cpp. Exits 77
(skipped) when the sources are not at hand."""

import subprocess
import sys
import tempfile
from pathlib import Path

SKIPPED = 77


def main():
    converter, sources, committed = (Path(a) for a in sys.argv[1:4])
    if not sources.is_dir():
        print(f"SKIPPED: register sources not found at {sources}")
        return SKIPPED

    with tempfile.TemporaryDirectory() as folder:
        output = Path(folder) / committed.name
        subprocess.run([sys.executable, str(converter), str(sources), "--output", str(Path(folder) / "cdcmn.cff"),
                        "--places-output", str(output)], check=True, stdout=subprocess.DEVNULL)
        built = output.read_bytes()
    expected = committed.read_bytes()
    if built == expected:
        print(f"{committed} matches its sources ({len(built)} bytes)")
        return 0

    built_lines, expected_lines = built.splitlines(), expected.splitlines()
    line = next((k for k, (b, e) in enumerate(zip(built_lines, expected_lines)) if b != e),
                min(len(built_lines), len(expected_lines)))

    def at(lines):
        return lines[line].decode("utf-8", "replace") if line < len(lines) else "(end of file)"

    print(f"{committed} differs from what its sources give: {len(expected_lines)} lines committed, "
          f"{len(built_lines)} built; first difference on line {line + 1}:\n"
          f"  committed: {at(expected_lines)}\n  built:     {at(built_lines)}")
    print("run tools/make_register.py to rebuild it")
    return 1


if __name__ == "__main__":
    sys.exit(main())
