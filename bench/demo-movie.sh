#!/usr/bin/env bash
# Times one path of the forest demonstration written as a movie: "-movie
# -1280" (1800 frames of 1280 x 960, 1/30 s of path each) under a virtual X
# server, silent, in a Release build. Frames are deleted as they are written,
# so the run needs no disk for them. Prints frames a second and seconds a
# path. Extra arguments go to the program (a season, a camera).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
BUILD=${QOR_DEMO_BUILD_DIR:-build/release}
if [ -z "${QOR_SKIP_DEPS:-}" ]; then bash scripts/install-deps.sh; fi
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" -j "${QOR_JOBS:-$(nproc)}" --target FrondelRTDemo demo_data
BUILD=$(cd "$BUILD" && pwd)

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
mkdir -p "$out/movie"
cat >"$out/run.sh" <<'INNER'
#!/usr/bin/env bash
# Inside the virtual X server: the program, a watcher deleting the frames,
# the times of the first and the last frame of the path.
set -uo pipefail
bin=$1; exe=$2; out=$3; shift 3
cd "$exe"
QOR_DEMO_MOVIE_DIR="$out/movie" "$bin" -noreschange -nosnd -movie -1280 "$@" >"$out/stdout.txt" 2>"$out/stderr.txt" &
pid=$!
first=""
while kill -0 "$pid" 2>/dev/null; do
  find "$out/movie" -name 'frame_*.tga' -delete
  if [ -z "$first" ] && grep -q "frame_00000.tga, status" "$out/stderr.txt"; then first=$(date +%s.%N); fi
  if grep -q "frame_01799.tga, status" "$out/stderr.txt"; then
    last=$(date +%s.%N)
    xdotool key Escape
    break
  fi
  sleep 0.05
done
wait "$pid"
find "$out/movie" -name 'frame_*.tga' -delete
[ -n "$first" ] && [ -n "${last:-}" ] || { echo "the path was not written whole; see $out/stderr.txt"; exit 1; }
failed=$(grep -c "status: -1" "$out/stderr.txt" || true)
# The times have a decimal point: read and printed in the C locale.
LC_ALL=C awk -v a="$first" -v b="$last" -v f="$failed" 'BEGIN {
  s = b - a
  printf "Movie path at 1280 x 960: 1800 frames in %.1f s: %.2f frames/s, %.1f s a path (%d frames not written)\n",
    s, 1799 / s, s * 1800 / 1799, f }'
INNER
bash "$root/tests/support/run-under-xvfb.sh" bash "$out/run.sh" "$BUILD/bin/FrondelRTDemo" "$BUILD/demo/Exe" "$out" "$@"
