#!/usr/bin/env bash
# scripts/setup-deps.sh against a stand-in apt-get on a PATH without the tools: each task asks
# for its own packages only and says why, installs through the dpkg lock timeout after the
# package lists, waits for a lock another apt-get holds, gives up with a message when the wait
# ends, and calls nothing when nothing is missing.
set -uo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/setup-deps.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
bin=$tmp/bin
mkdir -p "$bin"
for tool in bash env grep sleep cat dirname mktemp; do ln -s "$(command -v $tool)" "$bin/$tool"; done
printf '#!/bin/sh\necho 0\n' >"$bin/id"
# The stand-in: logs each call; fails with apt's lock message for the first $FAKE_LOCKED calls.
cat >"$bin/fake-apt-get" <<'EOF'
#!/bin/bash
n=$(cat "$FAKE_DIR/calls" 2>/dev/null || echo 0)
echo $((n + 1)) >"$FAKE_DIR/calls"
if [ "$n" -lt "${FAKE_LOCKED:-0}" ]; then
  echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 1 (apt-get)" >&2
  exit 100
fi
echo "$*" >>"$FAKE_DIR/log"
EOF
chmod +x "$bin/id" "$bin/fake-apt-get"
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# run NAME TASK [VAR=VALUE ...]: the script with the stand-in on the bare PATH.
run() {
  local name=$1 task=$2
  shift 2
  rm -rf "$tmp/$name" && mkdir "$tmp/$name"
  env -i PATH="$bin" KEL_APT_GET=fake-apt-get FAKE_DIR="$tmp/$name" "$@" \
    bash "$script" $task >"$tmp/$name/out" 2>&1
  echo $? >"$tmp/$name/status"
}
installed() { sed -n 's/.* install //p' "$1/log" 2>/dev/null; }

# Each task's packages, in order, and nothing the task does not use.
while read -r task expected; do
  run "task-${task:-all}" "$task"
  d=$tmp/task-${task:-all}
  [ "$(cat "$d/status")" = 0 ] || fail "${task:-all}: status $(cat "$d/status"): $(cat "$d/out")"
  got=$(installed "$d")
  case $task in
    all) for p in $expected; do grep -qw -- "$p" <<<"$got" || fail "all: $p not installed ($got)"; done ;;
    *) [ "$got" = "$expected" ] || fail "$task: installed '$got', expected '$expected'" ;;
  esac
  [ "$(head -1 "$d/log" 2>/dev/null)" = "-q -y -o DPkg::Lock::Timeout=600 update" ] ||
    fail "${task:-all}: first call '$(head -1 "$d/log" 2>/dev/null)', not the update"
  grep -q "^-q -y -o DPkg::Lock::Timeout=600 install " "$d/log" 2>/dev/null ||
    fail "${task:-all}: install without the lock timeout: $(cat "$d/log" 2>/dev/null)"
  grep -q "compiles the program\|draws the PNG plots" "$d/out" || fail "${task:-all}: no reasons: $(cat "$d/out")"
done <<'EOF'
build cmake g++ ninja-build
plots python3 gnuplot-nox
all cmake g++ ninja-build python3 gnuplot-nox clang-format parallel
EOF
grep -q "clang-format\|gtest\|parallel\|python3" <<<"$(installed "$tmp/task-build")" &&
  fail "build asks for what only the tests use"

# A lock held for two attempts is waited for.
run locked build FAKE_LOCKED=2
d=$tmp/locked
[ "$(cat "$d/status")" = 0 ] || fail "held lock: status $(cat "$d/status"): $(cat "$d/out")"
[ "$(grep -c "waiting for another apt-get" "$d/out")" = 1 ] || fail "held lock: $(cat "$d/out")"
[ "$(installed "$d")" = "cmake g++ ninja-build" ] || fail "held lock: installed '$(installed "$d")'"

# A lock held past the wait: an error stop that says so, and no install.
run stuck build FAKE_LOCKED=1000 KEL_APT_WAIT=2
d=$tmp/stuck
[ "$(cat "$d/status")" = 1 ] || fail "lock held past the wait: status $(cat "$d/status")"
grep -q "still holds the package manager after 2 s" "$d/out" || fail "lock held past the wait: $(cat "$d/out")"
[ -z "$(installed "$d")" ] || fail "lock held past the wait: installed $(installed "$d")"

# Nothing missing for the build: no call at all, nothing said.
for tool in cmake g++ ninja; do ln -sf "$(command -v $tool)" "$bin/$tool"; done
run present build
d=$tmp/present
[ "$(cat "$d/status")" = 0 ] && [ ! -s "$d/out" ] && [ ! -e "$d/calls" ] ||
  fail "nothing missing: status $(cat "$d/status"), said '$(cat "$d/out")'"

[ $failures = 0 ] && echo "setup-deps: every case as expected"
exit $((failures > 0))
