#!/usr/bin/env bash
# Long fuzzing on libFuzzer with clang: every fuzz target, SECONDS each (default 600).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
SECONDS_EACH=${1:-600}
BUILD=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQOR_SANITIZE=ON -DQOR_LIBFUZZER=ON
cmake --build "$BUILD" -j "$(nproc)"
ctest --test-dir "$BUILD" -L fuzz -N | sed -n 's/.*Test *#[0-9]*: //p' | while read -r name; do
  args=$(ctest --test-dir "$BUILD" -R "^${name}\$" --show-only=json-v1 | python3 -c \
    'import json,sys; t=json.load(sys.stdin)["tests"][0]["command"]; print(" ".join(a for a in t[1:] if not a.startswith("-")))')
  echo "== $name"
  # New inputs go to a scratch folder in the build tree, never into the checked-in corpus.
  mkdir -p "$BUILD/fuzz-corpus/$name"
  "$BUILD/bin/$name" -max_total_time="$SECONDS_EACH" "$BUILD/fuzz-corpus/$name" $args
done
