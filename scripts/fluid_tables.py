#!/usr/bin/env python3
"""Fluid property tables of the churning media and coolants.

1. Evaluates the fuel correlation (Tait density, Vogel-Fulcher-Tammann viscosity with an
   exponential pressure factor, polynomial specific heat, linear conductivity, Antoine-form
   bubble-point curve) on the fuel grid and writes data/fluids/fluid08..12_*.csv in the
   format of the other tables.
2. Writes lubrication/fluid_tables.cpp, the single-precision tables of every fluid code
   compiled into the program, from data/fluids/*.csv.

The build does not run this script; its outputs are committed. Run it from anywhere:
    python3 scripts/fluid_tables.py
With --check it writes nothing: it names every committed output that differs from what it
would write and exits 1 when there is one (the test that the committed tables are current).
"""

import csv
import io
import math
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "data", "fluids")
OUT = os.path.join(ROOT, "lubrication", "fluid_tables.cpp")

CHECK = "--check" in sys.argv[1:]  # compare with the committed files instead of writing them
STALE = []                         # committed files that differ from their generated text


def emit(path, text):
    """Writes text to path, or with --check notes path when its contents differ."""
    if CHECK:
        try:
            with open(path, newline="") as f:
                same = f.read() == text
        except OSError:
            same = False
        if not same:
            STALE.append(os.path.relpath(path, ROOT))
        return
    with open(path, "w", newline="") as f:
        f.write(text)


def f32(x):
    """The single-precision value of x, as a Python float."""
    return struct.unpack("f", struct.pack("f", x))[0]


def g9(x):
    return "%.9g" % x


# --- Fuels ----------------------------------------------------------------------------------

# Fuel grid: 200 K to 390 K in 5 K steps, then 400 K; pressures in MPa absolute.
FUEL_T = [200.0 + 5.0 * j for j in range(39)] + [400.0]
FUEL_P = [0.025, 0.05, 0.101353, 0.25, 0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5, 6, 7, 8, 9, 10]

# code: (file stem, r0, r1, r2, b0, b1, b2, a0, a1, a2, amu0, c0, c1, c2, kr, Tr, s,
#        As, Bs, Cs, end pressure MPa, end temperature K)
FUELS = {
    8: ("fluid08_rp1", 804.702, -0.71911, -3.0302e-4, 4.63892, -5.91652e-3, -1.38018e-5,
        -3.10544, 671.485, 109.977, 0.0120, 1.965, 3.80e-3, 4.0e-6, 112.76, 288.7, 0.00157,
        7.243862, 4004.534, -55.5418, 2.2, 675.88),
    9: ("fluid09_rp2", 806.290, -0.717455, -2.93367e-4, 4.64660, -6.78652e-3, 5.78886e-6,
        -3.05610, 660.061, 112.915, 0.0120, 1.971, 3.81e-3, 4.0e-6, 111.34, 288.7, 0.00157,
        7.257350, 4025.602, -55.0285, 2.2, 677.33),
    10: ("fluid10_jp10", 935.93, -0.72471, -3.7607e-4, 4.90823, -6.3e-3, -6.0e-6,
         -2.14322, 546.251, 125.309, 0.0135, 1.640, 4.0e-3, 4.0e-6, 115.0, 293.15, 0.00160,
         7.471564, 3956.208, -55.2852, 3.7, 697.19),
    11: ("fluid11_jp8_3638", 793.620, -0.725343, -4.08016e-4, 4.60090, -6.58321e-3, -6.04818e-6,
         -3.23897, 647.616, 107.154, 0.0120, 1.9490, 4.173e-3, 0.0, 112.6, 293.15, 0.00160,
         7.247576, 3849.357, -55.2852, 2.4, 659.38),
    12: ("fluid12_jp8_4658", 804.389, -0.721261, -3.13926e-4, 4.64223, -6.58321e-3, -6.04818e-6,
         -3.13361, 647.616, 107.154, 0.0120, 1.9297, 4.1315e-3, 0.0, 112.6, 293.15, 0.00160,
         7.064290, 3837.966, -55.2852, 2.4, 675.43),
}


def fuel_props(c, T, p):
    """Viscosity (uPa s), density (kg/m3), cp (kJ/(kg K)), conductivity (mW/(m K))."""
    (_, r0, r1, r2, b0, b1, b2, a0, a1, a2, amu0, c0, c1, c2, kr, Tr, s) = c[:17]
    t = T - 293.15
    p0 = 0.1
    C = 0.0894
    rho0 = r0 + r1 * t + r2 * t * t
    B = math.exp(b0 + b1 * t + b2 * t * t)
    rho = rho0 / (1.0 - C * math.log((B + p) / (B + p0)))
    mu0 = math.exp(a0 + a1 / (T - a2))
    mu0ref = math.exp(a0 + a1 / (293.15 - a2))
    amu = amu0 * (mu0 / mu0ref) ** 0.08
    mu = 1000.0 * mu0 * math.exp(amu * (p - p0))
    cp = (c0 + c1 * t + c2 * t * t) * (1.0 - 3.0e-4 * math.exp(0.010 * t) * (p - p0))
    k = kr * (1.0 - s * (T - Tr)) * (1.0 + 0.00264 * math.exp(0.0055 * t) * (p - p0))
    return mu, rho, cp, k


def round5(x):
    """x rounded to 5 significant digits."""
    e = math.floor(math.log10(abs(x)))
    return round(x, 4 - e)


def fuel_tsat(c, p):
    As, Bs, Cs = c[17:20]
    return Bs / (As - math.log(p)) - Cs


def write_fuels():
    for code, c in FUELS.items():
        stem = c[0]
        f = io.StringIO()
        f.write("T_K,p_MPa,viscosity,density,cp,conductivity\n")
        for p in FUEL_P:
            for T in FUEL_T:
                Tf, pf = f32(T), f32(p)
                vals = [f32(v) for v in fuel_props(c, Tf, pf)]
                f.write(",".join(g9(v) for v in [Tf, pf] + vals) + "\n")
        emit(os.path.join(DATA, stem + ".csv"), f.getvalue())
        pend, tend = c[20], c[21]
        # The grid pressures up to 3 MPa below the end point, then the end point.
        sat_p = [p for p in FUEL_P if p < pend and p <= 3.0] + [pend]
        f = io.StringIO()
        f.write("p_MPa,T_K\n")
        for p in sat_p:
            pf = f32(p)
            ts = round5(fuel_tsat(c, pf))
            f.write(g9(pf) + "," + g9(f32(ts)) + "\n")
        # The curve ends on its published end point.
        assert abs(round5(fuel_tsat(c, f32(pend))) - tend) < 1e-9, (code, pend)
        emit(os.path.join(DATA, stem + "_sat.csv"), f.getvalue())


# --- C++ tables -----------------------------------------------------------------------------

# code: (name, 15 characters, file stem)
FLUIDS = [
    (3, "  Liquid Oxygen", "fluid03_oxygen"),
    (4, "Liquid Hydrogen", "fluid04_hydrogen_normal"),
    (5, "Liquid Nitrogen", "fluid05_nitrogen"),
    (6, "Liq Natural Gas", "fluid06_lng_methane_substitute"),
    (7, "  Methane (CH4)", "fluid07_methane"),
    (8, "Rocket Prop RP1", "fluid08_rp1"),
    (9, "Rocket Prop RP2", "fluid09_rp2"),
    (10, "     Fuel JP10 ", "fluid10_jp10"),
    (11, " Fuel JP8-3638 ", "fluid11_jp8_3638"),
    (12, " Fuel JP8-4658 ", "fluid12_jp8_4658"),
    (13, "        Dry Air", "fluid13_dry_air"),
    (14, "          Water", "fluid14_water"),
]


def read_table(stem):
    with open(os.path.join(DATA, stem + ".csv")) as f:
        rows = list(csv.reader(f))[1:]
    temps, pres = [], []
    for r in rows:
        if r[0] not in temps:
            temps.append(r[0])
        if r[1] not in pres:
            pres.append(r[1])
    nt, npr = len(temps), len(pres)
    assert len(rows) == nt * npr, stem
    # Storage order: temperature fastest within each pressure.
    for m, p in enumerate(pres):
        for j, t in enumerate(temps):
            r = rows[j + nt * m]
            assert r[0] == t and r[1] == p, (stem, j, m)
    cols = [[r[c] for r in rows] for c in range(2, 6)]
    with open(os.path.join(DATA, stem + "_sat.csv")) as f:
        sat = list(csv.reader(f))[1:]
    return temps, pres, cols, [s[0] for s in sat], [s[1] for s in sat]


def literal(s):
    v = f32(float(s))
    text = g9(v)
    assert f32(float(text)) == v
    if "." not in text and "e" not in text:
        text += ".0"
    return text + "f"


def array(name, values, per_line=8):
    lines = ["const float %s[%d] = {" % (name, len(values))]
    for k in range(0, len(values), per_line):
        lines.append("    " + ", ".join(literal(v) for v in values[k:k + per_line]) + ",")
    lines.append("};")
    return "\n".join(lines)


def write_cpp():
    out = [
        "// Generated by scripts/fluid_tables.py from data/fluids/*.csv: do not edit by hand.",
        "// Single-precision property tables of the fluid database, one block per fluid code.",
        '#include "lubrication/fluid_tables.h"',
        "",
        "// The layout is this script's: a formatter leaves it as written.",
        "// clang-format off",
        "namespace {",
        "",
    ]
    entries = []
    for code, name, stem in FLUIDS:
        assert len(name) == 15
        temps, pres, cols, sp, st = read_table(stem)
        tag = "f%02d" % code
        out.append("// %d %s (%s.csv)" % (code, name.strip(), stem))
        out.append(array(tag + "_t", temps))
        out.append(array(tag + "_p", pres))
        for col, label in zip(cols, ["vis", "den", "cp", "k"]):
            out.append(array(tag + "_" + label, col))
        out.append(array(tag + "_satp", sp))
        out.append(array(tag + "_satt", st))
        out.append("")
        entries.append('    {%d, "%s", %d, %d, %d, %s_t, %s_p, %s_vis, %s_den, %s_cp, %s_k, %s_satp, %s_satt},'
                       % (code, name, len(temps), len(pres), len(sp), tag, tag, tag, tag, tag, tag, tag, tag))
    out.append("const FluidTable tables[] = {")
    out.extend(entries)
    out.append("};")
    out.append("")
    out.append("}  // namespace")
    out.append("")
    out.append("const FluidTable* fluid_table(int code) {")
    out.append("  for (const FluidTable& t : tables)")
    out.append("    if (t.code == code) return &t;")
    out.append("  return nullptr;")
    out.append("}")
    out.append("// clang-format on")
    emit(OUT, "\n".join(out) + "\n")


if __name__ == "__main__":
    write_fuels()
    write_cpp()
    if CHECK:
        for path in STALE:
            print(f"{path}: differs from what scripts/fluid_tables.py writes")
        if STALE:
            print("the committed fluid tables are not current: run python3 scripts/fluid_tables.py")
            sys.exit(1)
        print("the committed fluid tables are current")
