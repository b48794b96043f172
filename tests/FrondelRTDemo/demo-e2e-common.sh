# Sourced by the demonstration's whole-program scripts after they set
# program and data: a private work folder with Exe/ and Data/ (Data holds
# links to the set's files, so a scenario can replace one of them), the
# program started there, and the waits, keys and pictures they share.
# A script sets record_dir and movie_dir before it starts the program, and
# defines fail.
#
# Every wait ends on what the program prints, writes or shows, with a
# deadline of its own: QOR_WAIT_SECONDS (default 60) for a window or a key's
# effect; QOR_DEMO_LOAD_SECONDS (default 600) for loading the scene, which
# takes minutes in the checked build on a loaded machine, and for the end of
# the program.
. "$(dirname "${BASH_SOURCE[0]}")/../support/x-waits.sh"
: "${QOR_DEMO_LOAD_SECONDS:=600}"

work=$(mktemp -d)
pid=""
feeders=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -9 "$pid" 2>/dev/null; fi
  # A feeder whose program never opened its pipe still waits in the open.
  for feeder in $feeders; do kill "$feeder" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/run/Exe" "$work/run/Data"
for entry in "$data"/Data/*; do ln -s "$entry" "$work/run/Data/$(basename "$entry")"; done

# The program with the music on the dummy audio driver.
start() {
  : >"$work/out.txt"
  : >"$work/err.txt"
  (cd "$work/run/Exe" && exec env ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy \
      QOR_DEMO_RECORD_DIR="$record_dir" QOR_DEMO_MOVIE_DIR="$movie_dir" \
      "$program" "$@" >"$work/out.txt" 2>"$work/err.txt") &
  pid=$!
}

# The last lines of both streams, without the movie frames' lines.
last_lines() { cat "$work/out.txt" "$work/err.txt" 2>/dev/null | grep -v '^writing ' | tail -3 | tr '\n' '|'; }

# The program still runs; else a wait on it gives up, saying how it ended.
_running() {
  kill -0 "$pid" 2>/dev/null && return 0
  saw="the program ended; its last lines: $(last_lines)"
  hopeless=1
  return 1
}

_text_shown() {
  grep -qF -- "$1" "$work/out.txt" "$work/err.txt" 2>/dev/null && return 0
  _running || return 1
  saw="the last lines: $(last_lines)"
  return 1
}
# wait_for_text TEXT [SECONDS]: the text shows in the program's output.
wait_for_text() {
  QOR_WAIT_SECONDS=${2:-$QOR_WAIT_SECONDS} wait_until "the line '$1'" _text_shown "$1"
}
# The scene has loaded: its last loading step printed its line.
wait_loaded() {
  wait_for_text "Successfully loaded the vertex program" "$QOR_DEMO_LOAD_SECONDS" || fail "scene never finished loading"
}

# A program still running, as a failed wait leaves it: each thread's name,
# state, kernel wait and processor time, and the machine's load, so a slow
# program is told from a stuck one.
program_threads() {
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 0
  echo "its threads (name, state, kernel wait, processor time): $(ps -L -o comm=,stat=,wchan=,time= -p "$pid" | tr -s ' \n' ' ')"
  echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
}

_ended() { ! kill -0 "$pid" 2>/dev/null || { saw="it still running; its last lines: $(last_lines)"; return 1; }; }
# Waits for the process to end and sets status to its exit status, or to
# "timeout" when it did not end. A key that ends it is handled after the
# frame in progress, and the end frees the scene: on a heavily loaded
# machine that takes as long as loading does, so both share a deadline.
# A program that does not end names its threads and where each waits.
status=""
wait_exit() {
  status=timeout
  if ! QOR_WAIT_SECONDS=$QOR_DEMO_LOAD_SECONDS wait_until "the program to end" _ended; then
    program_threads >&2
    return 0
  fi
  wait "$pid"
  status=$?
  pid=""
}

# The demonstration's window holds the focus, so keys reach it.
focus_demo() {
  local window
  window=$(shown_window '^OpenGL$') && focus_window "$window" || fail "no focused window to send keys to"
}
press() {
  focus_demo
  xdotool keydown "$1"
  sleep 0.15 # held as a hand would; the program also reads held keys
  xdotool keyup "$1"
}

# The virtual screen's window area. Pictures are judged on it only where
# what is shown stands still; the flight is judged on movie frames.
shot() { import -window root -crop 640x480+0+0 +repage "$work/$1.png" 2>/dev/null; }

at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }

# Movie frames: with "-movie" each frame advances the path by 1/30 s and
# prints "writing NAME, status: 0" once it is saved.
frames_written() { grep -c "^writing $movie_dir/frame_[0-9]*\.tga, status: 0$" "$work/err.txt"; }
_frame_written() {
  grep -qxF "writing $movie_dir/$(printf 'frame_%05d.tga' "$1"), status: 0" "$work/err.txt" && return 0
  _running || return 1
  saw="$(frames_written) frames written"
  return 1
}
# On a loaded machine a flight's frames come seconds apart, so a wait for a
# frame far ahead is bounded by the program's progress: it fails once no new
# frame was written for QOR_DEMO_LOAD_SECONDS, or after QOR_DEMO_FRAMES_SECONDS
# (default 2400) in all.
: "${QOR_DEMO_FRAMES_SECONDS:=2400}"
_frame_or_progress() {
  _frame_written "$1" && return 0
  [ -n "$hopeless" ] && return 1
  local count
  count=$(frames_written)
  if [ "$count" != "$frames_seen" ]; then
    frames_seen=$count
    progress_at=$SECONDS
  elif [ $((SECONDS - progress_at)) -ge "$QOR_DEMO_LOAD_SECONDS" ]; then
    saw="no new frame for $((SECONDS - progress_at)) s after $count written"
    hopeless=1
  fi
  return 1
}
# wait_frame N: movie frame N has been written.
wait_frame() {
  frames_seen=-1
  progress_at=$SECONDS
  QOR_WAIT_SECONDS=$QOR_DEMO_FRAMES_SECONDS wait_until "movie frame $1" _frame_or_progress "$1"
}
# movie_frame N NAME: waits for frame N, keeps it as NAME.png (upright) and
# deletes the frames before it (not the pipes of frames still held).
movie_frame() {
  wait_frame "$1" || fail "no movie frame $1"
  convert "$movie_dir/$(printf 'frame_%05d.tga' "$1")" -flip "$work/$2.png" || fail "movie frame $1 unreadable"
  find "$movie_dir" -type f -name 'frame_*.tga' ! -newer "$movie_dir/$(printf 'frame_%05d.tga' "$1")" -delete
}
# The first frame drawn wholly after the keys sent so far: the frame being
# drawn when they arrived ends first, and the next one starts after them.
frame_after_keys() { movie_frame "$(($(frames_written) + 1))" "$1"; }

# A file the program opens can be a pipe: the program then waits in the open
# until the script opens the other end. That holds it at a known step however
# fast it runs, where a stop sent on seeing a line finds it frames or seconds
# further on. hold_at FILE: FILE becomes such a pipe; made before the program
# can reach it.
hold_at() { rm -f "$1" && mkfifo "$1" || fail "cannot make the pipe $1"; }
# feed PIPE SOURCE: the program, held opening PIPE to read, reads SOURCE
# through it and goes on. The feeder waits in the background, as the program
# may end (as Escape asks) before it ever opens the pipe.
feed() {
  cat "$2" >"$1" &
  feeders="$feeders $!"
}
# Holds the program at the save of movie frame N: every frame before it has
# been written, and it draws no further frame until release_frame N.
hold_frame() { hold_at "$movie_dir/$(printf 'frame_%05d.tga' "$1")"; }
release_frame() {
  local pipe reader
  pipe="$movie_dir/$(printf 'frame_%05d.tga' "$1")"
  cat "$pipe" >/dev/null &
  reader=$!
  wait_frame "$1" || { kill "$reader" 2>/dev/null; fail "no movie frame $1 after its release"; }
  wait "$reader"
  rm -f "$pipe"
}

# A message box the program shows stands over the program's window (it names
# the window as its owner and lies over it) and is closed as a user
# would, with Return. The media library draws a box with the X server's core
# fonts: on a server with none but its built-in "fixed" and "cursor" (a
# machine without X core fonts) the text alone goes to standard error and the
# program goes on without a box. Each branch says which it took, and sets
# box_shown to yes or no.
server_has_core_fonts() {
  xlsfonts 2>/dev/null |
    grep -qvx -e cursor -e fixed -e 6x13 -e '-misc-fixed-medium-r-semicondensed--[0-9-]*-c-[0-9]*-iso8859-1'
}
_box_or_end() {
  box=$(x_windows --shown "$1" | head -1)
  [ -n "$box" ] && return 0
  ! kill -0 "$pid" 2>/dev/null && return 0
  saw="neither; its last lines: $(last_lines)"
  return 1
}
# Where a window lies on the screen: "LEFT TOP WIDTH HEIGHT".
window_place() {
  xwininfo -id "$1" 2>/dev/null |
    awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 } /Width:/ { w = $2 }
      /Height:/ { h = $2 } END { print x, y, w, h }'
}
# box_on_window BOX: the box names the shown "OpenGL" window as its owner,
# and its centre lies on that window.
box_on_window() {
  local window owner bx by bw bh wx wy ww wh cx cy
  window=$(x_windows --shown '^OpenGL$' | head -1)
  [ -n "$window" ] || { echo "no window 'OpenGL' shown beside the box" >&2; return 1; }
  owner=$(xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*window id # \(0x[0-9a-f]*\).*/\1/p')
  if [ -z "$owner" ] || [ "$((owner))" != "$window" ]; then
    echo "the box names ${owner:-no window} as its owner, not the window 'OpenGL' ($window)" >&2
    return 1
  fi
  read -r bx by bw bh <<<"$(window_place "$1")"
  read -r wx wy ww wh <<<"$(window_place "$window")"
  cx=$((bx + bw / 2)) cy=$((by + bh / 2))
  if [ "$cx" -lt "$wx" ] || [ "$cx" -ge $((wx + ww)) ] || [ "$cy" -lt "$wy" ] || [ "$cy" -ge $((wy + wh)) ]; then
    echo "the box's centre ($cx, $cy) lies off the window at ($wx, $wy) ${ww} x ${wh}" >&2
    return 1
  fi
}
close_box() {
  local box=
  box_shown=
  wait_until "a box titled '$1' or the program's end" _box_or_end "$1" || return 1
  if [ -z "$box" ]; then
    if server_has_core_fonts; then
      echo "the program ended without showing a box, though the X server has core fonts for one" >&2
      return 1
    fi
    echo "no message box could be made (the X server has no core fonts): the program went on and ended"
    box_shown=no
    return 0
  fi
  box_on_window "$box" || return 1
  box_shown=yes
  # The toolkit's box waits for the server as a program does in the middle
  # of work: the key goes once.
  keys_program=none keys_until_gone "$box" Return || return 1
  echo "closed the message box '$1' (window $box, on the window 'OpenGL') with Return"
}
