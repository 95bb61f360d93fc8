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
    """The text with its numbers taken out, and the numbers."""
    nums = NUMBER.findall(text)
    return NUMBER.sub("#", text), nums


def value(s):
    return float(s.replace("D", "E").replace("d", "e"))


def compare_file(a, b, rtol):
    with open(a, "rb") as f:
        ta = f.read().decode("latin-1")
    with open(b, "rb") as f:
        tb = f.read().decode("latin-1")
    if ta == tb:
        return "identical", 0.0, []
    sa, na = split(ta)
    sb, nb = split(tb)
    if sa != sb or len(na) != len(nb):
        return "text differs", None, []
    worst = 0.0
    bad = []
    for x, y in zip(na, nb):
        if x == y:
            continue
        vx, vy = value(x), value(y)
        scale = max(abs(vx), abs(vy))
        if scale < 1e-300:
            continue
        rel = abs(vx - vy) / scale
        worst = max(worst, rel)
        if rel > rtol:
            bad.append((x, y, rel))
    return ("within tolerance" if not bad else "numbers differ"), worst, bad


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
            verdict, worst, bad = compare_file(pa, pb, args.rtol)
            line = f"{name}/{fn}: {verdict}"
            if worst:
                line += f" (largest relative difference {worst:.3g})"
            print(line)
            for x, y, rel in bad[:5]:
                print(f"    {x} against {y} ({rel:.3g})")
            if verdict in ("text differs", "numbers differ"):
                ok = False
    if not args.keep:
        subprocess.run(["rm", "-rf", base])
    print("all outputs agree" if ok else "outputs differ")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
