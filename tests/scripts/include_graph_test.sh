#!/usr/bin/env bash
# The include check of scripts/include_graph.py: the program's own folders pass it, and a small
# tree whose lower folder includes an upper one (state/ reaching into input/, and contact/ and
# lubrication/ including each other) fails it with each include named.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
check="$root/scripts/include_graph.py"
python3 "$check" --check --root "$root"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/state" "$work/input" "$work/contact" "$work/lubrication"
printf '#include "input/input_reader.h"\n' > "$work/state/reset.cpp"
printf '#include "state/reset.h"\n' > "$work/input/input_reader.h"
printf '#include "lubrication/traction_curves.h"\n' > "$work/contact/flange_contact.cpp"
printf '// note\n#include "contact/surface_radii.h"\n' > "$work/lubrication/traction.cpp"
rc=0
out=$(python3 "$check" --check --root "$work") || rc=$?
echo "$out"
[ $rc -eq 1 ] || { echo "FAIL: exit status $rc on includes up the layers"; exit 1; }
for line in "state/reset.cpp:1: includes input/input_reader.h, a layer above state/" \
            "lubrication/traction.cpp:2: includes contact/surface_radii.h, a layer above lubrication/" \
            "folders state/ and input/ include each other" \
            "folders lubrication/ and contact/ include each other"; do
  grep -qxF "$line" <<< "$out" || { echo "FAIL: missing: $line"; exit 1; }
done
echo "ok"
