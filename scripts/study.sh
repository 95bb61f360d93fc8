#!/usr/bin/env bash
# Parameter study: one directory per case, made from a template input, run in parallel on one
# machine (GNU parallel, else xargs -P) or as a Slurm array job, then one CSV line per case.
#
#   study.sh make TEMPLATE CASES DIR   make DIR/<case>/DATA.txt for every row of CASES
#   study.sh run DIR [JOBS]            run every case of DIR, JOBS at a time (default: cores)
#   study.sh one DIR N                 run case N (1 = first row of CASES); for array jobs
#   study.sh collect DIR               write one CSV line per case to standard output
#   study.sh slurm DIR [JOBS]          write a Slurm array-job script for DIR to standard output
#
# CASES is a CSV file: a header line "case,NAME1,NAME2,...", then one line per case: a
# directory name and one value per name. Every @NAME@ in TEMPLATE is replaced by the case's
# value. The program is $KELTO (default: kelto on the PATH, else build/kelto of this tree).
# docs/parameter-studies.md explains the recipe and the collected fields.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
self="$here/$(basename "${BASH_SOURCE[0]}")"

die() { echo "study.sh: $*" >&2; exit 1; }

# The program as an absolute path: each case runs in its own directory.
kelto_path() {
  local exe
  if [ -n "${KELTO:-}" ]; then exe=$(command -v "$KELTO" || true)
  elif command -v kelto >/dev/null; then exe=$(command -v kelto)
  else exe="$here/../build/kelto"; fi
  [ -n "$exe" ] && [ -x "$exe" ] || die "no program ${KELTO:-kelto}: set KELTO to the kelto executable"
  readlink -f "$exe"
}

cases_file() {
  [ -f "$1/cases.csv" ] || die "$1/cases.csv not found (make the study with: study.sh make)"
  echo "$1/cases.csv"
}

# Number of cases (data lines) of a study.
ncases() { awk -F, 'NR > 1 && NF > 0 { n++ } END { print n + 0 }' "$(cases_file "$1")"; }

make_study() {
  local template=$1 cases=$2 dir=$3
  [ -f "$template" ] || die "template $template not found"
  [ -f "$cases" ] || die "case table $cases not found"
  mkdir -p "$dir"
  python3 - "$template" "$cases" "$dir" <<'EOF'
import csv, os, re, sys
template, cases, out = sys.argv[1:4]
text = open(template).read()
rows = list(csv.reader(open(cases)))
rows = [r for r in rows if r and any(c.strip() for c in r)]
if not rows or rows[0][0].strip() != "case":
    sys.exit(f"study.sh: {cases}: the first line must be the header case,NAME,...")
names = [n.strip() for n in rows[0][1:]]
for n in names:
    if not re.fullmatch(r"[A-Za-z][A-Za-z0-9_]*", n):
        sys.exit(f"study.sh: {cases}: parameter name '{n}' is not a plain name")
    if f"@{n}@" not in text:
        sys.exit(f"study.sh: {template} has no @{n}@ for the parameter of {cases}")
# Every case is checked before the first directory is made.
seen, made = set(), []
for line, r in enumerate(rows[1:], start=2):
    case = r[0].strip()
    if not re.fullmatch(r"[A-Za-z0-9][A-Za-z0-9._-]*", case):
        sys.exit(f"study.sh: {cases} line {line}: case name '{case}' is not a plain directory name")
    if case in seen:
        sys.exit(f"study.sh: {cases} line {line}: case '{case}' given twice")
    seen.add(case)
    if len(r) != len(names) + 1:
        sys.exit(f"study.sh: {cases} line {line}: {len(r) - 1} values for {len(names)} parameters")
    data = text
    for n, v in zip(names, r[1:]):
        data = data.replace(f"@{n}@", v.strip())
    left = re.findall(r"@[A-Za-z][A-Za-z0-9_]*@", data)
    if left:
        sys.exit(f"study.sh: {template}: {left[0]} has no column in {cases}")
    d = os.path.join(out, case)
    if os.path.exists(d):
        sys.exit(f"study.sh: {d} exists already: remove it or choose another study directory")
    made.append((d, data))
for d, data in made:
    os.makedirs(d)
    open(os.path.join(d, "DATA.txt"), "w").write(data)
with open(os.path.join(out, "cases.csv"), "w", newline="") as f:
    csv.writer(f, lineterminator="\n").writerows([[c.strip() for c in r] for r in rows])
print(f"{len(rows) - 1} cases in {out}")
EOF
}

# Case directory of row N (1-based) of the study's case table.
case_dir() {
  local dir=$1 n=$2 name
  name=$(awk -F, -v n="$n" 'NR > 1 && NF > 0 { if (++k == n) { print $1; exit } }' "$(cases_file "$dir")")
  [ -n "$name" ] || die "case $n not in $dir/cases.csv"
  echo "$dir/$name"
}

# Runs one case in its directory: screen output to screen.txt, exit status to status; exits
# with the case's status, so that a batch scheduler counts a failed case as a failed task.
run_one() {
  local dir=$1 n=$2 d rc exe
  exe=$(kelto_path)
  d=$(case_dir "$dir" "$n")
  rm -f "$d/status"
  rc=0
  (cd "$d" && "$exe" > screen.txt 2>&1) || rc=$?
  echo "$rc" > "$d/status"
  return "$rc"
}

run_study() {
  local dir=$1 jobs=${2:-$(nproc)} n failed
  n=$(ncases "$dir")
  [ "$n" -gt 0 ] || die "no cases in $dir/cases.csv"
  export KELTO
  KELTO=$(kelto_path)
  # A failed case fails its task; the cases are listed from their status files below.
  if [ "${STUDY_RUNNER:-}" != xargs ] && parallel --version 2>/dev/null | grep -q 'GNU parallel'; then
    seq 1 "$n" | parallel --will-cite -j "$jobs" "$self" one "$dir" {} || true
  else
    seq 1 "$n" | xargs -P "$jobs" -I{} "$self" one "$dir" {} || true
  fi
  failed=$(awk -F, -v d="$dir" 'NR > 1 && NF > 0 {
             f = d "/" $1 "/status"; rc = ""; if ((getline rc < f) <= 0) rc = "none"; close(f)
             if (rc != "0") printf "%s(%s) ", $1, rc }' "$(cases_file "$dir")")
  if [ -n "$failed" ]; then
    echo "study.sh: cases that did not end normally (exit status): $failed" >&2
    return 1
  fi
  echo "$n cases run in $dir"
}

collect() {
  local dir=$1
  cases_file "$dir" >/dev/null
  python3 - "$dir" <<'EOF'
import csv, os, re, sys
out = sys.argv[1]
rows = [r for r in csv.reader(open(os.path.join(out, "cases.csv"))) if r and any(c.strip() for c in r)]
names = rows[0][1:]
fields = ["status", "revs", "time_s", "power_loss", "churn_frac", "life_lp_h", "life_sm_h",
          "avg_power_loss", "avg_churn_frac", "avg_cage_ratio", "rpm_outer", "rpm_inner"]

def number(field):
    # 1.000+100 is 1.000E+100; a field of asterisks did not fit.
    field = re.sub(r"(\d)([+-]\d{3})$", r"\1E\2", field.strip())
    return "" if not field or "*" in field else repr(float(field))

def last_sol7(path):
    """Head values and values of the last record of SOL7 (fixed layout, four head values)."""
    lines = open(path).read().splitlines()
    count = int(lines[2][2:8])
    last, at = None, 4
    while at < len(lines):
        head = lines[at]; at += 1
        heads = [head[18 + 16 * k: 34 + 16 * k] for k in range(4)]
        values = []
        while len(values) < count and at < len(lines):
            l = lines[at]; at += 1
            values += [l[2 + 11 * k: 13 + 11 * k] for k in range((len(l) - 2) // 11)]
        if len(values) == count:
            last = (heads, values)
    return last

def report_value(text, label):
    m = None
    for m in re.finditer(re.escape(label) + r"[^=\n]*=\s*(\S+)", text):
        pass
    return number(m.group(1)) if m else ""

w = csv.writer(sys.stdout, lineterminator="\n")
w.writerow(["case"] + names + fields)
for r in rows[1:]:
    d = os.path.join(out, r[0])
    got = dict.fromkeys(fields, "")
    try:
        got["status"] = open(os.path.join(d, "status")).read().strip()
    except OSError:
        got["status"] = "not run"
    # Results only from a run that ended normally: a stopped run leaves partial files.
    if got["status"] == "0":
        sol7 = os.path.join(d, "SOL7")
        if os.path.exists(sol7):
            rec = last_sol7(sol7)
            if rec:
                heads, v = rec
                got["revs"], got["time_s"] = number(heads[0]), number(heads[3])
                got["power_loss"], got["churn_frac"] = number(v[0]), number(v[1])
                got["life_lp_h"], got["life_sm_h"] = number(v[2]), number(v[3])
        pr = os.path.join(d, "PRINT.txt")
        if os.path.exists(pr):
            text = open(pr, errors="replace").read()
            got["avg_power_loss"] = report_value(text, "Average Power Loss")
            got["avg_churn_frac"] = report_value(text, "Churning Fraction ")
            got["avg_cage_ratio"] = report_value(text, "Cage Segment #1 Angular Velocity Ratio")
            m = re.search(r"INITIAL ANGULAR VELOCITY \(rpm\)\s+(\S+)\s+(\S+)", text)
            if m:
                got["rpm_outer"], got["rpm_inner"] = number(m.group(1)), number(m.group(2))
    w.writerow([r[0]] + r[1:] + [got[f] for f in fields])
EOF
}

slurm_script() {
  local dir jobs=${2:-16} n exe
  dir=$(cd "$1" && pwd)
  n=$(ncases "$dir")
  exe=$(kelto_path)
  # The paths go into the script quoted for the shell (blanks, quotes, dollars); each task
  # exits with its case's status.
  cat <<EOF
#!/bin/bash
#SBATCH --job-name=kelto-study
#SBATCH --array=1-$n%$jobs
#SBATCH --ntasks=1
#SBATCH --cpus-per-task=1
#SBATCH --output=$dir/slurm-%A_%a.out
# One array task per case of $dir/cases.csv; collect afterwards with
#   $self collect $dir > results.csv
export KELTO=$(printf %q "$exe")
exec $(printf %q "$self") one $(printf %q "$dir") "\$SLURM_ARRAY_TASK_ID"
EOF
}

[ $# -ge 1 ] || die "usage: study.sh make|run|one|collect|slurm ... (see the head of this script)"
cmd=$1; shift
case "$cmd" in
  make) [ $# -eq 3 ] || die "usage: study.sh make TEMPLATE CASES DIR"; make_study "$@" ;;
  run) [ $# -ge 1 ] || die "usage: study.sh run DIR [JOBS]"; run_study "$@" ;;
  one) [ $# -eq 2 ] || die "usage: study.sh one DIR N"; run_one "$@" ;;
  collect) [ $# -eq 1 ] || die "usage: study.sh collect DIR"; collect "$@" ;;
  slurm) [ $# -ge 1 ] || die "usage: study.sh slurm DIR [JOBS]"; slurm_script "$@" ;;
  *) die "unknown command $cmd (make, run, one, collect, slurm)" ;;
esac
