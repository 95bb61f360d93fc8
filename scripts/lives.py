#!/usr/bin/env python3
"""Lives beside ISO 281: writes the generated tables of docs/lives.md.

    python3 scripts/lives.py [--check]

For every example and the bearings of docs/new-bearing.md it computes an ISO 281 basic rating
life from the stated inputs below (dynamic load rating from the ISO formulas with the bearing
factor b_m and the tabled f_c, equivalent load P = X Fr + Y Fa from the ISO tables, L10 =
(C/P)^p), takes the program's basic bearing lives by its four life models from the answer
files (tests/answers/<case>/PRINT.txt, "Basic Life (Hours) with Various Life Models"), and
writes both tables between the markers of docs/lives.md. `--check` rewrites nothing and
exits 1 when the tables differ from what the answer files give (the ctest test
Answers.LivesTableMatchesTheAnswers). bash scripts/update_answers.sh runs it after the
answer files.
"""
import argparse
import difflib
import math
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DOC = os.path.join(ROOT, "docs", "lives.md")
BEGIN, END = "<!-- lives: written by scripts/lives.py -->", "<!-- end lives -->"
INCH = 25.4
LBF = 4.4482216152605

# f_c of radial ball bearings: ISO 281:2007, Table 2, first column (single-row radial contact
# groove ball bearings and single- and double-row angular contact groove ball bearings), N and
# mm, against D_w cos(alpha) / D_pw. Cross-checked: the Lundberg-Palmgren closed form of the
# same quantity (raceway conformities 0.52 inner, 0.53 outer) follows these values within 1 %
# from 0.16 to 0.30, the range used here (0.17 to 0.24); below 0.12 the two part by 2 to 7 %,
# which is not settled here and no bearing below uses. 6205 and 6310 give from them the
# catalogue ratings 14.0 and 61.8 kN.
FC_BALL = [(0.01, 29.1), (0.02, 35.8), (0.03, 40.3), (0.04, 43.8), (0.05, 46.7), (0.06, 49.1),
           (0.07, 51.1), (0.08, 52.8), (0.09, 54.3), (0.10, 55.5), (0.12, 57.5), (0.14, 58.8),
           (0.16, 59.6), (0.18, 59.9), (0.20, 59.9), (0.22, 59.6), (0.24, 59.0), (0.26, 58.2),
           (0.28, 57.1), (0.30, 56.0), (0.32, 54.6), (0.34, 53.2), (0.36, 51.7), (0.38, 50.0),
           (0.40, 48.4)]
# f_c of radial roller bearings: ISO 281:2007, Table 4, against D_we cos(alpha) / D_pw.
# Cross-checked: the closed form gamma^(2/9) (1 - gamma)^(29/27) (1 + gamma)^(-1/4)
# [1 + (1.04 ((1 - gamma)/(1 + gamma))^(143/108))^(9/2)]^(-2/9), scaled at 0.19, gives every
# value of the table within 0.1 %.
FC_ROLLER = [(0.01, 52.1), (0.02, 60.8), (0.03, 66.5), (0.04, 70.7), (0.05, 74.1), (0.06, 76.9),
             (0.07, 79.2), (0.08, 81.2), (0.09, 82.8), (0.10, 84.2), (0.11, 85.4), (0.12, 86.4),
             (0.13, 87.1), (0.14, 87.7), (0.15, 88.2), (0.16, 88.5), (0.17, 88.7), (0.18, 88.8),
             (0.19, 88.8), (0.20, 88.7), (0.21, 88.5), (0.22, 88.2), (0.23, 87.9), (0.24, 87.5),
             (0.25, 87.0), (0.26, 86.4), (0.27, 85.8), (0.28, 85.2), (0.29, 84.5), (0.30, 83.8)]
# X, Y of single-row radial contact groove ball bearings for Fa/Fr > e (X = 0.56), against
# f_0 Fa / C_0r = Fa / (i Z D_w^2 cos alpha) in N/mm^2 (C_0r of ISO 76): ISO 281:2007, Table 3.
# For Fa/Fr <= e, X = 1 and Y = 0.
XY_GROOVE = [(0.172, 0.19, 2.30), (0.345, 0.22, 1.99), (0.689, 0.26, 1.71), (1.03, 0.28, 1.55),
             (1.38, 0.30, 1.45), (2.07, 0.34, 1.31), (3.45, 0.38, 1.15), (5.17, 0.42, 1.04),
             (6.89, 0.44, 1.00)]
# Single-row angular contact ball bearings, Fa/Fr > e: (alpha, e, X, Y), ISO 281:2007,
# Table 3; for Fa/Fr <= e, X = 1 and Y = 0.
XY_ANGULAR = [(20, 0.57, 0.43, 1.00), (25, 0.68, 0.41, 0.87), (30, 0.80, 0.39, 0.76),
              (35, 0.95, 0.37, 0.66), (40, 1.14, 0.35, 0.57), (45, 1.34, 0.33, 0.50)]
# Bearing factor b_m (ISO 281:2007, Table 1): 1.3 radial ball bearings, 1.1 cylindrical and
# tapered roller bearings, 1.15 spherical roller bearings.

# The bearings, their ISO inputs and where each comes from. Lengths in mm, loads in N, speed
# of the inner race in rpm (the outer race stands). The program's lives are those of the
# quasi-static start (the first life report of the answer run), a static load distribution as
# ISO 281's; "ran": the answer run is the input as shipped, whose last report also gives the
# lives at the end of its run.
BEARINGS = [
    dict(case="ball", name="6205 deep groove", kind="groove", i=1, z=9, dw=7.938, dpw=38.5,
         alpha=0.0, fr=1000.0, fa=500.0, rpm=10000.0,
         src="examples/ball: GEOM5A, LOAD9.1, MOM9.1; alpha nominal 0"),
    dict(case="thermal", name="7206 angular contact, heat balance", kind="angular", i=1, z=13,
         dw=9.525, dpw=46.0, alpha=25.0, fr=300.0, fa=1500.0, rpm=12000.0,
         src="examples/thermal: GEOM5A (free contact angle 25), LOAD9.1, MOM9.1"),
    dict(case="new-7206", name="7206 angular contact", kind="angular", i=1, z=13, dw=9.525,
         dpw=46.0, alpha=25.0, fr=300.0, fa=1500.0, rpm=12000.0,
         src="docs/new-bearing/7206.txt"),
    dict(case="new-6310", name="6310 deep groove", kind="groove", i=1, z=8, dw=19.05, dpw=80.0,
         alpha=0.0, fr=5000.0, fa=0.0, rpm=3000.0, ran=False,
         src="docs/new-bearing/6310.txt"),
    dict(case="cylindrical", name="NU 206 cylindrical", kind="roller", bm=1.1, i=1, z=14,
         dw=10.0, lwe=9.0, dpw=46.5, alpha=0.0, fr=2000.0, fa=0.0, rpm=6000.0,
         src="examples/cylindrical: GEOM5B.1, L_we = 10 - 2 x 0.5 corner radii (= 2 x the "
             "4.5 land limit)"),
    dict(case="new-nu210", name="NU 210 cylindrical", kind="roller", bm=1.1, i=1, z=15,
         dw=11.0, lwe=9.8, dpw=68.5, alpha=0.0, fr=10000.0, fa=0.0, rpm=3000.0,
         ran=False, src="docs/new-bearing/nu210.txt: L_we = 11 - 2 x 0.6 corner radii"),
    dict(case="tapered", name="30206 tapered", kind="roller", bm=1.1, i=1, z=17, dw=7.5,
         lwe=11.0, dpw=44.708, alpha=14.0, fr=2000.0, fa=1000.0, rpm=4000.0,
         src="examples/tapered: GEOM (mean diameter, L_we = 12 - 2 x 0.5 corner radii, "
             "alpha the cup angle), D_pw the report's PITCH DIA"),
    dict(case="spherical", name="one row of a 22208", kind="roller", bm=1.15, i=1, z=16,
         dw=11.0, lwe=9.0, dpw=60.0, alpha=10.0, fr=5000.0, fa=0.0, rpm=3000.0,
         src="examples/spherical: GEOM (largest diameter, L_we = 10 - 2 x 0.5 corner radii), "
             "one row"),
    dict(case="spherical-tapered", name="spherical tapered (inch)", kind="roller", bm=1.1, i=1,
         z=15, dw=0.45 * INCH, lwe=0.6 * INCH, dpw=2.2405 * INCH, alpha=12.0, fr=800.0 * LBF,
         fa=200.0 * LBF, rpm=2000.0,
         src="examples/spherical-tapered: GEOM in inches and lbf (mean diameter, length without "
             "corner radii, alpha the cup angle), D_pw 2.2405 in derived by the set-up; b_m "
             "taken as for tapered bearings"),
]


def interpolate(table, x, col=1):
    """Linear interpolation in a table of rows (x, ...), as ISO 281 asks between its values."""
    if x <= table[0][0]:
        return table[0][col]
    for a, b in zip(table, table[1:]):
        if x <= b[0]:
            return a[col] + (b[col] - a[col]) * (x - a[0]) / (b[0] - a[0])
    return table[-1][col]


def iso(b):
    """ISO 281 rating of a bearing: C, P, exponent, L10 in hours and the working values."""
    ca = math.cos(math.radians(b["alpha"]))
    w = dict(b)
    if b["kind"] in ("groove", "angular"):
        w["bm"] = 1.3
        w["gamma"] = b["dw"] * ca / b["dpw"]
        w["fc"] = interpolate(FC_BALL, w["gamma"])
        if b["dw"] > 25.4:
            raise ValueError(f"{b['case']}: D_w above 25.4 mm takes the other ISO formula")
        c = w["bm"] * w["fc"] * (b["i"] * ca) ** 0.7 * b["z"] ** (2 / 3) * b["dw"] ** 1.8
        p_exp = 3.0
        if b["kind"] == "groove":
            rel = b["fa"] / (b["i"] * b["z"] * b["dw"] ** 2 * ca) if b["fa"] else 0.0
            e = interpolate(XY_GROOVE, rel, 1)
            x, y = (0.56, interpolate(XY_GROOVE, rel, 2)) if b["fa"] / b["fr"] > e else (1.0, 0.0)
        else:
            rows = [r for r in XY_ANGULAR if r[0] == b["alpha"]]
            if not rows:
                raise ValueError(f"{b['case']}: no X, Y row for alpha {b['alpha']}")
            _, e, x, y = rows[0]
            if b["fa"] / b["fr"] <= e:
                x, y = 1.0, 0.0
    else:
        w["gamma"] = b["dw"] * ca / b["dpw"]
        w["fc"] = interpolate(FC_ROLLER, w["gamma"])
        c = (w["bm"] * w["fc"] * (b["i"] * b["lwe"] * ca) ** (7 / 9) * b["z"] ** 0.75
             * b["dw"] ** (29 / 27))
        p_exp = 10 / 3
        if b["alpha"] == 0.0:
            if b["fa"]:
                raise ValueError(f"{b['case']}: a radial roller bearing of 0 degrees takes no Fa")
            e, x, y = float("inf"), 1.0, 0.0
        else:
            e = 1.5 * math.tan(math.radians(b["alpha"]))
            x, y = (0.4, 0.4 / math.tan(math.radians(b["alpha"]))) if b["fa"] / b["fr"] > e \
                else (1.0, 0.0)
    p = x * b["fr"] + y * b["fa"]
    l10 = (c / p) ** p_exp
    w.update(c=c, e=e, x=x, y=y, p=p, p_exp=p_exp, l10=l10,
             l10h=l10 * 1e6 / (60 * b["rpm"]), l10h_nobm=l10 * 1e6 / (60 * b["rpm"]) / w["bm"] ** p_exp)
    return w


LIFE_ROW = re.compile(r"^\s*(Original LP|Current LP|SM|IH)\s+(.*)$")


def program_lives(case, where):
    """The basic bearing lives (hours) of the first or last life report of a case's answer run,
    by model, and its contact type."""
    path = os.path.join(ROOT, "tests", "answers", case, "PRINT.txt")
    with open(path, errors="replace") as f:
        lines = f.read().splitlines()
    starts = [n for n, l in enumerate(lines) if "Basic Life (Hours) with Various Life Models" in l]
    if not starts:
        raise ValueError(f"tests/answers/{case}/PRINT.txt has no life report")
    n = starts[0] if where == "first" else starts[-1]
    lives = {}
    for line in lines[n + 1:n + 8]:
        m = LIFE_ROW.match(line)
        if m:
            lives[m.group(1)] = float(m.group(2).split()[-1])
    if len(lives) != 4:
        raise ValueError(f"tests/answers/{case}/PRINT.txt: the life report at line {n + 1} "
                         "does not hold the four models")
    kind = [l.split("=")[1].strip() for l in lines if l.strip().startswith("Contact Type")]
    return lives, kind[0] if kind else "?"


def hours(v):
    if v >= 9.99e99:
        return "infinite"
    if v >= 1e6:
        m, ex = f"{v:.2e}".split("e")
        return f"{m}E{int(ex)}"
    return f"{v:,.0f}".replace(",", " ")


def tables():
    inputs = ["| case | bearing | i | Z | D_w (mm) | L_we (mm) | D_pw (mm) | α (°) | "
              "D_w cos α / D_pw | f_c | b_m | C (kN) | Fr (N) | Fa (N) | X | Y | P (N) | p | "
              "inner race (rpm) |",
              "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"]
    lives = ["| case | bearing | contact type | ISO 281 L10 (h) | the same without b_m (h) | "
             "Original LP (h) | Current LP (h) | SM (h) | IH (h) | Original LP / ISO | "
             "Original LP at the end of the run (h) |",
             "|---|---|---|---|---|---|---|---|---|---|---|"]
    sources = []
    for b in BEARINGS:
        w = iso(b)
        prog, contact = program_lives(b["case"], "first")
        end = hours(program_lives(b["case"], "last")[0]["Original LP"]) if b.get("ran", True) \
            else "—"
        inputs.append(
            f"| `{b['case']}` | {b['name']} | {b['i']} | {b['z']} | {b['dw']:.3f} | "
            f"{('%.2f' % b['lwe']) if 'lwe' in b else '—'} | {b['dpw']:.2f} | {b['alpha']:g} | "
            f"{w['gamma']:.4f} | {w['fc']:.2f} | {w['bm']:g} | {w['c'] / 1000:.2f} | "
            f"{b['fr']:.0f} | {b['fa']:.0f} | {w['x']:.2f} | {w['y']:.3f} | {w['p']:.0f} | "
            f"{'3' if w['p_exp'] == 3 else '10/3'} | {b['rpm']:.0f} |")
        lives.append(
            f"| `{b['case']}` | {b['name']} | {contact} | {hours(w['l10h'])} | "
            f"{hours(w['l10h_nobm'])} | {hours(prog['Original LP'])} | "
            f"{hours(prog['Current LP'])} | {hours(prog['SM'])} | {hours(prog['IH'])} | "
            f"{prog['Original LP'] / w['l10h']:.2f} | {end} |")
        sources.append(f"- `{b['case']}`: {b['src']}.")
    return "\n".join(["The program's basic bearing lives (90 % reliability, hours) at the "
                      "quasi-static start, beside ISO 281:",
                      "", *lives, "", "The ISO 281 inputs and ratings:", "", *inputs, "",
                      "Where the inputs come from:", "", *sources])


def render(text):
    if BEGIN not in text or END not in text:
        raise ValueError(f"docs/lives.md: the markers '{BEGIN}' and '{END}' are missing")
    head, rest = text.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    return head + BEGIN + "\n" + tables() + "\n" + END + tail


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--check", action="store_true",
                    help="rewrite nothing; fail when docs/lives.md differs from the answer files")
    args = ap.parse_args()
    with open(DOC) as f:
        old = f.read()
    try:
        new = render(old)
    except (ValueError, OSError) as e:
        print(e)
        return 1
    if new == old:
        print("docs/lives.md: its tables agree with the answer files")
        return 0
    if args.check:
        print("docs/lives.md: its tables differ from the answer files "
              "(python3 scripts/lives.py, or bash scripts/update_answers.sh, rewrites them):")
        sys.stdout.writelines(difflib.unified_diff(old.splitlines(True), new.splitlines(True),
                                                   "docs/lives.md", "from tests/answers", n=0))
        return 1
    with open(DOC, "w") as f:
        f.write(new)
    print("docs/lives.md: tables rewritten from the answer files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
