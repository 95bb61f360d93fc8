#!/usr/bin/env bash
# The worked inputs of docs/new-bearing.md stay valid inputs: each is read, set up and solved
# for its quasi-static start (record 1 run mode set to -1) with no error or warning report.
set -euo pipefail
kelto=$1
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
n=0
for input in "$root"/docs/new-bearing/*.txt; do
  d="$work/$(basename "$input" .txt)"
  mkdir "$d"
  awk '!done && $1 == "REC1" { $2 = -1; done = 1 } { print }' "$input" > "$d/DATA.txt"
  rc=0
  (cd "$d" && "$kelto" > screen.txt 2>&1) || rc=$?
  if [ $rc -ne 0 ] || grep -q -E 'Execution terminat|Encountered error|WARNING' "$d/PRINT.txt"; then
    echo "FAIL: $input (exit status $rc)"; tail -20 "$d/PRINT.txt"; exit 1
  fi
  n=$((n + 1))
done
[ $n -ge 2 ] || { echo "FAIL: $n worked inputs found"; exit 1; }
echo "ok: $n worked inputs"
