#!/usr/bin/env bash
# Builds the library, the program, the benchmarks and every test suite with the array index
# checks on, and runs all tests. Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
jobs=$(nproc)
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Release -DKEL_CHECK_BOUNDS=ON \
  -DKEL_BUILD_BENCHMARKS=ON >/dev/null
cmake --build build-test -j "$jobs"
ctest --test-dir build-test -j "$jobs" --output-on-failure
