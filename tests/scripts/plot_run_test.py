#!/usr/bin/env python3
"""scripts/plot_run.py on the data files of answer runs: the PNG files each run calls for are
written and are whole images (signature, chunk checksums, image data of the size the header
states, more than a blank's colours); the temperatures only for a run whose heat balance ran,
with every node's line in sight (none under another, none on the frame); a folder without data
files and a value that does not read are refused with a message."""
import importlib.util
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "scripts", "plot_run.py")
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)
        print("FAILED: " + what)


def png_problem(path):
    """None for a whole PNG image that is not blank, else what is wrong with it."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return "no PNG signature"
    at, chunks, idat = 8, [], b""
    while at < len(data):
        if at + 8 > len(data):
            return "cut inside a chunk header"
        n, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + n]
        if len(body) != n or at + 12 + n > len(data):
            return f"chunk {kind!r} cut short"
        (crc,) = struct.unpack(">I", data[at + 8 + n:at + 12 + n])
        if zlib.crc32(kind + body) != crc:
            return f"chunk {kind!r} fails its checksum"
        chunks.append((kind, body))
        if kind == b"IDAT":
            idat += body
        at += 12 + n
    if not chunks or chunks[0][0] != b"IHDR" or chunks[-1][0] != b"IEND":
        return "not IHDR ... IEND"
    width, height, depth, colour = struct.unpack(">IIBB", chunks[0][1][:10])
    samples = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    row = 1 + (width * samples * depth + 7) // 8
    pixels = zlib.decompress(idat)
    if len(pixels) != height * row:
        return f"{len(pixels)} bytes of image data for {width} x {height}"
    if width < 200 or height < 150:
        return f"only {width} x {height}"
    # Axes, curves and labels give many distinct rows; a blank image has one kind.
    if len({pixels[r * row + 1:(r + 1) * row] for r in range(height)}) < 20:
        return "nearly blank"
    return None


def plot(run, out):
    return subprocess.run([sys.executable, SCRIPT, run, "--out", out], capture_output=True,
                          text=True)


def thermal_run(where):
    """A SOL7 of three records whose heat balance ran: the ball answer run's header, then
    temperatures that rise and a nonzero heat flux to the coolant."""
    os.makedirs(where)
    head = open(os.path.join(ROOT, "tests", "answers", "ball", "SOL7")).read().splitlines()[:4]
    lines = list(head)
    for k in range(3):
        lines.append(f"  {k:16d}" + "".join(f"{x:16.7E}" for x in (0.1 * k, 0.05 * k, 1e-6, 1e-3 * k)))
        v = [10.0 + k, 0.1] + [0.0] * 12 + [320.0 + k, 321.0 + k, 323.0 + 2 * k, 325.0 + 3 * k,
                                            322.0 + k, 11.0, 4.0 + k, 1.0, 2.0]
        for i in range(0, 23, 12):
            lines.append("  " + "".join(f"{x:11.3E}" for x in v[i:i + 12]))
    open(os.path.join(where, "SOL7"), "w").write("\n".join(lines) + "\n")


def load_plot_run():
    spec = importlib.util.spec_from_file_location("plot_run", SCRIPT)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def temperature_script(module, run):
    """The gnuplot commands plot_run.py gives for temperatures.png of a run, caught in place of
    gnuplot."""
    scripts = {}
    module.plot = lambda script, out: scripts.__setitem__(os.path.basename(out), script)
    argv, out = sys.argv, tempfile.mkdtemp(prefix="kel_plot_script_")
    sys.argv = [SCRIPT, run, "--out", out]
    try:
        module.main()
    finally:
        shutil.rmtree(out)
        sys.argv = argv
    return scripts.get("temperatures.png")


def check_temperatures(run, name):
    """Every node temperature of SOL7 (values 15 to 19) is drawn, by a line whose title names
    it; no line lies on another (two equal nodes share one line) and none on the frame."""
    module = load_plot_run()
    script = temperature_script(module, run)
    check(script is not None, f"{name}: no temperatures.png")
    if script is None:
        return
    rows = [[float(x) for x in line.split()]
            for line in script.split("$d << EOD\n")[1].split("\nEOD")[0].splitlines()]
    drawn = re.findall(r"using 1:(\d+) with lines[^,]*? title '([^']*)'", script)
    lines = [([r[int(c) - 1] for r in rows], title) for c, title in drawn]
    sol7 = module.DataFile(os.path.join(run, "SOL7"))
    nodes = {15: "coolant inlet", 16: "coolant exit", 17: "housing bore", 18: "shaft",
             19: "housing .*outside"}
    for k, node in nodes.items():
        column = sol7.column(k)
        on = [title for values, title in lines
              if all(abs(a - b) <= 1e-6 * abs(b) for a, b in zip(values, column))]
        check(len(on) == 1 and re.search(node, on[0]) is not None,
              f"{name}: value {k} ({node}) is drawn by {on} of {[t for _, t in lines]}")
    for i, (a, ta) in enumerate(lines):
        for b, tb in lines[i + 1:]:
            check(a != b, f"{name}: '{ta}' lies on '{tb}'")
    y = re.search(r"set yrange \[([^:]+):([^\]]+)\]", script)
    check(y is not None, f"{name}: the temperature range is left to autoscale")
    if y:
        lo, hi = float(y.group(1)), float(y.group(2))
        values = [x for v, _ in lines for x in v]
        margin = 0.02 * (hi - lo)
        check(lo + margin < min(values) and max(values) < hi - margin,
              f"{name}: temperatures {min(values)} to {max(values)} on a frame {lo} to {hi}")


def main():
    scratch = tempfile.mkdtemp(prefix="kel_plot_run_")
    cases = [
        # (run folder, PNG files it must give)
        (os.path.join(ROOT, "tests", "answers", "ball"), {"power-loss.png", "contact-loads.png"}),
        (os.path.join(ROOT, "tests", "answers", "cylindrical"),
         {"power-loss.png", "contact-loads.png", "cage.png"}),
        (os.path.join(scratch, "thermal"), {"power-loss.png", "temperatures.png"}),
    ]
    thermal_run(cases[2][0])
    for run, expected in cases:
        name = os.path.basename(run)
        out = os.path.join(scratch, "png-" + name)
        p = plot(run, out)
        check(p.returncode == 0, f"{name}: exit status {p.returncode}\n{p.stdout}{p.stderr}")
        written = set(os.listdir(out)) if os.path.isdir(out) else set()
        check(written == expected, f"{name}: wrote {sorted(written)}, expected {sorted(expected)}")
        check(set(os.path.basename(l) for l in p.stdout.split()) == written,
              f"{name}: printed {p.stdout!r} for {sorted(written)}")
        for f in sorted(written):
            problem = png_problem(os.path.join(out, f))
            check(problem is None, f"{name}/{f}: {problem}")
    # The heat-balance answer run, whose housing outside prints its bore's temperature, and
    # the small one above, whose nodes all differ.
    check_temperatures(os.path.join(ROOT, "tests", "answers", "thermal"), "thermal answers")
    check_temperatures(cases[2][0], "small thermal run")
    # A folder without data files.
    empty = os.path.join(scratch, "empty")
    os.makedirs(empty)
    p = plot(empty, empty)
    check(p.returncode == 1 and "SOL7 not found" in p.stderr,
          f"empty folder: status {p.returncode}, {p.stderr!r}")
    # A value that does not read: the file and its line are named.
    bad = os.path.join(scratch, "bad")
    os.makedirs(bad)
    lines = open(os.path.join(ROOT, "tests", "answers", "ball", "SOL7")).read().splitlines(True)
    lines[5] = lines[5].replace("E+", "x+", 1)
    open(os.path.join(bad, "SOL7"), "w").write("".join(lines))
    p = plot(bad, bad)
    check(p.returncode == 1 and "SOL7, line 6" in p.stderr,
          f"unreadable value: status {p.returncode}, {p.stderr!r}")
    if failures:
        print(f"{len(failures)} failures; the plots are kept in {scratch}")
        return 1
    shutil.rmtree(scratch)
    print("every plot written and whole")
    return 0


if __name__ == "__main__":
    sys.exit(main())
