#!/usr/bin/env python3
"""Whole-program fuzzing of kelto on absurd input values.

Inputs: every examples/*/DATA.txt, tests/input/data/*.txt and two variants of the ball
example (lubricated with churning, and with the heat balance), each limited to a few output
steps. Two kinds of campaign:

  sweep (default)  every real value of every record replaced, one at a time, by each of a few
                   absurd values; then the lubricant, churning and coolant codes on the ball
                   example.
  --random N       N mutants drawn with a fixed seed (--seed): each changes one to three values
                   (integers and reals) of one or two records of an input chosen at random, to
                   absurd or merely odd values.

Each run goes in a temporary folder with a timeout and is classified:

  crash    ended by a signal, or a sanitizer (AddressSanitizer, UndefinedBehaviorSanitizer,
           LeakSanitizer) reported an error, whatever the status
  timeout  did not end in time
  naninf   status 0 and NaN, an infinity or a field of asterisks (****) in PRINT.txt, SOL*,
           FINAL or on the screen
  silent   status 1 with nothing on the screen (a refusal the user cannot see)
  stop     status 1 with a message on the screen (the input was refused or the run stopped)
  ok       status 0 and finite output
  other    any other status

Usage: scripts/fuzz_inputs.py [--kelto build/kelto] [--jobs 3] [--timeout 60] [--only NAME]
                              [--random N --seed S] [--all] [--gate] [--values V1,V2,...]
Prints the counts per class and the cases of the classes crash, timeout, naninf, silent and
other. With --gate the exit status is 1 when any case falls in one of those classes.
"""
import argparse
import collections
import concurrent.futures
import glob
import os
import random
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ABSURD = ["1e300", "-1e300", "0.0", "-1.0", "1e-300"]
REAL = re.compile(r"^[+-]?(\d+\.\d*|\.\d+|\d+)([eEdD][+-]?\d+)?$")
INTEGER = re.compile(r"^[+-]?\d+$")
# The program writes a value that is no number as NaN, Infinity or Inf (with its sign): text
# such as "AT INF SLIP" or "Infinite" is not one.
NONFINITE = re.compile(r"(?<![A-Za-z])(NaN|[+-]?Inf(inity)?)(?![A-Za-z])")
# A numeric field too narrow for its value; a line of asterisks alone is a banner.
STARS = re.compile(r"\*{4,}")
SANITIZER = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|UndefinedBehaviorSanitizer")
STEPS = 3
BAD = ("crash", "timeout", "naninf", "silent", "other")

# Replacement values of a random mutation.
REAL_VALUES = ["1e300", "-1e300", "0.0", "-1.0", "1e-300", "1e30", "-1e30", "1e-30", "2.0", "0.5", "1e6", "-1e6",
               "1e-9", "1e9", "3.0e5"]
INT_VALUES = ["0", "-1", "1", "2", "3", "4", "5", "7", "9", "12", "99", "1000", "2147483647", "-2147483648"]


def fields(line):
    """Token positions of the values of a record line (label first, then values until a word)."""
    toks = line.split()
    out = []
    for k, t in enumerate(toks[1:], start=1):
        if not REAL.match(t):
            break
        out.append(k)
    return toks, out


def set_record(lines, label, new):
    for k, l in enumerate(lines):
        if l.split() and l.split()[0] == label:
            lines[k] = new
            return
    raise KeyError(label)


def insert_after(lines, label, new):
    for k, l in enumerate(lines):
        if l.split() and l.split()[0] == label:
            lines.insert(k + 1, new)
            return
    raise KeyError(label)


def set_field(lines, label, index, value):
    for k, l in enumerate(lines):
        toks = l.split()
        if toks and toks[0] == label:
            toks[index] = value
            lines[k] = "  ".join(toks)
            return
    raise KeyError(label)


def short(lines):
    """The input with its step limit (record 1, field 12) set to a few steps."""
    lines = list(lines)
    set_field(lines, "REC1", 12, str(STEPS))
    return lines


def read(path):
    with open(path, encoding="utf-8", errors="surrogateescape") as f:
        return f.read().splitlines()


def ball():
    return read(os.path.join(ROOT, "examples/ball/DATA.txt"))


def lubricated(ktrac=1, kchrn=1):
    l = ball()
    set_field(l, "REC10.0", 1, str(ktrac))
    insert_after(l, "RERACE", "FILM      1.0E-8  1.0E3")
    if ktrac == 9:
        insert_after(l, "FILM", "LUBNAME   'Mineral oil ISO VG 68'")
        insert_after(l, "LUBNAME", "LUBPROP   313.15  0.06  2.0E-8  0.0  0.0  0.13  870.0  1900.0")
        insert_after(l, "LUBPROP", "LUBTRAC   0.05  1.5E-8  0.03")
    if kchrn != 0:
        set_field(l, "REC3.3", 8, str(kchrn))
        insert_after(l, "CAGERACE", "CHURN     870.0  0.02" if kchrn == 2 else "CHURN     1.0  1.0  0.0  323.15")
    return l


def thermal(kcoolant=14, ktrac=0):
    l = ball() if ktrac == 0 else lubricated(ktrac, 0)
    set_field(l, "REC1", 11, "1")
    insert_after(l, "VARIATION", "REC2.4    %d  0  0  1  1" % kcoolant)
    insert_after(l, "CAGE1", "THERMAL   323.15  1.0E-5  0.0  0.0  0.0  0.0  0.0")
    if kcoolant == 2:
        insert_after(l, "THERMAL", "COOLANT   870.0  0.03  1900.0  0.13")
    return l


def inputs():
    out = []
    for p in sorted(glob.glob(os.path.join(ROOT, "examples/*/DATA.txt"))):
        out.append(("example-" + os.path.basename(os.path.dirname(p)), read(p)))
    for p in sorted(glob.glob(os.path.join(ROOT, "tests/input/data/*.txt"))):
        out.append(("sample-" + os.path.basename(p)[:-4], read(p)))
    out.append(("ball-lubricated-churning", lubricated()))
    out.append(("ball-thermal", thermal(2, 1)))
    return out


def sweep(only, values=ABSURD):
    for name, lines in inputs():
        if only and only not in name:
            continue
        base = short(lines)
        yield (name + " unchanged", base)
        for n, line in enumerate(base):
            toks, idx = fields(line)
            if not toks or toks[0] in ("REC1", "RUNID", "LUBNAME", "FILES"):
                continue
            for k in idx:
                if INTEGER.match(toks[k]):  # integers are codes and counts: the random campaign
                    continue
                for v in values:
                    t = list(toks)
                    t[k] = v
                    l = list(base)
                    l[n] = "  ".join(t)
                    yield ("%s %s value %d = %s" % (name, toks[0], k, v), l)
    if only:
        return
    for ktrac in range(1, 21):
        yield ("ball kTrac = %d" % ktrac, short(lubricated(ktrac, 0)))
    for kchrn in range(0, 15):
        yield ("ball kChrn = %d with kTrac = 1" % kchrn, short(lubricated(1, kchrn)))
        l = ball()
        if kchrn != 0:
            set_field(l, "REC3.3", 8, str(kchrn))
            insert_after(l, "CAGERACE", "CHURN     870.0  0.02" if kchrn == 2 else "CHURN     1.0  1.0  0.0  323.15")
        yield ("ball kChrn = %d without a lubricant" % kchrn, short(l))
    for kcool in range(0, 16):
        yield ("ball kCoolant = %d" % kcool, short(thermal(kcool)))
        yield ("ball kCoolant = %d with kTrac = 1" % kcool, short(thermal(kcool, 1)))


def mutants(only, count, seed):
    """`count` random mutants of the inputs, the same for the same seed."""
    rng = random.Random(seed)
    pool = [(name, short(lines)) for name, lines in inputs() if not only or only in name]
    for m in range(count):
        name, base = pool[rng.randrange(len(pool))]
        lines = list(base)
        records = [n for n, l in enumerate(lines) if fields(l)[1] and fields(l)[0][0] not in ("RUNID", "LUBNAME", "FILES")]
        what = []
        for _ in range(rng.choice((1, 1, 2))):
            n = rng.choice(records)
            toks, idx = fields(lines[n])
            for k in rng.sample(idx, min(len(idx), rng.choice((1, 1, 2, 3)))):
                if INTEGER.match(toks[k]):
                    # The step limit stays short: the campaign looks for faults, not long runs.
                    if toks[0] == "REC1" and k == 12:
                        continue
                    v = rng.choice(INT_VALUES)
                else:
                    v = rng.choice(REAL_VALUES)
                    if rng.random() < 0.3:  # an odd value near the real one
                        v = "%.6g" % (float(toks[k].replace("d", "e").replace("D", "e")) * rng.choice((-1.0, 10.0, 0.1, 1e3)))
                what.append("%s %d = %s" % (toks[0], k, v))
                toks[k] = v
            lines[n] = "  ".join(toks)
        yield ("mutant %d of %s: %s" % (m + 1, name, ", ".join(what)), lines)


def nonfinite_or_stars(text):
    """Position and kind of the first NaN, infinity or field of asterisks in text, or None."""
    for lineno, line in enumerate(text.split("\n"), start=1):
        m = NONFINITE.search(line)
        if m:
            return lineno, line
        if STARS.search(line) and line.strip().strip("*"):
            return lineno, line
    return None


def run(kelto, timeout, case):
    name, lines = case
    with tempfile.TemporaryDirectory(prefix="kelfuzz") as d:
        with open(os.path.join(d, "DATA.txt"), "w", encoding="utf-8", errors="surrogateescape") as f:
            f.write("\n".join(lines) + "\n")
        env = dict(os.environ)
        env.setdefault("ASAN_OPTIONS", "detect_leaks=1")
        env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1")
        try:
            p = subprocess.run([kelto], cwd=d, stdin=subprocess.DEVNULL, capture_output=True, timeout=timeout, env=env)
        except subprocess.TimeoutExpired:
            return name, "timeout", ""
        err = p.stderr.decode("utf-8", "replace")
        screen = p.stdout.decode("utf-8", "replace")
        m = SANITIZER.search(err)
        if m:
            line = err[m.start():].split("\n")[0]
            return name, "crash", "sanitizer: " + line[:160]
        if p.returncode < 0:
            return name, "crash", "signal %d" % -p.returncode
        if p.returncode == 1:
            if not screen.strip():
                return name, "silent", "status 1 and an empty screen"
            return name, "stop", ""
        if p.returncode != 0:
            return name, "other", "status %d" % p.returncode
        texts = {"screen": screen}
        for f in ["PRINT.txt", "FINAL"] + ["SOL%d" % k for k in range(1, 10)]:
            path = os.path.join(d, f)
            if os.path.exists(path):
                with open(path, encoding="utf-8", errors="replace") as g:
                    texts[f] = g.read()
        for f, t in texts.items():
            hit = nonfinite_or_stars(t)
            if hit:
                return name, "naninf", "%s line %d: %s" % (f, hit[0], hit[1].strip()[:120])
        return name, "ok", ""


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--kelto", default=os.path.join(ROOT, "build/kelto"))
    a.add_argument("--jobs", type=int, default=3)
    a.add_argument("--timeout", type=float, default=60.0)
    a.add_argument("--only", default="")
    a.add_argument("--random", type=int, default=0, help="number of random mutants (0: the sweep)")
    a.add_argument("--seed", type=int, default=1)
    a.add_argument("--all", action="store_true", help="list every case with its class")
    a.add_argument("--gate", action="store_true", help="exit status 1 when any case is a crash, timeout, naninf, silent or other")
    a.add_argument("--values", default=",".join(ABSURD), help="comma-separated replacement values of the sweep")
    o = a.parse_args()
    o.kelto = os.path.abspath(o.kelto)
    cases = mutants(o.only, o.random, o.seed) if o.random > 0 else sweep(o.only, o.values.split(","))
    counts = collections.Counter()
    bad = []
    with concurrent.futures.ThreadPoolExecutor(o.jobs) as ex:
        for name, cls, why in ex.map(lambda c: run(o.kelto, o.timeout, c), cases):
            counts[cls] += 1
            if o.all or cls in BAD:
                bad.append((cls, name, why))
    for cls, name, why in sorted(bad):
        print("%-8s %s  %s" % (cls, name, why))
    print("runs %d: " % sum(counts.values()) + ", ".join("%s %d" % (c, counts[c]) for c in
          ("ok", "stop", "naninf", "silent", "crash", "timeout", "other")))
    return 1 if o.gate and any(counts[c] for c in BAD) else 0


if __name__ == "__main__":
    sys.exit(main())
