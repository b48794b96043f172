#!/usr/bin/env bash
# Installs what is missing, builds everything in Release and runs the forest
# demonstration on generated sample data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD=${QOR_DEMO_BUILD_DIR:-build/release}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQOR_BUILD_TESTS=OFF
cmake --build "$BUILD" -j "$(nproc)"
if [ -x "$BUILD/bin/FrondelRTDemo" ]; then
  exec "$BUILD/bin/FrondelRTDemo" "$@"
fi
echo "Built the libraries in $BUILD; the forest demonstration is not built yet."
