#!/usr/bin/env bash
# Builds the benchmarks in Release and runs each one.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD=${QOR_BENCH_BUILD_DIR:-build/bench}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQOR_BUILD_TESTS=OFF -DQOR_BUILD_BENCH=ON
cmake --build "$BUILD" -j "$(nproc)"
for b in "$BUILD"/bin/*Bench; do
  [ -x "$b" ] && "$b" "$@"
done
