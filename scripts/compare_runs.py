#!/usr/bin/env python3
"""Runs two builds of the simulator on the example and the sample inputs and compares their
outputs (PRINT.txt, SOL1..SOL9, FINAL and the graphics file, whatever a run writes).

    scripts/compare_runs.py OLD_KELTO NEW_KELTO [--rtol 1e-12] [--keep DIR]

Text must agree exactly; numbers agree when |a - b| <= rtol * max(|a|, |b|) (or both are
below 1e-300); the largest relative difference of each file is printed. Besides the
inputs as they are and the four roller examples, the ball example runs lengthened to --steps
steps.
Exit status 0 when every file agrees, 1 otherwise.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
EXAMPLE = os.path.join(ROOT, "examples", "ball", "DATA.txt")
INPUTS = [("example", EXAMPLE)] + [
    (name, os.path.join(ROOT, "tests", "input", "data", name + ".txt"))
    for name in ("ball", "cylindrical", "spherical", "tapered", "sphtapered")
] + [
    ("ex-" + name, os.path.join(ROOT, "examples", name, "DATA.txt"))
    for name in ("cylindrical", "spherical", "tapered", "spherical-tapered")
]
NUMBER = re.compile(r"[-+]?(?:\d+\.\d*|\.\d+|\d+)(?:[EeDd][-+]?\d+)?")


def lengthen(text, steps):
    """The input with its step limit raised to `steps` and the report printed every
    steps/10 steps (fields 12 and 7 of REC1)."""
    out = []
    for line in text.splitlines(True):
        f = line.split()
        if f and f[0] == "REC1" and len(f) >= 15:
            f[12] = str(steps)
            f[7] = str(max(1, steps // 10))
            line = "REC1      " + "  ".join(f[1:15]) + "\n"
        out.append(line)
    return "".join(out)


def run(kelto, data, where, steps=None):
    os.makedirs(where, exist_ok=True)
    with open(data) as f, open(os.path.join(where, "DATA.txt"), "w") as g:
        text = f.read()
        g.write(lengthen(text, steps) if steps else text)
    p = subprocess.run([kelto], cwd=where, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                       timeout=1800)
    with open(os.path.join(where, "screen.txt"), "wb") as g:
        g.write(p.stdout)
    return p.returncode


def split(text):
    """The text with its numbers taken out, and the numbers. In a fixed-width field a minus
    sign takes the place of a blank, so one blank before a number goes with the number."""
    nums = NUMBER.findall(text)
    return NUMBER.sub("#", text).replace(" #", "#"), nums


def value(s):
    return float(s.replace("D", "E").replace("d", "e"))


class Difference:
    """The comparison of two output files: the verdict, the largest relative difference of
    their numbers, the differing numbers (old, new, relative difference) and the first
    difference (line number, old line, new line, old value, new value; values None when the
    text of the line differs)."""

    def __init__(self):
        self.verdict, self.worst, self.bad, self.first = "identical", 0.0, [], None

    def describe(self):
        n, la, lb, x, y = self.first
        if x is None:
            return (f"line {n}: the text differs\n    old: {la.rstrip()}\n    new: {lb.rstrip()}")
        return (f"line {n}: {x} against {y}\n    old: {la.rstrip()}\n    new: {lb.rstrip()}")


def compare_file(a, b, rtol):
    """Compares two files line by line: text exactly, numbers within rtol."""
    with open(a, "rb") as f:
        la = f.read().decode("latin-1").splitlines()
    with open(b, "rb") as f:
        lb = f.read().decode("latin-1").splitlines()
    d = Difference()
    if la == lb:
        return d
    for n in range(max(len(la), len(lb))):
        x = la[n] if n < len(la) else ""
        y = lb[n] if n < len(lb) else ""
        if x == y:
            continue
        sx, nx = split(x)
        sy, ny = split(y)
        if n >= len(la) or n >= len(lb) or sx != sy or len(nx) != len(ny):
            d.verdict = "text differs"
            if d.first is None:
                d.first = (n + 1, x if n < len(la) else "(end of file)",
                           y if n < len(lb) else "(end of file)", None, None)
            continue
        for u, v in zip(nx, ny):
            if u == v:
                continue
            vx, vy = value(u), value(v)
            scale = max(abs(vx), abs(vy))
            if scale < 1e-300:
                continue
            rel = abs(vx - vy) / scale
            d.worst = max(d.worst, rel)
            if rel > rtol:
                d.bad.append((u, v, rel))
                if d.first is None:
                    d.first = (n + 1, x, y, u, v)
    if d.verdict != "text differs":
        d.verdict = "numbers differ" if d.bad else "within tolerance"
    return d


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("old")
    ap.add_argument("new")
    ap.add_argument("--rtol", type=float, default=1e-12)
    ap.add_argument("--keep", help="directory for the runs (kept)")
    ap.add_argument("--steps", type=int, default=2000,
                    help="step limit of the lengthened example run (0: none)")
    ap.add_argument("--only", help="comma-separated input names")
    args = ap.parse_args()
    base = args.keep or tempfile.mkdtemp(prefix="kel_compare_")
    ok = True
    inputs = [(n, d, None) for n, d in INPUTS]
    if args.steps:
        inputs.append(("example-long", EXAMPLE, args.steps))
    for name, data, steps in inputs:
        if args.only and name not in args.only.split(","):
            continue
        da, db = os.path.join(base, name, "old"), os.path.join(base, name, "new")
        ra = run(os.path.abspath(args.old), data, da, steps)
        rb = run(os.path.abspath(args.new), data, db, steps)
        if ra != rb:
            print(f"{name}: exit status {ra} against {rb}")
            ok = False
        files = sorted(set(os.listdir(da)) | set(os.listdir(db)))
        for fn in files:
            if fn == "DATA.txt":
                continue
            pa, pb = os.path.join(da, fn), os.path.join(db, fn)
            if not (os.path.exists(pa) and os.path.exists(pb)):
                print(f"{name}/{fn}: written by one run only")
                ok = False
                continue
            d = compare_file(pa, pb, args.rtol)
            line = f"{name}/{fn}: {d.verdict}"
            if d.worst:
                line += f" (largest relative difference {d.worst:.3g})"
            print(line)
            if d.first:
                print("    first difference at " + d.describe())
            for x, y, rel in d.bad[:5]:
                print(f"    {x} against {y} ({rel:.3g})")
            if d.verdict in ("text differs", "numbers differ"):
                ok = False
    if not args.keep:
        subprocess.run(["rm", "-rf", base])
    print("all outputs agree" if ok else "outputs differ")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
