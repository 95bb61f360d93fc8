#!/usr/bin/env python3
"""scripts/lives.py: its ISO 281 tables against closed forms and catalogue ratings, and a run
without a life report refused by name."""
import math
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import lives  # noqa: E402

failures = []


def expect(cond, what):
    if not cond:
        failures.append(what)


# f_c of roller bearings: the Lundberg-Palmgren form, scaled at one point, gives the table.
def roller_form(g):
    return (g ** (2 / 9) * (1 - g) ** (29 / 27) / (1 + g) ** 0.25
            * (1 + (1.04 * ((1 - g) / (1 + g)) ** (143 / 108)) ** 4.5) ** (-2 / 9))


k = 88.8 / roller_form(0.19)
for g, v in lives.FC_ROLLER:
    expect(abs(k * roller_form(g) / v - 1) < 1.5e-3, f"roller f_c at {g}: {v} against {k * roller_form(g):.2f}")


# f_c of ball bearings: the Lundberg-Palmgren form with conformities 0.52 inner and 0.53 outer,
# scaled at 0.20, over the range the bearings use.
def ball_form(g, fi=0.52, fe=0.53):
    return (g ** 0.3 * (1 - g) ** 1.39 / (1 + g) ** (1 / 3) * (2 * fi / (2 * fi - 1)) ** 0.41
            * (1 + (1.04 * ((1 - g) / (1 + g)) ** 1.72
                    * (fi * (2 * fe - 1) / (fe * (2 * fi - 1))) ** 0.41) ** (10 / 3)) ** (-0.3))


k = 59.9 / ball_form(0.20)
for g, v in lives.FC_BALL:
    if 0.16 <= g <= 0.30:
        expect(abs(k * ball_form(g) / v - 1) < 0.015, f"ball f_c at {g}: {v} against {k * ball_form(g):.2f}")

by_case = {b["case"]: lives.iso(b) for b in lives.BEARINGS}
# Catalogue ratings of the two deep-groove bearings: 6205 14.0 kN, 6310 61.8 kN.
expect(abs(by_case["ball"]["c"] / 14.0e3 - 1) < 0.005, f"6205 C {by_case['ball']['c']:.0f} N")
expect(abs(by_case["new-6310"]["c"] / 61.8e3 - 1) < 0.005, f"6310 C {by_case['new-6310']['c']:.0f} N")
# The 6205's equivalent load by hand: Fa/(Z Dw^2) = 500/(9 x 7.938^2) = 0.8817 N/mm^2, between
# 0.689 (e 0.26, Y 1.71) and 1.03 (e 0.28, Y 1.55): Y = 1.620, P = 0.56 x 1000 + 1.620 x 500.
y = 1.71 + (1.55 - 1.71) * (500 / (9 * 7.938 ** 2) - 0.689) / (1.03 - 0.689)
expect(abs(by_case["ball"]["p"] - (560 + y * 500)) < 1e-9, f"6205 P {by_case['ball']['p']}")
# The 7206 by hand: P = 0.41 x 300 + 0.87 x 1500 = 1428 N; its C at gamma 0.1877 (f_c 59.9).
c = 1.3 * 59.9 * math.cos(math.radians(25)) ** 0.7 * 13 ** (2 / 3) * 9.525 ** 1.8
expect(abs(by_case["new-7206"]["p"] - 1428.0) < 1e-9, f"7206 P {by_case['new-7206']['p']}")
expect(abs(by_case["new-7206"]["l10h"] / ((c / 1428.0) ** 3 * 1e6 / (60 * 12000)) - 1) < 1e-9,
       "7206 L10h")
# A tapered bearing above e takes X = 0.4, Y = 0.4 cot(alpha); below it the radial load alone.
t = dict(case="t", kind="roller", bm=1.1, i=1, z=17, dw=7.5, lwe=11.0, dpw=44.708, alpha=14.0,
         fr=2000.0, fa=1000.0, rpm=4000.0)
w = lives.iso(t)
expect(abs(w["p"] - (800 + 400 / math.tan(math.radians(14)))) < 1e-9, f"tapered P above e {w['p']}")
t["fa"] = 500.0
expect(lives.iso(t)["p"] == 2000.0, "tapered P below e")

# A case whose run wrote no life report is named, not read as zero.
with tempfile.TemporaryDirectory() as d:
    os.makedirs(os.path.join(d, "tests", "answers", "x"))
    with open(os.path.join(d, "tests", "answers", "x", "PRINT.txt"), "w") as f:
        f.write("no lives here\n")
    root, lives.ROOT = lives.ROOT, d
    try:
        lives.program_lives("x", "first")
        failures.append("a PRINT.txt without lives was read")
    except ValueError as e:
        expect("tests/answers/x/PRINT.txt" in str(e), f"message: {e}")
    finally:
        lives.ROOT = root

if failures:
    print("\n".join("FAIL: " + f for f in failures))
    sys.exit(1)
print("ok: ISO 281 tables, ratings and equivalent loads as computed by hand")
