#!/usr/bin/env python3
"""Times `codfisc encode --place NAME` against `codfisc encode --place CODE`
for the same person, in one run, and prints the ratio (goal: at most 1.3).

    bench/place_ratio.py [--build build] [--rounds 600] [--codfisc PATH]

One whole command each time, as a script or a person runs it: a name is
looked up once in the process, a code is not looked up at all. Names and
codes alternate; each figure is the median of the rounds, of wall time and
of processor time (user and system, which other work on a shared machine
disturbs less). The program's own list of places is used (XDG_DATA_HOME is
an empty folder); standard output and error go to /dev/null. --codfisc
times another build instead (an older one, say), still against its own
code look-up.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

# Typed as people write them, each with the code it gives for the date.
PLACES = [
    ("Roma", "H501"),
    ("Paternò", "G371"),
    ("sant'agata di militello", "I199"),
    ("Bozen", "A952"),
    ("Reggio Emilia", "H223"),
    ("MONZA (MB)", "F704"),
    ("Inghilterra", "Z114"),
]
PERSON = ["--surname", "Rossi", "--name", "Maria", "--sex", "F", "--date", "1990-05-17"]


def timed(command, env):
    """Wall and processor (user and system) time in seconds of one run."""
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    _, status, usage = os.wait4(child.pid, 0)
    elapsed = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"{' '.join(command)} failed with exit status {child.returncode}")
    return elapsed, usage.ru_utime + usage.ru_stime


def main():
    root = Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(root / "build"))
    parser.add_argument("--rounds", type=int, default=600)
    parser.add_argument("--codfisc", help="another build's codfisc to time instead")
    args = parser.parse_args()

    if args.codfisc:
        codfisc = args.codfisc
    else:
        subprocess.run(["cmake", "--build", args.build, "--target", "codfisc"], check=True, stdout=subprocess.DEVNULL)
        codfisc = str(Path(args.build) / "cli" / "codfisc")

    with tempfile.TemporaryDirectory() as folder:
        env = dict(os.environ, XDG_DATA_HOME=folder, XDG_CONFIG_HOME=folder, LC_ALL="C.UTF-8")
        # Both give the same code, or the comparison says nothing.
        for name, code in PLACES:
            answers = [
                subprocess.run([codfisc, "encode", *PERSON, "--place", place], capture_output=True, env=env, check=True).stdout
                for place in (name, code)
            ]
            if answers[0] != answers[1]:
                sys.exit(f"{name!r} and {code} give different codes: {answers}")
        by_name, by_code = [], []
        for round_ in range(args.rounds):
            name, code = PLACES[round_ % len(PLACES)]
            by_name.append(timed([codfisc, "encode", *PERSON, "--place", name], env))
            by_code.append(timed([codfisc, "encode", *PERSON, "--place", code], env))
    print(f"{codfisc}, {args.rounds} rounds, medians")
    for what, column in (("wall", 0), ("processor", 1)):
        name_time = statistics.median(t[column] for t in by_name)
        code_time = statistics.median(t[column] for t in by_code)
        print(f"{what:9}  NAME {name_time * 1000:.2f} ms  CODE {code_time * 1000:.2f} ms  ratio {name_time / code_time:.2f}")

if __name__ == "__main__":
    main()
