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
import resource
import statistics
import subprocess
import tempfile
from pathlib import Path

from csv_ratio import peak_memory, timed


def timed_cpu(command):
    """Wall time and processor time (user and system, every thread) of one
    run, in seconds."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    wall = timed(command)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return wall, (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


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
        check_cpu, encode_cpu, earlier_cpu = [], [], []
        for _ in range(args.rounds):
            for times, cpus, command in ((check_times, check_cpu, [codfisc, "check", "--csv", str(big)]),
                                         (encode_times, encode_cpu, [codfisc, "encode", "--csv", str(big)])) + (
                    ((earlier_times, earlier_cpu, [args.earlier, "encode", "--csv", str(big)]),)
                    if args.earlier else ()):
                wall, cpu = timed_cpu(command)
                times.append(wall)
                cpus.append(cpu)
        check, encode = statistics.median(check_times), statistics.median(encode_times)
        check_p, encode_p = statistics.median(check_cpu), statistics.median(encode_cpu)
        print(f"{args.rows} rows, {big.stat().st_size / 1e6:.1f} MB")
        print(f"check --csv   {check:.3f} s (rounds: {', '.join(f'{t:.3f}' for t in check_times)}); "
              f"processor {check_p:.3f} s")
        print(f"encode --csv  {encode:.3f} s (rounds: {', '.join(f'{t:.3f}' for t in encode_times)}); "
              f"processor {encode_p:.3f} s")
        print(f"ratio {encode / check:.2f} (goal: at most 2); of processor time {encode_p / check_p:.2f}")
        if args.earlier:
            earlier, earlier_p = statistics.median(earlier_times), statistics.median(earlier_cpu)
            print(f"earlier encode --csv {earlier:.3f} s (rounds: {', '.join(f'{t:.3f}' for t in earlier_times)}): "
                  f"ratio {earlier / check:.2f} to this check --csv, {earlier / encode:.2f} times this encode --csv; "
                  f"processor {earlier_p:.3f} s, {earlier_p / check_p:.2f} of check's")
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
            window_times, window_cpu, encode_again, encode_again_cpu = [], [], [], []
            for _ in range(max(args.rounds // 2, 1)):
                result = subprocess.run(probe, capture_output=True, text=True, env=env, check=True)
                found = dict(line.split("=", 1) for line in result.stdout.splitlines() if "=" in line)
                window_times.append(float(found["seconds"]))
                window_cpu.append(float(found["processor_seconds"]))
                wall, cpu = timed_cpu([codfisc, "encode", "--csv", str(persons)])
                encode_again.append(wall)
                encode_again_cpu.append(cpu)
                print(f"window: {found['seconds']} s (processor {found['processor_seconds']} s), {found['summary']}, "
                      f"key wait max {found['key_wait_max_ms']} ms, p99 {found['key_wait_p99_ms']} ms")
            window, again = statistics.median(window_times), statistics.median(encode_again)
            window_p, again_p = statistics.median(window_cpu), statistics.median(encode_again_cpu)
            print(f"window {window:.3f} s vs encode --csv {again:.3f} s: ratio {window / again:.2f} (goal: at most 2); "
                  f"processor {window_p:.3f} s vs {again_p:.3f} s: {window_p / again_p:.2f}")


if __name__ == "__main__":
    main()
