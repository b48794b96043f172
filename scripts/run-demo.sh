#!/usr/bin/env bash
# Installs what is missing, builds the forest demonstration in Release with
# its generated data set, and runs it from the data set's Exe folder.
# With a display it simply runs (arguments go to the program). Without one
# it runs one path under a virtual X server with "-noreschange -record"
# (music through SDL's dummy audio driver, so silent), keeps a picture of
# the window every 2 s in <build>/demo-frames/, presses Escape once the
# closing screen shows, and prints that folder and the frame rates.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/install-deps.sh
BUILD=${QOR_DEMO_BUILD_DIR:-build/release}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQOR_BUILD_TESTS=OFF
cmake --build "$BUILD" -j "${QOR_JOBS:-$(nproc)}" --target FrondelRTDemo demo_data
BUILD=$(cd "$BUILD" && pwd)
exe="$BUILD/demo/Exe"

if [ -n "${DISPLAY:-}" ]; then
  cd "$exe"
  exec "$BUILD/bin/FrondelRTDemo" "$@"
fi

frames="$BUILD/demo-frames"
rm -rf "$frames"
mkdir -p "$frames"
cat >"$frames/.run.sh" <<'INNER'
#!/usr/bin/env bash
# Runs inside the virtual X server: the program, pictures, Escape at the end.
set -uo pipefail
root=$1; bin=$2; exe=$3; frames=$4; shift 4
# The window is found by its title in whatever locale the program runs.
. "$root/tests/support/x-windows.sh"
cd "$exe"
SDL_AUDIODRIVER=dummy QOR_DEMO_RECORD_DIR="$frames" "$bin" -noreschange -record "$@" \
  >"$frames/demo.log" 2>&1 &
pid=$!
n=0
closing=""
while kill -0 "$pid" 2>/dev/null; do
  sleep 2
  n=$((n + 1))
  window=$(x_windows '^OpenGL$' | head -1)
  import -window "${window:-root}" "$(printf '%s/frame_%03d.png' "$frames" "$n")" 2>/dev/null || true
  if [ -s "$frames/FrondelRecord.txt" ]; then
    # The path has ended: the record is written and the closing screen shows.
    if [ -n "$closing" ]; then
      xdotool key Escape
      break
    fi
    closing=yes
  fi
done
wait "$pid"
INNER
status=0
bash "$root/tests/support/run-under-xvfb.sh" bash "$frames/.run.sh" "$root" "$BUILD/bin/FrondelRTDemo" "$exe" "$frames" "$@" ||
  status=$?
rm -f "$frames/.run.sh"
echo "Pictures of the window: $frames"
if [ -s "$frames/FrondelRecord.txt" ]; then
  # The record's numbers have a decimal point: read and printed in the C
  # locale, whatever the caller's.
  export LC_ALL=C
  tail -n +2 "$frames/FrondelRecord.txt" | awk -F'\t' '{ print $2 }' | sort -g >"$frames/.rates"
  n=$(wc -l <"$frames/.rates")
  last=$(tail -n 1 "$frames/FrondelRecord.txt" | cut -f1)
  if [ "$n" -gt 0 ]; then
    median=$(awk -v n="$n" '{ r[NR] = $1 } END { if (n % 2) print r[(n + 1) / 2]; else print (r[n / 2] + r[n / 2 + 1]) / 2 }' "$frames/.rates")
    awk -v n="$n" -v t="$last" -v m="$median" 'BEGIN {
      printf "Frame rate: mean %.1f frames/s (%d frames in %.1f s of path), median %.1f frames/s\n", n / t, n, t, m }'
  fi
  rm -f "$frames/.rates"
else
  echo "No frame-rate record (the path did not end); see $frames/demo.log"
fi
exit "$status"
