#!/usr/bin/env python3
"""Every lubricant code on the ball, cylindrical and spherical examples: run by hand, not in CI.

    scripts/lubricant_sweep.py --kelto KELTO [--jobs 4] [--revs 0.5] [--out DIR]
                               [--examples ball,cylindrical,spherical] [--codes 1-20]

Each run is the example as shipped with record 10.0 set to one lubricant code and the final
time set to the given shaft revolutions. Code 9 takes the user lubricant records of
tests/input/data/tapered-user-lub.txt. Codes above 10 cannot be the churning medium, so their
runs have churning off. One table row per run: how the run ended (the end line of the screen,
an error report in PRINT.txt, the smallest step against the minimum step of record 2), the
largest film temperature rise over the race temperature at the last report, and the traction
coefficient at the largest slip of the heaviest-loaded element (outer and inner race).
The run folders stay in DIR (default /tmp/lubricant-sweep) for a closer look.
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
USER_LUBRICANT = ("LUBNAME", "LUBPROP", "LUBTRAC")


def fields(line):
    return line.split()


def label(line):
    f = fields(line)
    return f[0] if f else ""


def make_input(example, code, revs):
    lines = open(os.path.join(ROOT, "examples", example, "DATA.txt")).read().split("\n")
    out = []
    rpm = None
    for line in lines:
        if label(line) == "MOM9.1":
            rpm = max(abs(float(v)) for v in fields(line)[7:9])
    for line in lines:
        f = fields(line)
        lab = label(line)
        if lab == "REC2":
            f[4] = repr(revs * 60.0 / rpm)
            line = "  ".join(f[:7])
        elif lab == "REC10.0":
            f[1] = str(code)
            line = "  ".join(f[:12])
        elif lab == "REC3.3" and code > 10:
            f[8] = "0"  # churning off: a measured-rheology lubricant cannot be its medium
            line = "  ".join(f[:15])
        elif lab == "CHURN" and code > 10:
            continue
        out.append(line)
        if lab == "FILM" and code == 9:
            user = open(os.path.join(ROOT, "tests", "input", "data", "tapered-user-lub.txt"))
            user_lines = user.read().split("\n")
            for name in USER_LUBRICANT:
                out += [u for u in user_lines if label(u) == name]
    return "\n".join(out) + "\n"


def run(kelto, folder, text):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "DATA.txt"), "w") as f:
        f.write(text)
    with open(os.path.join(folder, "screen"), "w") as screen:
        status = subprocess.call([kelto], cwd=folder, stdout=screen, stderr=subprocess.STDOUT)
    return status


def number(text):
    return float(text.replace("D", "E"))


def summary(folder, status):
    screen = open(os.path.join(folder, "screen"), errors="replace").read()
    path = os.path.join(folder, "PRINT.txt")
    print_txt = open(path, errors="replace").read() if os.path.exists(path) else ""
    if "Normal termination" in screen:
        end = "normal"
    else:
        lines = [l.strip() for l in screen.split("\n") if "terminat" in l.lower()]
        end = ("stop: " + lines[0][:60]) if lines else "status %d" % status
    errors = sorted(set(re.findall(r"Encountered error code:\s*(\d+)", print_txt)))
    stpmin = None
    data = open(os.path.join(folder, "DATA.txt")).read().split("\n")
    for line in data:
        if label(line) == "REC2":
            stpmin = number(fields(line)[2])
    m = re.search(r"Minimum Step Size\s*=\s*(\S+)", print_txt)
    smallest = None
    if m:
        try:
            smallest = number(m.group(1))
        except ValueError:
            smallest = None
    # Minimum Step Size is printed in dimensionless time: the scale is the report's "tau" per
    # second at the last page header.
    scale = None
    for h in re.finditer(r"step\s+tau\s+Time.*\n.*\n\s*\d+\s+(\S+)\s+(\S+)", print_txt):
        try:
            tau, sec = number(h.group(1)), number(h.group(2))
            if sec > 0.0 and tau > 0.0:
                scale = sec / tau
        except ValueError:
            pass
    at_min = smallest is not None and scale is not None and stpmin is not None and \
        smallest * scale <= stpmin * 1.0001
    heading = list(re.finditer(r"1b\. Traction Curves for Rolling Element #\s*(\d+)", print_txt))
    heaviest = int(heading[-1].group(1)) if heading else None
    rise, mu = None, (None, None)
    tables = [m.start() for m in re.finditer(r"RE \.\.\.\.Contact Loss", print_txt)]
    if tables:
        block = print_txt[tables[-1]:].split("\n")[4:]
        for line in block:
            f = fields(line)
            if len(f) != 11 or not f[0].isdigit():
                break
            temp = [number(v) for v in f[5:9]]  # contact temperature (2), film temperature (2)
            for k in range(2):
                if temp[2 + k] > 0.0:
                    d = temp[2 + k] - temp[k]
                    rise = d if rise is None else max(rise, d)
    slips = [m.start() for m in re.finditer(r"RE \.\.Max Slip Velocity", print_txt)]
    if slips and heaviest is not None:
        block = print_txt[slips[-1]:].split("\n")[4:]
        for line in block:
            f = fields(line)
            if len(f) != 11 or not f[0].isdigit():
                break
            if int(f[0]) == heaviest:
                mu = (number(f[3]), number(f[4]))
    return end, errors, at_min, rise, heaviest, mu


def parse_codes(text):
    codes = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        codes += list(range(int(a), int(b or a) + 1))
    return codes


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--kelto", required=True)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--revs", type=float, default=0.5)
    ap.add_argument("--out", default="/tmp/lubricant-sweep")
    ap.add_argument("--examples", default="ball,cylindrical,spherical")
    ap.add_argument("--codes", default="1-20")
    a = ap.parse_args()
    kelto = os.path.abspath(a.kelto)
    cases = [(e, c) for e in a.examples.split(",") for c in parse_codes(a.codes)]

    def one(case):
        e, c = case
        folder = os.path.join(a.out, "%s-%02d" % (e, c))
        return case, folder, run(kelto, folder, make_input(e, c, a.revs))

    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        results = list(pool.map(one, cases))
    print("| example | code | run end | error reports | at minimum step | largest film "
          "temperature rise (K) | heaviest element | coefficient outer / inner |")
    print("|---|---|---|---|---|---|---|---|")
    clean = True
    for (e, c), folder, status in results:
        end, errors, at_min, rise, heaviest, mu = summary(folder, status)
        clean = clean and end == "normal" and not errors and not at_min
        fmt = lambda v: "-" if v is None else "%.3g" % v
        print("| %s | %d | %s | %s | %s | %s | %s | %s / %s |" % (
            e, c, end, " ".join(errors) or "none", "yes" if at_min else "no", fmt(rise),
            heaviest if heaviest is not None else "-", fmt(mu[0]), fmt(mu[1])))
    return 0 if clean else 1


if __name__ == "__main__":
    sys.exit(main())
