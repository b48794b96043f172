# Sourced by the demonstration's whole-program scripts after they set
# program and data: a private work folder with Exe/ and Data/ (Data holds
# links to the set's files, so a scenario can replace one of them), the
# program started there, and the waits, keys and screenshots they share.
# A script sets record_dir and movie_dir before it starts the program.

work=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -9 "$pid" 2>/dev/null; fi
  if [ -n "${watcher:-}" ]; then kill "$watcher" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/run/Exe" "$work/run/Data"
for entry in "$data"/Data/*; do ln -s "$entry" "$work/run/Data/$(basename "$entry")"; done

# The program with the music on the dummy audio driver.
start() {
  (cd "$work/run/Exe" && exec env ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy \
      QOR_DEMO_RECORD_DIR="$record_dir" QOR_DEMO_MOVIE_DIR="$movie_dir" \
      "$program" "$@" >"$work/out.txt" 2>"$work/err.txt") &
  pid=$!
}

# Waits until the text shows in the program's output (stdout and stderr).
wait_for_text() {
  local text=$1 seconds=$2 i
  for ((i = 0; i < seconds * 10; i++)); do
    if grep -qF -- "$text" "$work/out.txt" "$work/err.txt" 2>/dev/null; then return 0; fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Waits for the process to end and sets status to its exit status, or to
# "timeout" after the seconds.
status=""
wait_exit() {
  local seconds=$1 i
  status=timeout
  for ((i = 0; i < seconds * 10; i++)); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      status=$?
      pid=""
      return 0
    fi
    sleep 0.1
  done
}

press() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; }

shot() { import -window root -crop 640x480+0+0 +repage "$work/$1.png" 2>/dev/null; }

at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }
