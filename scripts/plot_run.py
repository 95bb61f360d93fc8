#!/usr/bin/env python3
"""Draws a run's main curves to PNG files from its data files, with gnuplot (no display needed).

    python3 scripts/plot_run.py [RUN] [--out DIR]

RUN is the folder the program ran in (default: the current one); the PNG files go to DIR
(default: RUN) and their names are printed:

  power-loss.png     total power loss and its churning share against time (SOL7);
  contact-loads.png  outer and inner race contact loads of every rolling element that has a
                     data file, and the heaviest of them at each record;
  cage.png           cage speed (rpm) and whirl velocity ratio of every cage segment that has
                     a data file (select the cage on the VARIATION record to get one);
  temperatures.png   the coolant, housing and shaft node temperatures, when the run's heat
                     balance wrote them (the thermal option).

The data files are read under their default names SOL1 ... SOL7 (docs/data-files.md gives
their layout and columns). Exits 1 with a message when the run has no SOL7, a file does not
read or gnuplot is missing (`bash scripts/setup-deps.sh plots` installs it) or fails.
"""
import argparse
import os
import re
import subprocess
import sys


def number(field):
    # 1.000+100 is 1.000E+100; a field of asterisks did not fit.
    field = re.sub(r"(\d)([+-]\d{3})$", r"\1E\2", field.strip())
    return float("nan") if "*" in field else float(field)


class DataFile:
    """One of SOL1 ... SOL7: what it follows, its unit labels and its records (time in s,
    values) in the order written."""

    def __init__(self, path):
        lines = open(path).read().splitlines()
        self.times, self.values = [], []
        try:
            if len(lines) < 4:
                raise ValueError("shorter than its four header lines")
            self.follows = lines[1].strip().rstrip("$").strip()
            self.count = int(lines[2][2:8])
            self.units = [lines[3][12 * k:12 * k + 12].strip().lstrip("/").strip("()")
                          for k in range(8)]
            at = 4
            while at < len(lines):
                head = lines[at]
                at += 1
                if not head.strip():
                    continue
                time = number(head[66:82])
                values = []
                while len(values) < self.count and at < len(lines):
                    line = lines[at]
                    at += 1
                    values += [number(line[2 + 11 * k:13 + 11 * k])
                               for k in range((len(line) - 2) // 11)]
                if len(values) < self.count:
                    break  # a record cut short by a run that stopped while writing it
                self.times.append(time)
                self.values.append(values)
        except ValueError as e:
            raise ValueError(f"{path}, line {min(at, len(lines)) if len(lines) >= 4 else 1}: {e}")

    def unit(self, kind):
        return self.units[["length", "force", "velocity", "acceleration", "power", "moment",
                           "volume rate", "temperature"].index(kind)]

    def column(self, k):
        """Value k (1-based) of every record."""
        return [v[k - 1] for v in self.values]


def datablock(name, columns):
    rows = zip(*columns)
    return f"${name} << EOD\n" + "\n".join(" ".join(f"{x:.6e}" for x in r) for r in rows) + "\nEOD\n"


def plot(gnuplot_script, out):
    try:
        p = subprocess.run(["gnuplot"], input=gnuplot_script, text=True, capture_output=True)
    except FileNotFoundError:
        sys.exit("plot_run: gnuplot not found: bash scripts/setup-deps.sh plots installs it")
    if p.returncode != 0 or not os.path.isfile(out) or os.path.getsize(out) == 0:
        sys.exit(f"plot_run: gnuplot did not draw {out}:\n{p.stderr}")
    print(out)


def header(out, height=360):
    return (f"set terminal png size 640,{height} font 'sans,9'\nset output '{out}'\n"
            "set grid\nset autoscale xfix\nset xlabel 'time (s)'\n"
            "set key outside bottom center horizontal\n")


def titled(out, title):
    return header(out) + f"set title \"{title}\" noenhanced\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("run", nargs="?", default=".", help="folder of the run (default: .)")
    ap.add_argument("--out", help="folder for the PNG files (default: the run's folder)")
    args = ap.parse_args()
    out = args.out or args.run
    os.makedirs(out, exist_ok=True)
    sol7 = os.path.join(args.run, "SOL7")
    if not os.path.isfile(sol7):
        sys.exit(f"plot_run: {sol7} not found: give the folder a run wrote its data files in")
    try:
        bearing = DataFile(sol7)
        bodies = [DataFile(os.path.join(args.run, f"SOL{k}")) for k in range(1, 7)
                  if os.path.isfile(os.path.join(args.run, f"SOL{k}"))]
    except (ValueError, IndexError) as e:
        sys.exit(f"plot_run: a data file does not read: {e}")
    if not bearing.times:
        sys.exit(f"plot_run: {sol7} holds no record")
    # The run identification of the title line, without the version label before it.
    title = re.sub(r"^\s*\([^)]*\)", "", open(sol7).readline()).strip()

    # Power loss (value 1) and churning share (value 2) against time.
    f = os.path.join(out, "power-loss.png")
    w = bearing.unit("power")
    plot(titled(f, title) + datablock("d", [bearing.times, bearing.column(1), bearing.column(2)]) +
         f"set ylabel 'power loss ({w})'\nset y2label 'churning share'\nset y2tics\nset ytics nomirror\n"
         f"plot $d using 1:2 with lines lw 1.5 title 'power loss ({w})', "
         "$d using 1:3 axes x1y2 with lines title 'churning share (right)'\n", f)

    # Race contact loads (values 16, 17) of every element written, and their largest.
    elements = [b for b in bodies if b.follows.startswith("Rolling Element")]
    if elements:
        f = os.path.join(out, "contact-loads.png")
        n = min(len(b.times) for b in elements)
        cols, plots = [elements[0].times[:n]], []
        for b in elements:
            name = " ".join(b.follows.replace("Rolling Element No.", "element").split())
            for k, race in ((16, "outer"), (17, "inner")):
                cols.append(b.column(k)[:n])
                plots.append(f"$d using 1:{len(cols)} with lines title '{name}, {race} race'")
        cols.append([max(c[i] for c in cols[1:]) for i in range(n)])
        plots.append(f"$d using 1:{len(cols)} with lines lw 2 dt 2 lc 'black' title 'heaviest'")
        plot(titled(f, title + ": race contact loads") + datablock("d", cols) +
             f"set ylabel 'contact load ({elements[0].unit('force')})'\nplot " + ", ".join(plots) +
             "\n", f)

    # Cage speed (value 22, rpm) and whirl velocity ratio (value 1) of every cage segment.
    cages = [b for b in bodies if b.follows.startswith("Cage")]
    if cages:
        f = os.path.join(out, "cage.png")
        s = header(f, 480) + f"set multiplot layout 2,1 title \"{title}: cage\" noenhanced\n"
        if len(cages) == 1:
            s += "unset key\n"
        for b in cages:
            s += datablock("c" + str(cages.index(b)), [b.times, b.column(22), b.column(1)])
        names = [b.follows for b in cages]
        s += "set ylabel 'cage speed (rpm)'\nunset xlabel\nplot " + ", ".join(
            f"$c{i} using 1:2 with lines lw 1.5 title '{names[i]}'" for i in range(len(cages))) + "\n"
        s += "set xlabel 'time (s)'\nset ylabel 'whirl velocity ratio'\nplot " + ", ".join(
            f"$c{i} using 1:3 with lines lw 1.5 title '{names[i]}'" for i in range(len(cages))) + "\n"
        plot(s + "unset multiplot\n", f)

    # Temperatures (values 15 to 19) once a heat balance has run: it writes the power loss of
    # its averaging window (value 20) and the heat flux to the coolant (value 21).
    if any(v[19] != 0.0 or v[20] != 0.0 for v in bearing.values):
        f = os.path.join(out, "temperatures.png")
        # The housing bore drawn wider, so that the shaft line, often within a fraction of a
        # kelvin of it, shows on top of it.
        curves = [(15, "coolant inlet", "lw 1.5"), (16, "coolant exit", "lw 1.5"),
                  (17, "housing bore", "lw 2.5"), (18, "inner-race bore / shaft", "lw 1.5"),
                  (19, "housing outside", "lw 1.5")]
        # The heat balance conducts no heat across the housing, so its outside node prints the
        # bore's temperature: one line for both, where a second would lie hidden under it.
        if bearing.column(19) == bearing.column(17):
            curves = [(k, "housing bore and outside", style) if k == 17 else (k, name, style)
                      for k, name, style in curves if k != 19]
        # The range a little wider than the values, so that no line runs along the frame (the
        # inlet, held at the base temperature, lies at the bottom of it).
        values = [x for k, _, _ in curves for x in bearing.column(k)]
        lo, hi = min(values), max(values)
        pad = 0.06 * (hi - lo) if hi > lo else max(1.0, 1e-3 * abs(hi))
        plot(titled(f, title) + datablock("d", [bearing.times] + [bearing.column(k)
                                                                  for k, _, _ in curves]) +
             f"set ylabel 'temperature ({bearing.unit('temperature')})'\n"
             f"set yrange [{lo - pad:.6g}:{hi + pad:.6g}]\nplot " + ", ".join(
                 f"$d using 1:{i + 2} with lines {style} title '{name}'"
                 for i, (_, name, style) in enumerate(curves)) + "\n", f)


if __name__ == "__main__":
    main()
