#!/usr/bin/env bash
# Installs what a task needs when it is missing (Debian packages, apt-get), and says what and why:
#   setup-deps.sh build   the compiler, CMake and Ninja: enough to build and run the program
#                         (scripts/run-example.sh);
#   setup-deps.sh plots   Python and gnuplot for scripts/plot_run.py;
#   setup-deps.sh         everything: the build, the tests, the benchmarks and the plots
#                         (scripts/test.sh, .ci/run).
# A package manager held by another apt-get is waited for, up to KEL_APT_WAIT seconds (600).
set -euo pipefail
task=${1:-all}
case $task in
  build | plots | all) ;;
  *) echo "setup-deps.sh: unknown task '$task' (build, plots or none for everything)" >&2; exit 2 ;;
esac
apt=${KEL_APT_GET:-apt-get}
wait_s=${KEL_APT_WAIT:-600}
need=()
why=()
want() {  # package, what it is for
  need+=("$1")
  why+=("$(printf '  %-17s %s' "$1" "$2")")
}
if [ "$task" != plots ]; then
  command -v cmake >/dev/null || want cmake "configures the build"
  command -v g++ >/dev/null || want g++ "compiles the program"
  command -v ninja >/dev/null || want ninja-build "runs the build"
fi
if [ "$task" != build ]; then
  command -v python3 >/dev/null || want python3 "runs the plot command"
  command -v gnuplot >/dev/null || want gnuplot-nox "draws the PNG plots of scripts/plot_run.py"
fi
if [ "$task" = all ]; then
  command -v clang-format >/dev/null || want clang-format "checks the layout of the sources"
  [ -f /usr/include/gtest/gtest.h ] || want libgtest-dev "the unit tests (GoogleTest)"
  [ -f /usr/include/gmock/gmock.h ] || want libgmock-dev "GoogleTest's CMake package asks for it"
  [ -f /usr/include/benchmark/benchmark.h ] || want libbenchmark-dev "the benchmarks"
  # GNU parallel runs the cases of a parameter study side by side (scripts/study.sh).
  parallel --version 2>/dev/null | grep -q "GNU parallel" ||
    want parallel "runs parameter-study cases side by side (its test)"
fi
[ ${#need[@]} -gt 0 ] || exit 0

echo "Installing with apt-get what is missing:"
printf '%s\n' "${why[@]}"
SUDO=()
[ "$(id -u)" -eq 0 ] || SUDO=(sudo)

# apt-get with its lock timeout (the dpkg lock); apt-get update gives up at once on a held lock
# of the package lists, so a held lock of either kind is retried each second until the wait ends.
run_apt() {
  local start=$SECONDS out said=""
  while true; do
    if out=$("${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive "$apt" -q -y \
      -o DPkg::Lock::Timeout="$wait_s" "$@" 2>&1); then
      return 0
    fi
    if ! grep -q "Could not get lock\|Unable to lock" <<<"$out"; then
      printf '%s\n' "$out" >&2
      echo "setup-deps.sh: apt-get $1 failed" >&2
      exit 1
    fi
    if ((SECONDS - start >= wait_s)); then
      printf '%s\n' "$out" >&2
      echo "setup-deps.sh: another apt-get still holds the package manager after ${wait_s} s;" \
        "run this again when it has ended" >&2
      exit 1
    fi
    [ -n "$said" ] || echo "waiting for another apt-get to release the package manager ..."
    said=1
    sleep 1
  done
}
run_apt update
run_apt install "${need[@]}"
echo "installed: ${need[*]}"
