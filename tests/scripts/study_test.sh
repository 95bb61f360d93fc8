#!/usr/bin/env bash
# The one-machine parameter-study recipe of docs/parameter-studies.md, end to end: three speeds
# of a short ball-bearing run made from a template, run side by side, collected into a CSV.
#   study_test.sh KELTO speeds   three cases; every row ran, at its own speed, with a power
#                                loss that is plausible and rises with the speed
#   study_test.sh KELTO failed   a case whose input cannot be read and one that stops after its
#                                first output are reported as failed, with no results in their
#                                rows (the stopped one leaves partial files), the other still runs
#   study_test.sh KELTO slurm    the array-job script, with the program and the study in paths
#                                holding blanks and a dollar: each task (run as Slurm would, with
#                                its SLURM_ARRAY_TASK_ID) exits with its case's status
set -euo pipefail
kelto=$1 what=$2
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KELTO=$kelto

if [ "$what" = slurm ]; then
  mkdir -p "$work/my bin \$HOME"
  cp "$kelto" "$work/my bin \$HOME/kelto"
  export KELTO="$work/my bin \$HOME/kelto"
  printf 'case,RPM,FR,INTMET\ngood,10000.0,1000.0,5\nunreadable,10000.0,1.0.0,5\nstopped,10000.0,1000.0,9\n' > "$work/cases.csv"
  study="$work/a study"
  "$root/scripts/study.sh" make "$root/tests/scripts/study_ball_template.txt" "$work/cases.csv" "$study"
  "$root/scripts/study.sh" slurm "$study" 2 > "$work/job.sh"
  for task in 1:0 2:1 3:1; do
    rc=0
    SLURM_ARRAY_TASK_ID=${task%:*} bash "$work/job.sh" || rc=$?
    [ "$rc" = "${task#*:}" ] || { echo "FAIL: task ${task%:*} exited $rc, its case ${task#*:}"; exit 1; }
  done
  for c in good:0 unreadable:1 stopped:1; do
    got=$(cat "$study/${c%:*}/status")
    [ "$got" = "${c#*:}" ] || { echo "FAIL: case ${c%:*} status $got"; exit 1; }
  done
  echo ok
  exit 0
fi

if [ "$what" = speeds ]; then
  printf 'case,RPM,FR,INTMET\nn05,5000.0,1000.0,5\nn10,10000.0,1000.0,5\nn15,15000.0,1000.0,5\n' > "$work/cases.csv"
else
  # An unreadable load, and an integrator code that stops the run after the initial output.
  printf 'case,RPM,FR,INTMET\ngood,10000.0,1000.0,5\nunreadable,10000.0,1.0.0,5\nstopped,10000.0,1000.0,9\n' > "$work/cases.csv"
fi
"$root/scripts/study.sh" make "$root/tests/scripts/study_ball_template.txt" "$work/cases.csv" "$work/study"
rc=0
"$root/scripts/study.sh" run "$work/study" 3 || rc=$?
"$root/scripts/study.sh" collect "$work/study" > "$work/results.csv"
cat "$work/results.csv"

python3 - "$work/results.csv" "$what" "$rc" <<'EOF'
import csv, sys
path, what, rc = sys.argv[1], sys.argv[2], int(sys.argv[3])
rows = list(csv.DictReader(open(path)))
def fail(msg):
    sys.exit("FAIL: " + msg)
if what == "speeds":
    if rc != 0: fail(f"run exited {rc} with every case good")
    if [r["case"] for r in rows] != ["n05", "n10", "n15"]: fail(f"rows {[r['case'] for r in rows]}")
    last = 0.0
    for r in rows:
        if r["status"] != "0": fail(f"{r['case']}: status {r['status']}")
        # The run itself reports the speed it was given (input echo), not only the table.
        if float(r["rpm_inner"]) != float(r["RPM"]) or float(r["rpm_outer"]) != 0.0:
            fail(f"{r['case']}: ran at {r['rpm_outer']}, {r['rpm_inner']} rpm for {r['RPM']}")
        p = float(r["power_loss"])
        # A 6205 under 500 N thrust and 1000 N radial load: watts to tens of watts, more with speed.
        if not (1.0 < p < 100.0): fail(f"{r['case']}: power loss {p} W")
        if not p > last: fail(f"{r['case']}: power loss {p} W not above {last} W at a lower speed")
        last = p
        if not (0.35 < float(r["avg_cage_ratio"]) < 0.45): fail(f"{r['case']}: cage ratio {r['avg_cage_ratio']}")
        if not float(r["revs"]) > 0.0 or not float(r["time_s"]) > 0.0: fail(f"{r['case']}: no time covered")
else:
    if rc == 0: fail("run exited 0 with cases that cannot run")
    good, unreadable, stopped = rows
    if good["status"] != "0" or not good["power_loss"]: fail(f"good case: {good}")
    for bad in (unreadable, stopped):
        if bad["status"] != "1": fail(f"{bad['case']}: status {bad['status']}")
        if any(bad[k] for k in ("revs", "time_s", "power_loss", "avg_power_loss", "life_lp_h", "rpm_inner")):
            fail(f"{bad['case']} has results: {bad}")
print("ok")
EOF
