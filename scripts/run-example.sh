#!/usr/bin/env bash
# Builds the simulator and runs it on the example input in a fresh folder run/ (it works in
# the current directory: DATA.txt in, PRINT.txt, SOL1..SOL9 and FINAL out). It installs only
# what the build needs when it is missing (the compiler, CMake, Ninja: scripts/setup-deps.sh
# build says which and why, and waits for another apt-get that holds the package manager);
# the tools of the tests come with scripts/test.sh, gnuplot for the plots with
# `bash scripts/setup-deps.sh plots`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-deps.sh build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKEL_BUILD_TESTS=OFF >/dev/null
cmake --build build --target kelto
rm -rf run && mkdir run && cp examples/ball/DATA.txt run/
cd run && ../build/kelto
