#!/usr/bin/env bash
# Runs a test program with a planted leak of our code (QOR_TEST_PLANT_LEAK=1)
# and passes only when the program's own cases pass and the leak checker still
# fails it on that block, every reported frame in a module it can name: the
# sanitizer build must fail on a leak of ours whatever the GL driver does when
# its display closes. Usage: expect-leak-report.sh PROGRAM [ARGUMENTS...]
set -uo pipefail
out=$(mktemp)
trap 'rm -f "$out"' EXIT
QOR_TEST_PLANT_LEAK=1 "$@" >"$out" 2>&1
status=$?
fail() {
  echo "expect-leak-report: $1; the program's output:"
  cat "$out"
  exit 1
}
[ "$status" -ne 0 ] || fail "the program passed with the planted leak"
if ! grep -q '^\[  PASSED  \]' "$out" || grep -q '^\[  FAILED  \]' "$out"; then
  fail "the program's own cases did not all pass (status $status)"
fi
grep -q 'ERROR: LeakSanitizer: detected memory leaks' "$out" || fail "status $status without a leak report"
grep -q 'PlantLeakedBlock' "$out" || fail "the leak report does not name the planted block"
if grep -q '<unknown module>' "$out"; then
  fail "a reported frame lies in a module that is no longer loaded"
fi
echo "expect-leak-report: status $status; the leak checker reported the planted block:"
grep -B2 -A3 -m1 'PlantLeakedBlock' "$out"
grep '^SUMMARY: ' "$out"
