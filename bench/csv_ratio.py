#!/usr/bin/env python3
"""Times `codfisc check --csv` against `awk -F, '{print $2}'` over the same
made-up CSV file, in one run, and prints the ratio (goal: at most 1).

    bench/csv_ratio.py [--build build] [--rows 1000000] [--rounds 5] [--to-file] [--codfisc PATH]
                       [--stdin] [--also PATH]

Builds codfisc and make_people_csv in the build folder, writes the file into a
temporary folder, reads it once so that both start from the page cache, then
runs the two commands alternately; each figure is the median of the rounds.
Both write to /dev/null, or with --to-file each to a file in the temporary
folder (as a person saving the result would). --codfisc times another build of
codfisc, such as one from before a change; --also times another build in the
same rounds, alternately, so that the two compare in one run. --stdin reads
a list of bare codes (the file's code column) from standard input instead:
`codfisc check` and `codfisc check --csv` against `awk '{print $1}'` (goal: at
most 1.3). It also prints codfisc's peak memory on the whole
file and on a file of a hundredth the rows (with GNU time, when installed):
streaming keeps them alike.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path


def timed(command, output=os.devnull, source=None):
    """Wall time in seconds of one run, standard input from source when given."""
    with open(output, "wb") as sink, open(source or os.devnull, "rb") as given:
        start = time.perf_counter()
        code = subprocess.run(command, stdout=sink, stdin=given).returncode
        elapsed = time.perf_counter() - start
    # codfisc exits 1 because the file holds invalid codes on purpose.
    if code not in (0, 1):
        sys.exit(f"{command[0]} failed with exit status {code}")
    return elapsed


def peak_memory(command):
    """Peak resident memory in KiB, through GNU time: a child forked from
    this process would count this process's memory too."""
    if not os.path.exists("/usr/bin/time"):
        return None
    with open(os.devnull, "wb") as sink:
        result = subprocess.run(["/usr/bin/time", "-f", "%M"] + command, stdout=sink, stderr=subprocess.PIPE,
                                text=True)
    return int(result.stderr.strip().splitlines()[-1])


def main():
    root = Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(root / "build"))
    parser.add_argument("--rows", type=int, default=1_000_000)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--to-file", action="store_true", help="write the output to a file, not /dev/null")
    parser.add_argument("--codfisc", help="the codfisc to time (default: the one in the build folder)")
    parser.add_argument("--also", help="another codfisc, timed in the same rounds")
    parser.add_argument("--stdin", action="store_true", help="bare codes on standard input")
    args = parser.parse_args()

    build = Path(args.build)
    subprocess.run(["cmake", "--build", str(build), "--target", "codfisc", "make_people_csv"], check=True,
                   stdout=subprocess.DEVNULL)
    codfisc = Path(args.codfisc) if args.codfisc else build / "cli" / "codfisc"
    maker = build / "bench" / "make_people_csv"

    with tempfile.TemporaryDirectory() as folder:
        big = Path(folder) / "people.csv"
        small = Path(folder) / "few-people.csv"
        with open(big, "wb") as out:
            subprocess.run([str(maker), str(args.rows)], stdout=out, check=True)
        with open(small, "wb") as out:
            subprocess.run([str(maker), str(max(args.rows // 100, 1))], stdout=out, check=True)
        # Into the page cache, without holding the file in this process: a
        # forked child's peak memory would count it.
        subprocess.run(["cat", str(big)], stdout=subprocess.DEVNULL, check=True)
        size = big.stat().st_size

        output = str(Path(folder) / "out.csv") if args.to_file else os.devnull
        codes = None
        if args.stdin:
            codes = Path(folder) / "codes.txt"
            with open(big, "rb") as table, open(codes, "wb") as out:
                next(table)
                for line in table:
                    out.write(line.split(b",")[1] + b"\n")
            awk = ["awk", "{print $1}"]
            commands = {"check": ["check"], "check --csv": ["check", "--csv"]}
        else:
            awk = ["awk", "-F,", "{print $2}", str(big)]
            commands = {"check --csv": ["check", "--csv", str(big)]}
        builds = {"codfisc": codfisc}
        if args.also:
            builds["also"] = Path(args.also)
        times = {"awk": []}
        for build_name in builds:
            for command_name in commands:
                times[(build_name, command_name)] = []
        for _ in range(args.rounds):
            times["awk"].append(timed(awk, output, codes))
            for build_name, build_path in builds.items():
                for command_name, command in commands.items():
                    times[(build_name, command_name)].append(timed([str(build_path)] + command, output, codes))
        big_peak = small_peak = None
        if not args.stdin:
            big_peak = peak_memory([str(codfisc), "check", "--csv", str(big)])
            small_peak = peak_memory([str(codfisc), "check", "--csv", str(small)])

    awk_times = times["awk"]
    awk_median = statistics.median(awk_times)
    awk_name = os.path.basename(os.path.realpath(subprocess.run(["sh", "-c", "command -v awk"],
                                                                capture_output=True, text=True).stdout.strip()))
    source = "bare codes on standard input" if args.stdin else f"{size / 1e6:.1f} MB"
    print(f"rows: {args.rows:,} ({source}), output to {'a file' if args.to_file else '/dev/null'}")
    print(f"awk ({awk_name}) median:  {awk_median:.3f} s  ({', '.join(f'{t:.3f}' for t in awk_times)})")
    goal = 1.3 if args.stdin else 1
    for build_name, build_path in builds.items():
        for command_name in commands:
            runs = times[(build_name, command_name)]
            median = statistics.median(runs)
            ratios = [c / a for c, a in zip(runs, awk_times)]
            print(f"{build_name} {command_name} ({build_path}) median: {median:.3f} s  "
                  f"({', '.join(f'{t:.3f}' for t in runs)})")
            print(f"    ratio of medians: {median / awk_median:.2f}  "
                  f"(per round {min(ratios):.2f} to {max(ratios):.2f}; goal <= {goal})")
    if args.stdin:
        pass
    elif big_peak is None:
        print("codfisc peak memory: not measured (/usr/bin/time, Debian package time, is missing)")
    else:
        print(f"codfisc peak memory: {big_peak:,} KiB on {args.rows:,} rows, "
              f"{small_peak:,} KiB on {max(args.rows // 100, 1):,} rows")


if __name__ == "__main__":
    main()
