#!/usr/bin/env bash
# Rewrites the answer files (tests/answers/CASE/) of every case, or of the cases named, from a
# release build of the program, and then the run-output blocks of the READMEs and the life
# tables of docs/lives.md from them. Run it in the commit that changes a result, and say in
# the commit message which outputs moved, by how much and why (git diff --stat tests/answers,
# and scripts/answers.py check against the previous answers, show what moved).
set -euo pipefail
cd "$(dirname "$0")/.."
# A release build of its own, so that no other build folder is reconfigured.
cmake -S . -B build-answers -G Ninja -DCMAKE_BUILD_TYPE=Release -DKEL_BUILD_TESTS=OFF >/dev/null
cmake --build build-answers --target kelto >/dev/null
python3 scripts/answers.py update --kelto build-answers/kelto "$@"
python3 scripts/answers.py readmes
python3 scripts/lives.py
