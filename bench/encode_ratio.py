#!/usr/bin/env python3
"""Times `codfisc encode --csv` against `codfisc check --csv` on the same
made-up file of persons with their codes, in one run, and prints the ratio
(goal: at most 2).

    bench/encode_ratio.py [--build build] [--rows 1000000] [--rounds 5] [--earlier CODFISC]

make_people_csv --persons writes the file (places as people write them, some
with the province or the state in a column of its own); both commands read it
from the page cache and write to /dev/null, alternately; each figure is the
median of the rounds. Peak memory of encode --csv on the whole file and on a
file of a hundredth the rows (with GNU time) shows whether it streams.
With --earlier, another build's codfisc (an older commit's, say) runs encode
--csv in the same rounds, so that a change is measured in one run.
With --window, the list window's "Calcola i codici" on the same persons
without the code column (through
list_probe, offscreen unless QT_QPA_PLATFORM or DISPLAY says otherwise) against
encode --csv (goal: at most 2), and how long a key press in another window
waits meanwhile (goal: under 50 ms).
"""
import os
import argparse
import statistics
import subprocess
import tempfile
from pathlib import Path

from csv_ratio import peak_memory, timed


def main():
    root = Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(root / "build"))
    parser.add_argument("--rows", type=int, default=1_000_000)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--window", action="store_true", help="also time the list window's \"Calcola i codici\"")
    parser.add_argument("--earlier", help="another build's codfisc, whose encode --csv is timed in the same rounds")
    args = parser.parse_args()

    build = Path(args.build)
    targets = ["codfisc", "make_people_csv"] + (["list_probe"] if args.window else [])
    subprocess.run(["cmake", "--build", str(build), "--target"] + targets, check=True, stdout=subprocess.DEVNULL)
    codfisc = str(build / "cli" / "codfisc")
    maker = str(build / "bench" / "make_people_csv")

    with tempfile.TemporaryDirectory() as folder:
        big = Path(folder) / "persons.csv"
        small = Path(folder) / "few-persons.csv"
        with open(big, "wb") as out:
            subprocess.run([maker, str(args.rows), "--persons"], stdout=out, check=True)
        with open(small, "wb") as out:
            subprocess.run([maker, str(max(args.rows // 100, 1)), "--persons"], stdout=out, check=True)
        subprocess.run(["cat", str(big)], stdout=subprocess.DEVNULL, check=True)

        check_times, encode_times, earlier_times = [], [], []
        for _ in range(args.rounds):
            check_times.append(timed([codfisc, "check", "--csv", str(big)]))
            encode_times.append(timed([codfisc, "encode", "--csv", str(big)]))
            if args.earlier:
                earlier_times.append(timed([args.earlier, "encode", "--csv", str(big)]))
        check, encode = statistics.median(check_times), statistics.median(encode_times)
        print(f"{args.rows} rows, {big.stat().st_size / 1e6:.1f} MB")
        print(f"check --csv   {check:.3f} s (rounds: {', '.join(f'{t:.3f}' for t in check_times)})")
        print(f"encode --csv  {encode:.3f} s (rounds: {', '.join(f'{t:.3f}' for t in encode_times)})")
        print(f"ratio {encode / check:.2f} (goal: at most 2)")
        if args.earlier:
            earlier = statistics.median(earlier_times)
            print(f"earlier encode --csv {earlier:.3f} s (rounds: {', '.join(f'{t:.3f}' for t in earlier_times)}): "
                  f"ratio {earlier / check:.2f} to this check --csv, {earlier / encode:.2f} times this encode --csv")
        whole = peak_memory([codfisc, "encode", "--csv", str(big)])
        few = peak_memory([codfisc, "encode", "--csv", str(small)])
        if whole is not None:
            print(f"peak memory of encode --csv: {whole} KiB for {args.rows} rows, {few} KiB for "
                  f"{max(args.rows // 100, 1)}")
        if args.window:
            env = dict(os.environ)
            if "DISPLAY" not in env:
                env.setdefault("QT_QPA_PLATFORM", "offscreen")
            # The window offers "Calcola i codici" for a list without codes:
            # the same persons, the code column cut out, for both.
            persons = Path(folder) / "persons-without-codes.csv"
            with open(persons, "wb") as out:
                subprocess.run(["cut", "-d,", "-f1,3-", str(big)], stdout=out, check=True)
            probe = [str(build / "bench" / "list" / "list_probe"), "--compute", str(persons)]
            window_times, encode_again = [], []
            for _ in range(max(args.rounds // 2, 1)):
                result = subprocess.run(probe, capture_output=True, text=True, env=env, check=True)
                found = dict(line.split("=", 1) for line in result.stdout.splitlines() if "=" in line)
                window_times.append(float(found["seconds"]))
                encode_again.append(timed([codfisc, "encode", "--csv", str(persons)]))
                print(f"window: {found['seconds']} s, {found['summary']}, key wait max {found['key_wait_max_ms']} ms, "
                      f"p99 {found['key_wait_p99_ms']} ms")
            window, again = statistics.median(window_times), statistics.median(encode_again)
            print(f"window {window:.3f} s vs encode --csv {again:.3f} s: ratio {window / again:.2f} (goal: at most 2)")


if __name__ == "__main__":
    main()
