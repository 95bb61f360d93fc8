#!/usr/bin/env bash
# The 6310 of docs/new-bearing.md over 3 shaft revolutions: its ball-guided cage whirls and
# rests on the rims of its spherical pockets, balls sitting centred on the pocket axis. The run
# reaches its final time with exit status 0 and no error report.
set -euo pipefail
kelto=$1
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# fTime (record 2, value 4) 0.06 s: 3 revolutions at 3000 rpm.
awk '!done && $1 == "REC2" { $5 = "0.06"; done = 1 } { print }' \
  "$root/docs/new-bearing/6310.txt" > "$work/DATA.txt"
rc=0
(cd "$work" && "$kelto" > screen.txt 2>&1) || rc=$?
revs=$(awk '/Step #/ { for (i = 1; i < NF; i++) if ($i == "Revs=") r = $(i + 1) } END { print r }' \
  "$work/screen.txt")
if [ $rc -ne 0 ] || grep -q -E 'Encountered error|Execution terminat' "$work/PRINT.txt" ||
   ! grep -q 'Normal termination' "$work/PRINT.txt" ||
   ! awk -v r="$revs" 'BEGIN { exit !(r + 0 >= 2.999) }'; then
  echo "FAIL: exit status $rc, $revs revolutions"; tail -20 "$work/PRINT.txt"; exit 1
fi
echo "ok: $revs revolutions"
