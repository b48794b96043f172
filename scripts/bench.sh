#!/usr/bin/env bash
# Builds the benchmarks in Release and runs each one. Some benchmarks borrow the
# tests' headless context and test trees, so the test support is configured too,
# but only the benchmark programs are built.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD=${QOR_BENCH_BUILD_DIR:-build/bench}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQOR_BUILD_TESTS=ON -DQOR_BUILD_BENCH=ON
benches=()
for src in bench/*Bench.cpp; do
  benches+=("$(basename "$src" .cpp)")
done
cmake --build "$BUILD" -j "$(nproc)" --target "${benches[@]}"
for b in "${benches[@]}"; do
  echo "== $b"
  "$BUILD/bin/$b" "$@"
done
