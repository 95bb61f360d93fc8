#!/usr/bin/env python3
"""Whole-program fuzzing of kelto on absurd input values.

Inputs: every examples/*/DATA.txt, tests/input/data/*.txt and two variants of the ball
example (lubricated with churning, and with the heat balance), each limited to a few output
steps. Two kinds of campaign:

  sweep (default)  every real value of every record replaced, one at a time, by each of a few
                   absurd values; then the lubricant, churning and coolant codes on the ball
                   example.
  --random N       N mutants drawn with a fixed seed (--seed): each changes one to three values
                   (integers and reals) of one or two records of an input chosen at random, to
                   absurd or merely odd values.
  --restart N      N mutants of the restart file FINAL (with --random, besides its mutants; else
                   alone): each input that runs is run once to write FINAL and once more to
                   continue from it (the reference), and each mutant continues it from a changed
                   FINAL: cut at a block boundary or at any line, two lines swapped, a line
                   removed, doubled or blanked, a digit or a label changed, another bearing's
                   FINAL (another input, or this one with its element diameter changed), or the
                   file turned into one of an earlier version.
  --files          the files of the run (alone, or besides the other campaigns), on the ball
                   example: a FIFO, a directory, a device or a file of no line ends in the place
                   of DATA.txt, FINAL, PRINT.txt, a data file or FINAL.new; each output
                   hard-linked to a file outside the run directory; and the disk full at a
                   range of sizes (a file-size limit), on a fresh start and on a restart.
  --resigned N     N restart-file mutants (as --restart, besides its mutants) with one value the
                   run takes from FINAL (state, tilts, contact ends, orbit centres, geometry
                   speeds, last step error, step size) set beyond what a run reaches and the
                   checksum made again as the program computes it: each must be refused.
  --tokens N       N mutants with one value of a record replaced by a token that is no number
                   (letters, two points, an exponent without digits, NaN, Infinity, hex, a value
                   beyond double precision, a quoted number, a non-ASCII digit, a byte that is
                   no UTF-8; in a record of integer codes also a fraction or an exponent): each
                   must be refused with a message naming the file, the record and the token.
                   With --restart or --resigned, one in four is of the restart file instead,
                   refused naming it.

Each run goes in a temporary folder with a timeout and is classified:

  crash    ended by a signal, or a sanitizer (AddressSanitizer, UndefinedBehaviorSanitizer,
           LeakSanitizer) reported an error, whatever the status
  timeout  did not end in time
  naninf   status 0 and NaN, an infinity or a field of asterisks (****) in PRINT.txt, SOL*,
           FINAL or on the screen
  silent   status 1 with nothing on the screen (a refusal the user cannot see); for a restart
           mutant also status 0 with a FINAL other than the reference's and no warning about
           the restart file on the screen (a run from another state that says nothing)
  warn     (restart mutants) status 0 from another state, with a warning about the restart file
           on the screen: an earlier version's file or another bearing's
  stop     status 1 with a message on the screen (the input was refused or the run stopped)
  (files)  a special file in the place of a file: status 1 naming it, else silent; a hard link:
           silent when the other name's file changed, other when the run stopped or its
           outputs differ from those without the link; a full disk: status 1 naming a file
           the run writes, else silent (status 0 with an output cut is silent too)
  accepted (re-signed restart mutants) status 0 from a value no run reaches; (token mutants)
           status 0 from a token that is no number
  ok       status 0 and finite output
  other    any other status

Usage: scripts/fuzz_inputs.py [--kelto build/kelto] [--jobs 3] [--timeout 60] [--only NAME]
                              [--random N] [--restart N] [--resigned N] [--tokens N]
                              [--files] [--seed S] [--all] [--gate]
                              [--values V1,V2,...]
Prints the counts per class and the cases of the classes crash, timeout, naninf, silent,
accepted and other. With --gate the exit status is 1 when any case falls in one of those classes.
"""
import argparse
import collections
import concurrent.futures
import glob
import itertools
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ABSURD = ["1e300", "-1e300", "0.0", "-1.0", "1e-300"]
REAL = re.compile(r"^[+-]?(\d+\.\d*|\.\d+|\d+)([eEdD][+-]?\d+)?$")
INTEGER = re.compile(r"^[+-]?\d+$")
# The program writes a value that is no number as NaN, Infinity or Inf (with its sign): text
# such as "AT INF SLIP" or "Infinite" is not one.
NONFINITE = re.compile(r"(?<![A-Za-z])(NaN|[+-]?Inf(inity)?)(?![A-Za-z])")
# A numeric field too narrow for its value; a line of asterisks alone is a banner.
STARS = re.compile(r"\*{4,}")
SANITIZER = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|UndefinedBehaviorSanitizer")
STEPS = 3
BAD = ("crash", "timeout", "naninf", "silent", "other", "accepted")

# Replacement values of a random mutation.
REAL_VALUES = ["1e300", "-1e300", "0.0", "-1.0", "1e-300", "1e30", "-1e30", "1e-30", "2.0", "0.5", "1e6", "-1e6",
               "1e-9", "1e9", "3.0e5"]
INT_VALUES = ["0", "-1", "1", "2", "3", "4", "5", "7", "9", "12", "99", "1000", "2147483647", "-2147483648"]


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


def put_after(lines, label, new):
    """The record of new's label set to new where the input has it, else inserted after label."""
    try:
        set_record(lines, new.split()[0], new)
    except KeyError:
        insert_after(lines, label, new)


def lubricated(ktrac=1, kchrn=1):
    l = ball()
    set_field(l, "REC10.0", 1, str(ktrac))
    put_after(l, "RERACE", "FILM      1.0E-8  1.0E3")
    if ktrac == 9:
        put_after(l, "FILM", "LUBNAME   'Mineral oil ISO VG 68'")
        put_after(l, "LUBNAME", "LUBPROP   313.15  0.06  2.0E-8  0.0  0.0  0.13  870.0  1900.0")
        put_after(l, "LUBPROP", "LUBTRAC   0.05  1.5E-8  0.03")
    if kchrn != 0:
        set_field(l, "REC3.3", 8, str(kchrn))
        put_after(l, "CAGERACE", "CHURN     870.0  0.02" if kchrn == 2 else "CHURN     1.0  1.0  0.0  323.15")
    return l


def thermal(kcoolant=14, ktrac=0):
    l = ball() if ktrac == 0 else lubricated(ktrac, 0)
    set_field(l, "REC1", 11, "1")
    put_after(l, "VARIATION", "REC2.4    %d  0  0  1  1" % kcoolant)
    put_after(l, "CAGE1", "THERMAL   323.15  1.0E-5  0.0  0.0  0.0  0.0  0.0")
    if kcoolant == 2:
        put_after(l, "THERMAL", "COOLANT   870.0  0.03  1900.0  0.13")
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


def sweep(only, values=ABSURD):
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
                if INTEGER.match(toks[k]):  # integers are codes and counts: the random campaign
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
        l = [t for t in ball() if not t.startswith("FILM ") and not t.startswith("CHURN ")]
        set_field(l, "REC10.0", 1, "0")
        set_field(l, "REC3.3", 8, str(kchrn))
        if kchrn != 0:
            insert_after(l, "CAGERACE", "CHURN     870.0  0.02" if kchrn == 2 else "CHURN     1.0  1.0  0.0  323.15")
        yield ("ball kChrn = %d without a lubricant" % kchrn, short(l))
    for kcool in range(0, 16):
        yield ("ball kCoolant = %d" % kcool, short(thermal(kcool)))
        yield ("ball kCoolant = %d with kTrac = 1" % kcool, short(thermal(kcool, 1)))


def mutants(only, count, seed):
    """`count` random mutants of the inputs, the same for the same seed."""
    rng = random.Random(seed)
    pool = [(name, short(lines)) for name, lines in inputs() if not only or only in name]
    for m in range(count):
        name, base = pool[rng.randrange(len(pool))]
        lines = list(base)
        records = [n for n, l in enumerate(lines) if fields(l)[1] and fields(l)[0][0] not in ("RUNID", "LUBNAME", "FILES")]
        what = []
        for _ in range(rng.choice((1, 1, 2))):
            n = rng.choice(records)
            toks, idx = fields(lines[n])
            for k in rng.sample(idx, min(len(idx), rng.choice((1, 1, 2, 3)))):
                if INTEGER.match(toks[k]):
                    # The step limit stays short: the campaign looks for faults, not long runs.
                    if toks[0] == "REC1" and k == 12:
                        continue
                    v = rng.choice(INT_VALUES)
                else:
                    v = rng.choice(REAL_VALUES)
                    if rng.random() < 0.3:  # an odd value near the real one
                        v = "%.6g" % (float(toks[k].replace("d", "e").replace("D", "e")) * rng.choice((-1.0, 10.0, 0.1, 1e3)))
                what.append("%s %d = %s" % (toks[0], k, v))
                toks[k] = v
            lines[n] = "  ".join(toks)
        yield ("mutant %d of %s: %s" % (m + 1, name, ", ".join(what)), lines)


def nonfinite_or_stars(text):
    """Position and kind of the first NaN, infinity or field of asterisks in text, or None."""
    for lineno, line in enumerate(text.split("\n"), start=1):
        m = NONFINITE.search(line)
        if m:
            return lineno, line
        if STARS.search(line) and line.strip().strip("*"):
            return lineno, line
    return None


def launch(cmd, d, timeout):
    """Runs cmd in folder d. Returns (class, why, process, screen): the class "crash" or
    "timeout" when the run ended so, else None."""
    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1")
    try:
        p = subprocess.run(cmd, cwd=d, stdin=subprocess.DEVNULL, capture_output=True, timeout=timeout, env=env)
    except subprocess.TimeoutExpired:
        return "timeout", "", None, ""
    err = p.stderr.decode("utf-8", "replace")
    screen = p.stdout.decode("utf-8", "replace")
    m = SANITIZER.search(err)
    if m:
        return "crash", "sanitizer: " + err[m.start():].split("\n")[0][:160], p, screen
    if p.returncode < 0:
        return "crash", "signal %d" % -p.returncode, p, screen
    return None, "", p, screen


def execute(kelto, timeout, lines, final=None):
    """Runs kelto on the input lines (and the restart file text final) in a fresh folder.
    Returns (class, why, screen, FINAL written or None); the class is that of an input mutant."""
    with tempfile.TemporaryDirectory(prefix="kelfuzz") as d:
        with open(os.path.join(d, "DATA.txt"), "w", encoding="utf-8", errors="surrogateescape") as f:
            f.write("\n".join(lines) + "\n")
        if final is not None:
            with open(os.path.join(d, "FINAL"), "w", encoding="utf-8", errors="surrogateescape") as f:
                f.write(final)
        cls, why, p, screen = launch([kelto], d, timeout)
        if cls:
            return cls, why, screen, None
        if p.returncode == 1:
            if not screen.strip():
                return "silent", "status 1 and an empty screen", screen, None
            return "stop", "", screen, None
        if p.returncode != 0:
            return "other", "status %d" % p.returncode, screen, None
        texts = {"screen": screen}
        for f in ["PRINT.txt", "FINAL"] + ["SOL%d" % k for k in range(1, 10)]:
            path = os.path.join(d, f)
            if os.path.exists(path):
                with open(path, encoding="utf-8", errors="replace") as g:
                    texts[f] = g.read()
        for f, t in texts.items():
            hit = nonfinite_or_stars(t)
            if hit:
                return "naninf", "%s line %d: %s" % (f, hit[0], hit[1].strip()[:120]), screen, texts.get("FINAL")
        return "ok", "", screen, texts.get("FINAL")


def run(kelto, timeout, case):
    if len(case) == 6:
        return run_file_case(kelto, timeout, case)
    if len(case) == 5:
        return run_token(kelto, timeout, case)
    if len(case) == 4:
        return run_resigned(kelto, timeout, case)
    if len(case) == 3:
        return run_restart(kelto, timeout, case)
    name, lines = case
    cls, why, _, _ = execute(kelto, timeout, lines)
    return name, cls, why


# A warning about the restart file on the screen: the user is told the run may not continue the
# one that wrote it.
RESTART_WARNING = re.compile(r"Warning: the restart file ")


def run_restart(kelto, timeout, case):
    """A continued run from a changed FINAL, against the continued run from the FINAL written."""
    name, lines, (final, reference) = case
    cls, why, screen, written = execute(kelto, timeout, lines, final)
    if cls != "ok" or written == reference:
        return name, cls, why
    if RESTART_WARNING.search(screen):
        return name, "warn", ""
    return name, "silent", "status 0 from another state and no warning about the restart file"


def continued(lines, kicopt=1):
    """The input with its restart option (record 1, field 4) set."""
    lines = list(lines)
    set_field(lines, "REC1", 4, str(kicopt))
    return lines


def smaller_elements(lines):
    """The input with the element diameter (first value of its first geometry record) 0.5 % smaller:
    another bearing with the same numbers of elements and cage segments."""
    lines = list(lines)
    for k, l in enumerate(lines):
        toks = l.split()
        if toks and toks[0].startswith("GEOM") and len(toks) > 1 and REAL.match(toks[1]):
            toks[1] = "%.6g" % (float(toks[1].replace("d", "e").replace("D", "e")) * 0.995)
            lines[k] = "  ".join(toks)
            return lines
    return None


LABELS = ("ELEMENT TILTS", "LINE CONTACT ENDS", "RACE ORBIT CENTRES", "GEOMETRY SPEEDS", "TRUNCATION LIMIT STEPS",
          "LAST STEP ERROR", "BEARING", "CHECKSUM", "END")


def restart_bases(kelto, timeout, only, jobs):
    """For every input that runs: (name, continued input, FINAL written, reference FINAL of the
    continued run, FINAL of the input with smaller elements or None)."""
    pool = [(name, short(lines)) for name, lines in inputs() if not only or only in name]

    def base(item):
        name, lines = item
        cls, _, _, final = execute(kelto, timeout, lines)
        if cls != "ok" or final is None:
            return None
        cls, _, _, reference = execute(kelto, timeout, continued(lines), final)
        if cls != "ok" or reference is None:
            return None
        other = smaller_elements(lines)
        ofinal = None
        if other is not None:
            cls, _, _, ofinal = execute(kelto, timeout, other)
            if cls != "ok":
                ofinal = None
        return name, continued(lines), final, reference, ofinal

    with concurrent.futures.ThreadPoolExecutor(jobs) as ex:
        return [b for b in ex.map(base, pool) if b is not None]


def earlier_version(text, rng):
    """The file as an earlier version would have written it: no version on line 1, ending after
    the state, after the truncation count or after the last step error."""
    l = text.split("\n")
    l[0] = " ".join(l[0].split()[:2])
    stop = {0: "ELEMENT TILTS", 1: "LAST STEP ERROR", 2: "BEARING"}[rng.randrange(3)]
    k = l.index("  " + stop) if "  " + stop in l else len(l)
    return "\n".join(l[:k]).rstrip("\n") + "\n"


def identity(text):
    """The lines that identify the bearing of a restart file."""
    l = text.split("\n")
    k = l.index("  BEARING") if "  BEARING" in l else len(l)
    return l[k:k + 3]


def restart_mutants(bases, count, seed):
    """`count` mutants of the restart files of the bases, the same for the same seed."""
    rng = random.Random(seed)
    for m in range(count):
        name, lines, final, reference, ofinal = bases[rng.randrange(len(bases))]
        l = final.rstrip("\n").split("\n")
        labels = [k for k, t in enumerate(l) if t.strip() in LABELS]
        values = [k for k in range(1, len(l)) if k not in labels]
        kind = rng.choice(("cut", "cut", "swap", "swap", "line", "digit", "label", "foreign", "earlier"))
        if kind == "cut":
            if rng.random() < 0.7:  # at a block boundary: before or after a label line
                k = rng.choice(labels) + rng.choice((0, 1))
            else:
                k = rng.randrange(1, len(l))
            what = "cut after line %d" % k
            text = "\n".join(l[:k]) + "\n"
        elif kind == "swap":
            a = rng.choice(values)
            b = a + 1 if rng.random() < 0.5 and a + 1 in values else rng.choice(values)
            l[a], l[b] = l[b], l[a]
            what = "lines %d and %d swapped" % (a + 1, b + 1)
            text = "\n".join(l) + "\n"
        elif kind == "line":
            k = rng.randrange(len(l))
            how = rng.choice(("removed", "doubled", "blanked"))
            if how == "removed":
                del l[k]
            elif how == "doubled":
                l.insert(k, l[k])
            else:
                l[k] = ""
            what = "line %d %s" % (k + 1, how)
            text = "\n".join(l) + "\n"
        elif kind == "digit":
            k = rng.choice(values)
            digits = [p for p, c in enumerate(l[k]) if c.isdigit()]
            p = rng.choice(digits)
            new = str((int(l[k][p]) + rng.randrange(1, 10)) % 10)
            l[k] = l[k][:p] + new + l[k][p + 1:]
            what = "line %d column %d = %s" % (k + 1, p + 1, new)
            text = "\n".join(l) + "\n"
        elif kind == "label":
            k = rng.choice(labels + [0])
            l[k] = l[k] + rng.choice(("S", " 2", "x"))
            what = "line %d = %s" % (k + 1, l[k].strip())
            text = "\n".join(l) + "\n"
        elif kind == "foreign":
            # Another bearing: the same input of another example describes the same bearing.
            others = [b for b in bases if identity(b[2]) != identity(final)]
            if ofinal is not None and (rng.random() < 0.5 or not others):
                what = "the FINAL of this input with smaller elements"
                text = ofinal
            else:
                o = rng.choice(others)
                what = "the FINAL of " + o[0]
                text = o[2]
        else:
            what = "an earlier version"
            text = earlier_version(final, rng)
        yield ("restart mutant %d of %s: %s" % (m + 1, name, what), lines, (text, reference))


# The files the ball example cut to a few steps writes, and the sizes of a file-size limit (in
# the 512-byte blocks of the shell's ulimit) from below the first record to past the report:
# 61,440 bytes cut the report in the middle, 75,776 just before its termination lines, 76,800
# and 77,312 in the statistics after them (lost at its close).
OUTPUTS = ("PRINT.txt", "SOL1", "SOL7", "SOL9", "FINAL")
LIMITS = (1, 4, 8, 10, 16, 32, 64, 120, 148, 150, 151, 152)
ENDLESS = 64 << 20  # bytes of a file of no line ends


def outputs_of(d):
    texts = {}
    for f in OUTPUTS:
        path = os.path.join(d, f)
        if os.path.isfile(path):
            with open(path, "rb") as g:
                texts[f] = g.read()
    return texts


def execute_in(kelto, timeout, lines, final, prepare, limit=None):
    """Runs kelto in a folder "run" of a new temporary folder on the input lines and the restart
    file text final (None: none), after prepare(run folder); with limit, under a file-size limit
    of that many 512-byte blocks. Returns (class, why, status, screen, outputs, kept): the
    class "crash" or "timeout" when the run ended so, else None; kept, when prepare returned
    (path, contents before), adds the contents after the run."""
    top = tempfile.mkdtemp(prefix="kelfuzz")
    try:
        d = os.path.join(top, "run")
        os.mkdir(d)
        with open(os.path.join(d, "DATA.txt"), "w", encoding="utf-8", errors="surrogateescape") as f:
            f.write("\n".join(lines) + "\n")
        if final is not None:
            with open(os.path.join(d, "FINAL"), "w", encoding="utf-8", errors="surrogateescape") as f:
                f.write(final)
        kept = prepare(d) if prepare else None
        cmd = [kelto] if limit is None else ["sh", "-c", 'ulimit -f %d && exec "$0"' % limit, kelto]
        cls, why, p, screen = launch(cmd, d, timeout)
        if cls:
            return cls, why, None, screen, {}, kept
        if kept is not None:
            with open(kept[0], "rb") as g:
                kept = (kept[0], kept[1], g.read())
        return None, "", p.returncode, screen, outputs_of(d), kept
    finally:
        shutil.rmtree(top, ignore_errors=True)


def special(name, kind):
    """prepare: a special file of the kind in the place of file name."""
    def prepare(d):
        path = os.path.join(d, name)
        if os.path.lexists(path) and kind != "endless":
            os.remove(path)
        if kind == "FIFO":
            os.mkfifo(path)
        elif kind == "directory":
            os.mkdir(path)
        elif kind == "endless":
            first = b""
            if name == "FINAL":  # after the line 1 of the file written
                with open(path, "rb") as f:
                    first = f.readline()
            with open(path, "wb") as f:
                f.write(first)
                f.truncate(ENDLESS)
        else:  # a device, reached through a symbolic link
            os.symlink(kind, path)
    return prepare


def hard_link(name):
    """prepare: name hard-linked to a file outside the run folder; returns (that file, its
    contents)."""
    def prepare(d):
        kept = os.path.join(os.path.dirname(d), "kept")
        text = b"a file of another run\n"
        with open(kept, "wb") as f:
            f.write(text)
        path = os.path.join(d, name)
        if name == "FINAL" and os.path.exists(path):  # the run reads it: the link holds it
            with open(path, "rb") as f:
                text = f.read()
            with open(kept, "wb") as f:
                f.write(text)
        if os.path.lexists(path):
            os.remove(path)
        os.link(kept, path)
        return kept, text
    return prepare


def file_cases(kelto, timeout):
    """The cases of the files of the run: (name, input lines, FINAL text or None, prepare, limit,
    judge); judge(status, screen, outputs, kept) gives the class and why."""
    lines = short(ball())
    cls, _, _, first = execute(kelto, timeout, lines)
    if cls != "ok" or first is None:
        return None
    fresh = execute_in(kelto, timeout, lines, None, None)
    again = execute_in(kelto, timeout, continued(lines), first, None)
    if fresh[0] or again[0] or fresh[2] != 0 or again[2] != 0:
        return None
    refs = {False: fresh[4], True: again[4]}

    def stops_naming(names, restart):
        def judge(status, screen, outputs, kept):
            if status == 1 and any(n in screen for n in names):
                return "stop", ""
            if status == 1:
                return "silent", "status 1, the screen names none of " + ", ".join(names)
            if status == 0:
                cut = [f for f in refs[restart] if outputs.get(f) != refs[restart][f]]
                return "silent", "status 0" + (", outputs differ: " + ", ".join(cut) if cut else "")
            return "other", "status %d" % status
        return judge

    def kept_intact(restart):
        def judge(status, screen, outputs, kept):
            if kept[2] != kept[1]:
                return "silent", "the other name's file was written into (%d bytes, %d before)" % (len(kept[2]), len(kept[1]))
            if status != 0:
                return "other", "status %d" % status
            differ = [f for f in refs[restart] if outputs.get(f) != refs[restart][f]]
            if differ:
                return "other", "outputs differ from those without the link: " + ", ".join(differ)
            return "ok", ""
        return judge

    def full_disk(restart):
        def judge(status, screen, outputs, kept):
            if status == 1:
                return stops_naming(OUTPUTS + ("FINAL.new",), restart)(status, screen, outputs, kept)
            if status != 0:
                return "other", "status %d" % status
            cut = [f for f in refs[restart] if outputs.get(f) != refs[restart][f]]
            if cut:
                return "silent", "status 0 with outputs cut: " + ", ".join(
                    "%s %d of %d bytes" % (f, len(outputs.get(f, b"")), len(refs[restart][f])) for f in cut)
            return "ok", ""
        return judge

    cases = []
    for restart in (False, True):
        data, final = (continued(lines), first) if restart else (lines, None)
        how = " on a restart" if restart else ""
        files = ["DATA.txt", "PRINT.txt", "SOL1", "SOL7", "SOL9", "FINAL.new"] + (["FINAL"] if restart else [])
        for name in files:
            kinds = ["FIFO", "directory", "/dev/zero", "/dev/null"]
            if name in ("DATA.txt", "FINAL"):
                kinds.append("endless")
            for kind in kinds:
                cases.append(("%s as %s%s" % (name, kind, how), data, final, special(name, kind), None,
                              stops_naming([name], restart)))
        for name in OUTPUTS + ("FINAL.new",):
            cases.append(("%s hard-linked outside%s" % (name, how), data, final, hard_link(name), None,
                          kept_intact(restart)))
        for limit in LIMITS:
            cases.append(("disk full at %d bytes%s" % (512 * limit, how), data, final, None, limit,
                          full_disk(restart)))
    return cases


def run_file_case(kelto, timeout, case):
    name, lines, final, prepare, limit, judge = case
    cls, why, status, screen, outputs, kept = execute_in(kelto, min(timeout, 20.0), lines, final, prepare, limit)
    if cls is None:
        cls, why = judge(status, screen, outputs, kept)
    return name, cls, why
# Values no run reaches: each re-signed mutant sets one value the run takes from FINAL to one of
# these (the last step error may be up to 1e30, the tilts up to a quarter turn).
BEYOND = {"state": ["1e300", "-1e300", "1e20"], "ELEMENT TILTS": ["1e300", "-2.0", "1.6"],
          "LINE CONTACT ENDS": ["1e300", "-1e20"], "RACE ORBIT CENTRES": ["1e300", "-1e20"],
          "GEOMETRY SPEEDS": ["1e300", "-1e20"], "LAST STEP ERROR": ["1e300", "1e31"],
          "step": ["1e300", "1e-300", "1e20"]}
CHECKSUM_OF_VALUES = re.compile(r"does not match the values of the file \(([0-9a-f]{16})\)")


def resigned_mutants(bases, count, seed):
    """`count` restart files of the bases with one value the run takes from them set beyond
    what a run reaches and the checksum made again (by the program, in run_resigned): the
    checksum guards against accidents, not edits, so each must be refused."""
    rng = random.Random(seed)
    for m in range(count):
        name, lines, final, _, _ = bases[rng.randrange(len(bases))]
        l = final.rstrip("\n").split("\n")
        block = rng.choice(sorted(BEYOND))
        if block == "step":
            k, field = 0, 1
        else:
            if block == "state":
                first = 1
                last = next(n for n, t in enumerate(l) if t.strip() == "ELEMENT TILTS")
            else:
                first = l.index("  " + block) + 1
                last = next(n for n in range(first, len(l)) if l[n].strip() in LABELS)
            k = rng.randrange(first, last)
            field = rng.randrange(len(l[k].split()))
        value = rng.choice(BEYOND[block])
        toks = l[k].split()
        toks[field] = value
        l[k] = "  " + "  ".join(toks)
        what = "%s line %d value %d = %s" % (block, k + 1, field + 1, value)
        yield ("re-signed restart mutant %d of %s: %s" % (m + 1, name, what), lines, "\n".join(l) + "\n", "refused")


def run_resigned(kelto, timeout, case):
    """A continued run from a re-signed FINAL: its checksum is the one the program finds for the
    changed values; the run must refuse the file (status 1 naming it)."""
    name, lines, final, _ = case
    cls, why, _, screen, _, _ = execute_in(kelto, timeout, lines, final, None)
    if cls:
        return name, cls, why
    m = CHECKSUM_OF_VALUES.search(screen)
    if m:
        l = final.split("\n")
        k = l.index("  CHECKSUM")
        l[k + 1] = "  " + m.group(1)
        final = "\n".join(l)
    cls, why, screen, _ = execute(kelto, timeout, lines, final)
    if cls == "ok":
        return name, "accepted", "status 0 from a value no run reaches"
    if cls == "stop" and CHECKSUM_OF_VALUES.search(screen):
        return name, "other", "the checksum was not made again"
    if cls == "stop" and "restart file" not in screen:
        return name, "other", "stopped without naming the restart file"
    return name, cls, why


# Tokens that are no number, whatever the field; and, in a record of integer codes, tokens that
# are numbers but no integers. The reader takes commas, slashes, r*value and empty values as
# the free format's own, so none of those is here.
NO_NUMBER = ["abc", "1.0.0", "1e", "1.0E+", "+-1", ".", "--", "nan", "NaN", "inf", "-Infinity", "0x10",
             "5.0abc", "1.0q3", "1_0", "T", ";", "1;2", "1e999", "-1e400", "'1.0'", "\uff15",
             "1\udcff"]
NO_INTEGER = ["1.5", "3.", "1e3", "99999999999", "-2147483649"]
CODE_RECORDS = ("REC1", "CONSTR", "REC3.2", "REC3.3", "VARIATION", "REC2.4", "REC7.0", "REC10.0")


def token_mutants(only, count, seed, bases):
    """`count` inputs (or, with restart bases, one in four restart files) with one value replaced
    by a token that is no number (or no integer, in a record of integer codes)."""
    rng = random.Random(seed)
    pool = [(name, short(lines)) for name, lines in inputs() if not only or only in name]
    for m in range(count):
        if bases and rng.random() < 0.25:
            name, lines, final, _, _ = bases[rng.randrange(len(bases))]
            l = final.rstrip("\n").split("\n")
            k = rng.choice([n for n, t in enumerate(l) if t.strip() and t.strip() not in LABELS])
            toks = l[k].split()
            field = rng.randrange(len(toks))
            token = rng.choice(NO_NUMBER)
            toks[field] = token
            l[k] = "  " + "  ".join(toks)
            what = "FINAL line %d value %d = %s" % (k + 1, field + 1, ascii(token))
            yield ("token mutant %d of %s: %s" % (m + 1, name, what), lines, "\n".join(l) + "\n", token, "FINAL")
            continue
        name, base = pool[rng.randrange(len(pool))]
        lines = list(base)
        records = [n for n, l in enumerate(lines) if fields(l)[1] and fields(l)[0][0] not in ("RUNID", "LUBNAME", "FILES")]
        n = rng.choice(records)
        toks, idx = fields(lines[n])
        k = rng.choice(idx)
        token = rng.choice(NO_NUMBER + (NO_INTEGER if toks[0] in CODE_RECORDS else []))
        toks[k] = token
        lines[n] = "  ".join(toks)
        what = "%s value %d = %s" % (toks[0], k, ascii(token))
        yield ("token mutant %d of %s: %s" % (m + 1, name, what), lines, None, token, toks[0])


def run_token(kelto, timeout, case):
    """A run on an input or a restart file with a token that is no number: it must stop with status
    1 and a message naming the file, the record (of an input) and the token."""
    name, lines, final, token, where = case
    cls, why, screen, _ = execute(kelto, timeout, lines, final)
    if cls == "ok":
        return name, "accepted", "status 0 from a token that is no number"
    if cls != "stop":
        return name, cls, why
    shown = token.strip("'") if token.isascii() else None
    if where == "FINAL":
        named = "restart file" in screen and (shown is None or shown in screen)
    else:
        named = "DATA.txt" in screen and "'%s'" % where in screen and (shown is None or shown in screen)
    return name, ("stop" if named else "other"), ("" if named else "the message does not name the file, record and token")


def main():
    a = argparse.ArgumentParser()
    a.add_argument("--kelto", default=os.path.join(ROOT, "build/kelto"))
    a.add_argument("--jobs", type=int, default=3)
    a.add_argument("--timeout", type=float, default=60.0)
    a.add_argument("--only", default="")
    a.add_argument("--random", type=int, default=0, help="number of random mutants (0: the sweep)")
    a.add_argument("--restart", type=int, default=0, help="number of restart-file mutants")
    a.add_argument("--resigned", type=int, default=0, help="number of re-signed restart-file mutants with values beyond reach")
    a.add_argument("--tokens", type=int, default=0, help="number of mutants with a token that is no number")
    a.add_argument("--files", action="store_true", help="the cases of the files of the run")
    a.add_argument("--seed", type=int, default=1)
    a.add_argument("--all", action="store_true", help="list every case with its class")
    a.add_argument("--gate", action="store_true", help="exit status 1 when any case is a crash, timeout, naninf, silent, accepted or other")
    a.add_argument("--values", default=",".join(ABSURD), help="comma-separated replacement values of the sweep")
    o = a.parse_args()
    o.kelto = os.path.abspath(o.kelto)
    if o.random > 0:
        cases = mutants(o.only, o.random, o.seed)
    elif o.restart > 0 or o.resigned > 0 or o.tokens > 0 or o.files:
        cases = iter(())
    else:
        cases = sweep(o.only, o.values.split(","))
    bases = []
    if o.restart > 0 or o.resigned > 0:
        bases = restart_bases(o.kelto, o.timeout, o.only, o.jobs)
        if not bases:
            print("no input runs: no restart file to mutate")
            return 1
        # The examples and the variants built from them run as given: a variant that stops
        # unchanged would leave its mutants testing nothing but that stop.
        lost = sorted({n for n, _ in inputs() if n.startswith(("example-", "ball-")) and o.only in n} -
                      {b[0] for b in bases})
        if lost:
            print("inputs that do not run unchanged: " + ", ".join(lost))
            return 1
        cases = itertools.chain(cases, restart_mutants(bases, o.restart, o.seed),
                                resigned_mutants(bases, o.resigned, o.seed))
    cases = itertools.chain(cases, token_mutants(o.only, o.tokens, o.seed, bases))
    if o.files:
        # A run that waits on a file is a fault as sure after 20 s as after the campaign's timeout.
        fcases = file_cases(o.kelto, min(o.timeout, 20.0))
        if not fcases:
            print("the ball example does not run: no file cases")
            return 1
        cases = itertools.chain(cases, fcases)
    counts = collections.Counter()
    bad = []
    with concurrent.futures.ThreadPoolExecutor(o.jobs) as ex:
        for name, cls, why in ex.map(lambda c: run(o.kelto, o.timeout, c), cases):
            counts[cls] += 1
            if o.all or cls in BAD:
                bad.append((cls, name, why))
    for cls, name, why in sorted(bad):
        print("%-8s %s  %s" % (cls, name, why))
    print("runs %d: " % sum(counts.values()) + ", ".join("%s %d" % (c, counts[c]) for c in
          ("ok", "warn", "stop", "naninf", "silent", "accepted", "crash", "timeout", "other")))
    return 1 if o.gate and any(counts[c] for c in BAD) else 0


if __name__ == "__main__":
    sys.exit(main())
