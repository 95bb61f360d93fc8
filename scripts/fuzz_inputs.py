#!/usr/bin/env python3
"""Whole-program fuzzing of kelto on absurd input values (not part of CI).

Takes every input (examples/*/DATA.txt, tests/input/data/*.txt and two variants of the ball
example: lubricated with churning, and with the heat balance), limits each run to a few output
steps, and replaces every real value of every record, one at a time, by an absurd value. Then
runs record 10.0's lubricant codes, the churning codes and the coolant codes on the ball
example. Each run goes in a temporary folder with a timeout and is classified:

  naninf   status 0 and NaN or infinity in PRINT.txt, SOL*, FINAL or on the screen
  crash    ended by a signal
  timeout  did not end in time
  stop     status 1 (the input was refused or the run stopped with a message)
  ok       status 0 and finite output
  other    any other status

Usage: scripts/fuzz_inputs.py [--kelto build/kelto] [--jobs 6] [--timeout 5] [--only NAME] [--all] [--values V1,V2,...]
Prints the counts per class and the cases of the classes naninf, crash, timeout and other.
"""
import argparse
import collections
import concurrent.futures
import glob
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ABSURD = ["1e300", "-1e300", "0.0", "-1.0", "1e-300"]
REAL = re.compile(r"^[+-]?(\d+\.\d*|\.\d+|\d+)([eEdD][+-]?\d+)?$")
NONFINITE = re.compile(r"\b(nan|inf|infinity)\b", re.IGNORECASE)
STEPS = 3


def is_real(tok):
    # Integers are codes and counts; only values written as reals are replaced.
    return bool(REAL.match(tok)) and not re.fullmatch(r"[+-]?\d+", tok)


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


def cases(only, values=ABSURD):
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
                if not is_real(toks[k]):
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


def run(kelto, timeout, case):
    name, lines = case
    with tempfile.TemporaryDirectory(prefix="kelfuzz") as d:
        with open(os.path.join(d, "DATA.txt"), "w", encoding="utf-8", errors="surrogateescape") as f:
            f.write("\n".join(lines) + "\n")
        try:
            p = subprocess.run([kelto], cwd=d, stdin=subprocess.DEVNULL, capture_output=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            return name, "timeout", ""
        if p.returncode < 0:
            return name, "crash", "signal %d" % -p.returncode
        if p.returncode == 1:
            return name, "stop", ""
        if p.returncode != 0:
            return name, "other", "status %d" % p.returncode
        texts = {"screen": p.stdout.decode("utf-8", "replace")}
        for f in ["PRINT.txt", "FINAL"] + ["SOL%d" % k for k in range(1, 10)]:
            path = os.path.join(d, f)
            if os.path.exists(path):
                with open(path, encoding="utf-8", errors="replace") as g:
                    texts[f] = g.read()
        for f, t in texts.items():
            m = NONFINITE.search(t)
            if m:
                line = t[: m.start()].count("\n") + 1
                return name, "naninf", "%s line %d: %s" % (f, line, t.split("\n")[line - 1].strip()[:120])
        return name, "ok", ""


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--kelto", default=os.path.join(ROOT, "build/kelto"))
    a.add_argument("--jobs", type=int, default=6)
    a.add_argument("--timeout", type=float, default=5.0)
    a.add_argument("--only", default="")
    a.add_argument("--all", action="store_true", help="list every case with its class")
    a.add_argument("--values", default=",".join(ABSURD), help="comma-separated replacement values")
    o = a.parse_args()
    o.kelto = os.path.abspath(o.kelto)
    counts = collections.Counter()
    bad = []
    with concurrent.futures.ThreadPoolExecutor(o.jobs) as ex:
        for name, cls, why in ex.map(lambda c: run(o.kelto, o.timeout, c), cases(o.only, o.values.split(","))):
            counts[cls] += 1
            if o.all or cls in ("naninf", "crash", "timeout", "other"):
                bad.append((cls, name, why))
    for cls, name, why in sorted(bad):
        print("%-8s %s  %s" % (cls, name, why))
    print("runs %d: " % sum(counts.values()) + ", ".join("%s %d" % (c, counts[c]) for c in
          ("ok", "stop", "naninf", "crash", "timeout", "other")))
    return 0


if __name__ == "__main__":
    sys.exit(main())
