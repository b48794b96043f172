#!/usr/bin/env bash
# Times one path of the forest demonstration under a virtual X server at
# 640 x 480 with "-record" (Release build, silent): prints the mean and the
# median frame rate of the recorded frames. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
env -u DISPLAY bash scripts/run-demo.sh -nosnd "$@"
