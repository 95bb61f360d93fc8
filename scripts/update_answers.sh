#!/usr/bin/env bash
# Rewrites the answer files (tests/answers/CASE/) of every case, or of the cases named, from a
# release build of the program, then the run-output blocks of the READMEs, the life tables of
# docs/lives.md and the pictures the example READMEs show from them. Run it in the commit that
# changes a result, and say in the commit message which outputs moved, by how much and why
# (git diff --stat tests/answers, and scripts/answers.py check against the previous answers,
# show what moved).
set -euo pipefail
cd "$(dirname "$0")/.."
# A release build of its own, so that no other build folder is reconfigured.
cmake -S . -B build-answers -G Ninja -DCMAKE_BUILD_TYPE=Release -DKEL_BUILD_TESTS=OFF >/dev/null
cmake --build build-answers --target kelto >/dev/null
python3 scripts/answers.py update --kelto build-answers/kelto "$@"
python3 scripts/answers.py readmes
python3 scripts/lives.py
# Each example README's picture (the image it shows) drawn again from its answer run.
if command -v gnuplot >/dev/null; then
  plots=$(mktemp -d)
  for readme in examples/*/README.md; do
    dir=$(dirname "$readme")
    case=$(basename "$dir")
    [ -d "tests/answers/$case" ] || continue
    for png in $(grep -o '](\([a-z-]*\.png\))' "$readme" | sed 's/^](\(.*\))$/\1/'); do
      python3 scripts/plot_run.py "tests/answers/$case" --out "$plots/$case" >/dev/null
      cp "$plots/$case/$png" "$dir/$png"
    done
  done
  rm -rf "$plots"
else
  echo "gnuplot is missing: the example pictures were not drawn again" >&2
fi
