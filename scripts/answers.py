#!/usr/bin/env python3
"""Answer files: the committed reference outputs of every example and sample input.

    scripts/answers.py check  --kelto KELTO CASE [--rtol 1e-10] [--scratch DIR]
    scripts/answers.py update --kelto KELTO [CASE ...]
    scripts/answers.py cases [--verify]
    scripts/answers.py readmes [--check]

Each case is an input of examples/ or tests/input/data/: an example as it is shipped, a sample
input with its step limit and output frequencies set as in the table below (record 1
rewritten; nothing else changes), so that the run exercises the dynamics while its outputs
stay small. `check` runs the program in a scratch folder and compares every file it writes
(PRINT.txt, SOL1..SOL9, FINAL, the graphics file), the screen and the exit status with
tests/answers/CASE/: text must agree exactly, numbers within the relative tolerance. On a
difference it names the first differing file, line and value, old and new, and keeps the
scratch folder. `update` rewrites the answer folders.
"""
import argparse
import difflib
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compare_runs  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ANSWERS = os.path.join(ROOT, "tests", "answers")

# name: (input, integrator steps, sub-steps per output step, report, plot and life frequency
# in output steps), or (input, None) to run the input as it stands. The examples run as they
# are shipped, so that their answer files are the outputs a user gets and the READMEs quote
# them; so does the 7206 of docs/new-bearing.md, whose checks quote it. The 6310 and the
# NU 210 there take minutes as written: their cases are their quasi-static starts and ten
# steps, from which docs/lives.md takes their lives. The shaft revolutions each run covers are in docs/conventions.md.
CASES = {
    "ball": ("examples/ball/DATA.txt", None),
    "cylindrical": ("examples/cylindrical/DATA.txt", None),
    "tapered": ("examples/tapered/DATA.txt", None),
    "spherical-tapered": ("examples/spherical-tapered/DATA.txt", None),
    "spherical": ("examples/spherical/DATA.txt", None),
    "thermal": ("examples/thermal/DATA.txt", None),
    "new-7206": ("docs/new-bearing/7206.txt", None),
    "new-6310": ("docs/new-bearing/6310.txt", 10, 1, 10, 1, 1),
    "new-nu210": ("docs/new-bearing/nu210.txt", 10, 1, 10, 1, 1),
    "sample-ball": ("tests/input/data/ball.txt", 400, 1, 200, 1, 10),
    "sample-cylindrical": ("tests/input/data/cylindrical.txt", None),
    "sample-spherical": ("tests/input/data/spherical.txt", 200, 1, 100, 1, 10),
    "sample-tapered": ("tests/input/data/tapered.txt", 200, 1, 100, 1, 10),
    "sample-sphtapered": ("tests/input/data/sphtapered.txt", None),
}

SCREEN, STATUS = "screen", "status"


def case_input(name):
    """The input of a case: its file with record 1's step limit, sub-steps and output
    frequencies replaced (fields 12, 13, 7, 8 and 10 after the label)."""
    spec = CASES[name]
    with open(os.path.join(ROOT, spec[0])) as f:
        text = f.read()
    if spec[1] is None:
        return text
    steps, nstps, prt, plt, life = spec[1:]
    out, done = [], False
    for line in text.splitlines(True):
        f = line.split()
        if f and f[0] == "REC1" and not done:
            if len(f) < 15:
                sys.exit(f"{spec[0]}: record 1 must stand on one line to be rewritten")
            f[12], f[13], f[7], f[8], f[10] = str(steps // nstps), str(nstps), str(prt), str(plt), str(life)
            line = "REC1      " + "  ".join(f[1:15]) + "\n"
            done = True
        out.append(line)
    return "".join(out)


def run(kelto, name, where):
    """Runs a case in `where`; leaves its outputs, the screen and the exit status there."""
    os.makedirs(where, exist_ok=True)
    with open(os.path.join(where, "DATA.txt"), "w") as g:
        g.write(case_input(name))
    p = subprocess.run([kelto], cwd=where, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                       timeout=1800)
    with open(os.path.join(where, SCREEN), "wb") as g:
        g.write(p.stdout)
    with open(os.path.join(where, STATUS), "w") as g:
        g.write(f"{p.returncode}\n")


def outputs(folder):
    return sorted(f for f in os.listdir(folder) if f != "DATA.txt")


def check(kelto, name, rtol, scratch=None):
    ref = os.path.join(ANSWERS, name)
    if not os.path.isdir(ref):
        print(f"{name}: no answer files in {ref}; run scripts/update_answers.sh")
        return 1
    if scratch:
        os.makedirs(scratch, exist_ok=True)
    where = tempfile.mkdtemp(prefix=f"kel_answer_{name}_", dir=scratch)
    run(kelto, name, where)
    old, new = set(outputs(ref)), set(outputs(where))
    problems = []
    for fn in sorted(old ^ new):
        problems.append(f"{fn}: written {'only by the answer run' if fn in old else 'only by this run'}")
    worst = {}
    for fn in sorted(old & new):
        d = compare_runs.compare_file(os.path.join(ref, fn), os.path.join(where, fn), rtol)
        worst[fn] = d.worst
        if d.first:
            problems.append(f"{fn}: {d.describe()}")
    if problems:
        print(f"{name}: outputs differ from tests/answers/{name} (relative tolerance {rtol:g})")
        for p in problems:
            print("  " + p)
        print(f"  this run's outputs are kept in {where}")
        return 1
    shutil.rmtree(where)
    big = max(worst.values(), default=0.0)
    print(f"{name}: every output agrees with its answer file (largest relative difference {big:.3g})")
    return 0


def update(kelto, names):
    for name in names:
        ref = os.path.join(ANSWERS, name)
        if os.path.isdir(ref):
            shutil.rmtree(ref)
        run(kelto, name, ref)
        os.remove(os.path.join(ref, "DATA.txt"))
        size = sum(os.path.getsize(os.path.join(ref, f)) for f in os.listdir(ref))
        with open(os.path.join(ref, STATUS)) as f:
            status = f.read().strip()
        print(f"{name}: exit status {status}, {len(os.listdir(ref))} files, {size / 1024:.0f} KB")


# Run-output blocks of the READMEs, written from the answer files.
BLOCK_BEGIN = re.compile(r"^<!-- answers (\S+)\s*$")
BLOCK_END = "<!-- end answers -->"
SELECTOR = re.compile(r"^(\S+)\s+(first|last|all|\d+)\s+/(.*)/(?:\s+\+(\d+))?\s*$")


def readme_files():
    return [os.path.join(ROOT, "README.md")] + sorted(
        glob.glob(os.path.join(ROOT, "examples", "*", "README.md"))) + sorted(
        glob.glob(os.path.join(ROOT, "docs", "*.md")))


def select(case, selector, where):
    """The lines of one selector line of a block for `case`."""
    m = SELECTOR.match(selector)
    if not m:
        raise ValueError(f"{where}: selector '{selector}' is not FILE first|last|all|n /REGEX/ [+N]")
    name, which, pattern, after = m.group(1), m.group(2), re.compile(m.group(3)), int(m.group(4) or 0)
    path = os.path.join(ANSWERS, case, name)
    if not os.path.isfile(path):
        raise ValueError(f"{where}: no answer file tests/answers/{case}/{name}")
    with open(path, errors="replace") as f:
        lines = [l.rstrip("\n").replace("\f", "").rstrip() for l in f]
    hits = [n for n, l in enumerate(lines) if pattern.search(l)]
    if not hits:
        raise ValueError(f"{where}: no line of tests/answers/{case}/{name} matches /{pattern.pattern}/")
    if which == "first":
        hits = hits[:1]
    elif which == "last":
        hits = hits[-1:]
    elif which != "all":
        if int(which) > len(hits) or int(which) < 1:
            raise ValueError(f"{where}: /{pattern.pattern}/ matches {len(hits)} lines of "
                             f"tests/answers/{case}/{name}, not {which}")
        hits = [hits[int(which) - 1]]
    out = []
    for n in hits:
        out += lines[n:n + after + 1]
    return out


def render_readme(path):
    """The README with every block filled from its answer files, and the number of blocks."""
    with open(path) as f:
        lines = f.read().split("\n")
    rel = os.path.relpath(path, ROOT)
    out, n, count = [], 0, 0
    while n < len(lines):
        m = BLOCK_BEGIN.match(lines[n])
        out.append(lines[n])
        n += 1
        if not m:
            continue
        case, count = m.group(1), count + 1
        if case not in CASES:
            raise ValueError(f"{rel}:{n}: '{case}' is not a case of scripts/answers.py")
        selectors = []
        while n < len(lines) and lines[n].strip() != "-->":
            if lines[n].strip():
                selectors.append((n + 1, lines[n].strip()))
            out.append(lines[n])
            n += 1
        if n == len(lines):
            raise ValueError(f"{rel}: the block of '{case}' has no '-->' after its selectors")
        out.append(lines[n])
        n += 1
        end = n
        while end < len(lines) and lines[end].strip() != BLOCK_END:
            end += 1
        if end == len(lines):
            raise ValueError(f"{rel}: the block of '{case}' has no '{BLOCK_END}'")
        body = []
        for k, (line, sel) in enumerate(selectors):
            if k:
                body.append("")
            body += select(case, sel, f"{rel}:{line}")
        out += ["```text"] + body + ["```"]
        n = end
    return "\n".join(out), count


def readmes(check):
    bad, blocks = 0, 0
    for path in readme_files():
        rel = os.path.relpath(path, ROOT)
        with open(path) as f:
            old = f.read()
        try:
            new, count = render_readme(path)
        except ValueError as e:
            print(e)
            bad += 1
            continue
        blocks += count
        if count == 0 and os.path.dirname(os.path.dirname(path)) == os.path.join(ROOT, "examples"):
            print(f"{rel}: no run-output block (an example's README quotes its run from its answer files)")
            bad += 1
            continue
        if new == old:
            continue
        if check:
            print(f"{rel}: its run-output blocks differ from the answer files "
                  "(bash scripts/update_answers.sh, or python3 scripts/answers.py readmes, rewrites them):")
            sys.stdout.writelines(difflib.unified_diff(old.splitlines(True), new.splitlines(True),
                                                       rel, "from tests/answers", n=1))
            bad += 1
        else:
            with open(path, "w") as f:
                f.write(new)
            print(f"{rel}: run-output blocks rewritten")
    if not bad:
        print(f"{blocks} run-output blocks {'agree with' if check else 'written from'} the answer files")
    return 1 if bad else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    sub = ap.add_subparsers(dest="cmd", required=True)
    c = sub.add_parser("check")
    c.add_argument("--kelto", required=True)
    c.add_argument("--rtol", type=float, default=1e-10)
    c.add_argument("--scratch", help="folder for the run's scratch folder (default: the system's)")
    c.add_argument("case", choices=sorted(CASES))
    u = sub.add_parser("update")
    u.add_argument("--kelto", required=True)
    u.add_argument("cases", nargs="*")
    r = sub.add_parser("readmes")
    r.add_argument("--check", action="store_true",
                   help="rewrite nothing; fail when a README block differs from its answer files")
    k = sub.add_parser("cases")
    k.add_argument("--verify", action="store_true",
                   help="fail unless every case has its answer folder and every folder is a case")
    args = ap.parse_args()
    if args.cmd == "cases":
        if not args.verify:
            print("\n".join(CASES))
            return 0
        folders = {f for f in os.listdir(ANSWERS) if os.path.isdir(os.path.join(ANSWERS, f))}
        bad = [f"{n}: no answer folder" for n in CASES if n not in folders]
        bad += [f"tests/answers/{f}: not a case of scripts/answers.py" for f in sorted(folders - set(CASES))]
        print("\n".join(bad) if bad else f"{len(CASES)} cases, each with its answer folder")
        return 1 if bad else 0
    if args.cmd == "readmes":
        return readmes(args.check)
    kelto = os.path.abspath(args.kelto)
    if args.cmd == "check":
        return check(kelto, args.case, args.rtol, args.scratch)
    for n in args.cases:
        if n not in CASES:
            sys.exit(f"unknown case {n}; the cases are {', '.join(CASES)}")
    update(kelto, args.cases or list(CASES))
    return 0


if __name__ == "__main__":
    sys.exit(main())
