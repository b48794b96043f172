#!/usr/bin/env bash
# Runs scripts/test.sh while stress-ng keeps the processors busy, to show
# that the suite fails only when something is wrong, not when the machine
# is slow. Prints each pass's counts, the tests that failed or ran out of
# time, and how long it took.
#
# Usage: scripts/test-under-load.sh [--cpu N] [--jobs J] [-- CTEST-ARGUMENTS...]
#   --cpu N   stress-ng workers spinning on the processors (default: twice
#             the processors this process may use, so under taskset too)
#   --jobs J  tests ctest runs at once (default: as scripts/test.sh does)
# The exit status is test.sh's.
set -uo pipefail
cd "$(dirname "$0")/.."

usage() { sed -n '7,11s/^# \{0,1\}//p' "$0"; exit 2; }
cpu=$((2 * $(nproc)))
jobs=""
while [ $# -gt 0 ]; do
  case "$1" in
  --cpu) [ $# -ge 2 ] || usage; cpu=$2; shift 2 ;;
  --jobs) [ $# -ge 2 ] || usage; jobs=$2; shift 2 ;;
  --) shift; break ;;
  -h | --help) usage ;;
  *) usage ;;
  esac
done
case "$cpu" in '' | *[!0-9]*) usage ;; esac
case "$jobs" in *[!0-9]*) usage ;; esac

bash scripts/install-deps.sh >/dev/null || { echo "test-under-load: installing the dependencies failed"; exit 1; }

log=$(mktemp)
stress=""
cleanup() {
  [ -n "$stress" ] && kill "$stress" 2>/dev/null && wait "$stress" 2>/dev/null
  rm -f "$log"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

stress-ng --cpu "$cpu" --quiet &
stress=$!
echo "test-under-load: stress-ng --cpu $cpu on $(nproc) processors${jobs:+, ctest -j $jobs}"
started=$(date +%s)
bash scripts/test.sh ${jobs:+-j "$jobs"} "$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
elapsed=$(($(date +%s) - started))
kill "$stress" 2>/dev/null
wait "$stress" 2>/dev/null
stress=""

echo
echo "=== test-under-load: stress-ng --cpu $cpu on $(nproc) processors${jobs:+, ctest -j $jobs}"
grep -E '^[0-9]+% tests passed' "$log" || echo "no test summary (the build or set-up failed)"
# ctest's closing list names each test that failed or ran out of time.
grep -E '^[[:space:]]+[0-9]+ - .* \((Failed|Timeout|Not Run|SEGFAULT|Subprocess aborted|Exception)' "$log"
printf 'time: %dm%02ds, exit status %d\n' $((elapsed / 60)) $((elapsed % 60)) "$status"
exit "$status"
