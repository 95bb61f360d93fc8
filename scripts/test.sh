#!/usr/bin/env bash
# Builds the library, the program, the benchmarks and every test suite with the array index
# checks on and every compiler warning an error, and runs all tests. Exits non-zero when
# anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh
jobs=$(nproc)
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Release -DKEL_CHECK_BOUNDS=ON \
  -DKEL_BUILD_BENCHMARKS=ON -DKEL_WERROR=ON >/dev/null
cmake --build build-test -j "$jobs"
ctest --test-dir build-test -j "$jobs" --output-on-failure
# Each benchmark once, briefly: it must run to its end.
for b in build-test/bench/bench_*; do
  [ -x "$b" ] || continue
  "$b" --benchmark_min_time=0.01 > /dev/null 2>&1 || { echo "benchmark $b failed"; exit 1; }
done
