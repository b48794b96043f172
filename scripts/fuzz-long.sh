#!/usr/bin/env bash
# Long fuzzing on libFuzzer with clang: every fuzz target (or the ones named)
# for SECONDS each (default 600), seeded from its checked-in corpus, in a
# build whose libraries carry the fuzzer's coverage instrumentation
# (QOR_LIBFUZZER). Prints each target's coverage at start and at the end and
# its findings; exits non-zero when a target found something.
#   bash scripts/fuzz-long.sh [--parallel N] [--jobs N] [SECONDS [TARGET ...]]
# --parallel N: targets fuzzed at once (default 1); --jobs N: build jobs
# (default: one a core).
set -euo pipefail
cd "$(dirname "$0")/.."

PARALLEL=1
JOBS=$(nproc)
while [[ $# -gt 0 && $1 == --* ]]; do
  case $1 in
    --parallel) PARALLEL=$2; shift 2 ;;
    --jobs) JOBS=$2; shift 2 ;;
    *) echo "fuzz-long.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
SECONDS_EACH=${1:-600}
[[ $# -gt 0 ]] && shift

bash scripts/install-deps.sh
BUILD=build/fuzz
OUT=$PWD/$BUILD/fuzz-long
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQOR_SANITIZE=ON -DQOR_LIBFUZZER=ON -DQOR_BUILD_TESTS=ON >/dev/null

targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  mapfile -t targets < <(ctest --test-dir "$BUILD" -L fuzz -N | sed -n 's/.*Test *#[0-9]*: //p')
fi
cmake --build "$BUILD" -j "$JOBS" --target "${targets[@]}"

# The target's program, seed folders, environment and folder, as CTest runs it.
read_test() {
  ctest --test-dir "$BUILD" -R "^$1\$" --show-only=json-v1 | python3 -c '
import json, shlex, sys
test = json.load(sys.stdin)["tests"][0]
props = {p["name"]: p["value"] for p in test.get("properties", [])}
quote = lambda items: " ".join(shlex.quote(i) for i in items)
print("program=" + shlex.quote(test["command"][0]))
print("seeds=(" + quote(a for a in test["command"][1:] if not a.startswith("-")) + ")")
print("environment=(" + quote(props.get("ENVIRONMENT", [])) + ")")
print("folder=" + shlex.quote(props.get("WORKING_DIRECTORY", ".")))'
}

fuzz_one() {
  local name=$1 program folder seeds environment
  eval "$(read_test "$name")"
  # New inputs go to a scratch folder in the build tree, never into the
  # checked-in corpus; findings go to their own folder.
  local work=$OUT/corpus/$name findings=$OUT/findings/$name
  rm -rf "$findings"
  mkdir -p "$work" "$findings" "$OUT/logs"
  (cd "$folder" && env "${environment[@]}" "$program" -max_total_time="$SECONDS_EACH" -timeout=30 \
      -print_final_stats=1 -artifact_prefix="$findings/" "$work" "${seeds[@]}") \
    >"$OUT/logs/$name.log" 2>&1 || true
  echo "== $name done"
}

echo "Fuzzing ${#targets[@]} targets, $SECONDS_EACH s each, $PARALLEL at a time; logs in $OUT/logs"
running=0
for name in "${targets[@]}"; do
  fuzz_one "$name" &
  running=$((running + 1))
  if ((running >= PARALLEL)); then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

found=0
printf '%-26s %10s %10s %12s  %s\n' target "cov start" "cov end" runs findings
for name in "${targets[@]}"; do
  log=$OUT/logs/$name.log
  start=$(sed -n 's/.*INITED cov: \([0-9]*\).*/\1/p' "$log" | head -n1)
  end=$(grep -o 'cov: [0-9]*' "$log" | tail -n1 | cut -d' ' -f2)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  findings=$(find "$OUT/findings/$name" -type f -printf '%f ' 2>/dev/null)
  if [[ -n $findings ]] || ! grep -q '^Done [0-9]* runs' "$log"; then
    found=1
    findings=${findings:-"stopped early, see $log"}
  fi
  printf '%-26s %10s %10s %12s  %s\n' "$name" "${start:--}" "${end:--}" "${runs:--}" "${findings:-none}"
done
exit $found
