#!/usr/bin/env python3
"""The list window on the made-up file of csv_ratio.py: the time until the
summary of the whole file shows, against `codfisc check --csv` on the same
file to /dev/null (goal: at most 2), the memory its rows take against the
file's size (goal: at most 2), how long a key press in another window waits
meanwhile (goal: under 50 ms), and the time to open a 10,000-row .xlsx
(goal: at most 1 s).

    bench/list_ratio.py [--build build] [--rows 1000000] [--rounds 3]

The window runs offscreen unless QT_QPA_PLATFORM or DISPLAY says otherwise.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

from csv_ratio import timed


def probe(command, env):
    result = subprocess.run(command, capture_output=True, text=True, env=env)
    if result.returncode != 0:
        sys.exit(f"{command[0]} failed with exit status {result.returncode}: {result.stderr}")
    return dict(line.split("=", 1) for line in result.stdout.splitlines() if "=" in line)


def main():
    root = Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(root / "build"))
    parser.add_argument("--rows", type=int, default=1_000_000)
    parser.add_argument("--rounds", type=int, default=3)
    args = parser.parse_args()

    build = Path(args.build)
    subprocess.run(["cmake", "--build", str(build), "--target", "codfisc", "make_people_csv", "list_probe"],
                   check=True, stdout=subprocess.DEVNULL)
    codfisc = build / "cli" / "codfisc"
    maker = build / "bench" / "make_people_csv"
    list_probe = build / "bench" / "list" / "list_probe"
    env = dict(os.environ)
    if "QT_QPA_PLATFORM" not in env and "DISPLAY" not in env:
        env["QT_QPA_PLATFORM"] = "offscreen"

    with tempfile.TemporaryDirectory() as folder:
        big = Path(folder) / "people.csv"
        small = Path(folder) / "ten-thousand.csv"
        with open(big, "wb") as out:
            subprocess.run([str(maker), str(args.rows)], stdout=out, check=True)
        with open(small, "wb") as out:
            subprocess.run([str(maker), "10000"], stdout=out, check=True)
        subprocess.run(["cat", str(big)], stdout=subprocess.DEVNULL, check=True)
        size = big.stat().st_size

        codfisc_times, window_runs = [], []
        for _ in range(args.rounds):
            codfisc_times.append(timed([str(codfisc), "check", "--csv", str(big)]))
            window_runs.append(probe([str(list_probe), str(big)], env))
        xlsx_runs = [probe([str(list_probe), "--xlsx-from", str(small)], env) for _ in range(args.rounds)]

    window_times = [float(run["seconds"]) for run in window_runs]
    codfisc_median = statistics.median(codfisc_times)
    window_median = statistics.median(window_times)
    last = window_runs[-1]
    print(f"rows: {args.rows:,} ({size / 1e6:.1f} MB); platform: {env.get('QT_QPA_PLATFORM', 'xcb')}")
    print(f"summary: {last['summary']}")
    print(f"codfisc check --csv median: {codfisc_median:.3f} s  ({', '.join(f'{t:.3f}' for t in codfisc_times)})")
    print(f"list window median:         {window_median:.3f} s  ({', '.join(f'{t:.3f}' for t in window_times)})")
    print(f"ratio of medians:           {window_median / codfisc_median:.2f}  (goal <= 2)")
    growth = max(int(run["resident_growth_kib"]) for run in window_runs) * 1024
    held = int(last["rows_bytes"])
    print(f"memory: rows hold {held / 1e6:.1f} MB ({held / size:.2f}x the file), resident growth "
          f"{growth / 1e6:.1f} MB ({growth / size:.2f}x the file)  (goal <= 2)")
    waits = [float(run["key_wait_max_ms"]) for run in window_runs]
    p99 = [float(run["key_wait_p99_ms"]) for run in window_runs]
    presses = sum(int(run["key_presses"]) for run in window_runs)
    print(f"key press wait while loading: worst {max(waits):.1f} ms, 99th percentile {max(p99):.1f} ms "
          f"over {presses} presses  (goal < 50 ms)")
    xlsx_times = [float(run["seconds"]) for run in xlsx_runs]
    print(f"10,000-row .xlsx opened: median {statistics.median(xlsx_times):.3f} s  "
          f"({', '.join(f'{t:.3f}' for t in xlsx_times)})  (goal <= 1 s); {xlsx_runs[-1]['summary']}")


if __name__ == "__main__":
    main()
