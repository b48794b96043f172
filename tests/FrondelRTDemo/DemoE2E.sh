#!/usr/bin/env bash
# The demonstration run whole under a virtual X server, as a new user would
# run it: DemoE2E.sh PROGRAM DATA_DIR SCENARIO. Each scenario starts the
# program in a private copy of the data set's folders (links to the files),
# watches its output and window, and ends it with Escape.
set -uo pipefail
program=$1
data=$2
scenario=$3

. "$(dirname "$0")/demo-e2e-common.sh"
record_dir="$work/record"
movie_dir="$work/movie"
mkdir -p "$record_dir" "$movie_dir"

fail() { echo "FAIL: $*"; program_threads; echo "--- stdout"; tail -20 "$work/out.txt" 2>/dev/null; echo "--- stderr"; tail -20 "$work/err.txt" 2>/dev/null; exit 1; }

# Normalised root-mean-square difference of two pictures, 0 to 1.
rmse() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p'; }

# Fraction of pixels of the 640 x 272 picture band brighter than black.
lit_fraction() {
  convert "$1" -crop 640x272+0+104 +repage -colorspace Gray -threshold 4% -format "%[fx:mean]" info:
}

case "$scenario" in
loading_then_frames)
  # The loading screen comes first: the picture of the data set, drawn
  # whole before the forest loads ("set to" is printed just before it).
  # The forest's first file is a pipe, so loading waits on that screen
  # until it is judged: a fast machine loads all in less than a picture takes.
  hold_at "$work/run/Data/HandPlaced.fdk"
  start -noreschange -nosnd
  wait_for_text "set to" "$QOR_DEMO_LOAD_SECONDS" || fail "loading never started"
  convert "$data/Data/LoadingScreen_640.png" -background black -flatten "$work/expected_loading.png"
  # The bar and the transparent band differ; the rest is the image itself.
  _loading_shown() {
    shot loading
    difference=$(rmse "$work/loading.png" "$work/expected_loading.png")
    at_least 0.12 "$difference" && return 0
    _running || return 1
    saw="a picture at RMSE $difference from it"
    return 1
  }
  wait_until "the loading screen" _loading_shown || fail "the loading screen never showed"
  feed "$work/run/Data/HandPlaced.fdk" "$data/Data/HandPlaced.fdk"
  wait_loaded
  # Past the 2 s fade from black the flight shows the forest, and moves.
  _lit() {
    shot frame1
    lit=$(lit_fraction "$work/frame1.png")
    at_least "$lit" 0.05 && return 0
    saw="$lit of the picture lit"
    return 1
  }
  wait_until "a lit picture of the flight" _lit || fail "the frame shows almost nothing"
  _moved() {
    shot frame2
    change=$(rmse "$work/frame1.png" "$work/frame2.png")
    at_least "$change" 0.02 && return 0
    saw="a change of $change"
    return 1
  }
  wait_until "the flight to move on" _moved || fail "the frames do not change"
  press Escape
  wait_exit
  [ "$status" = 0 ] || fail "Escape during the flight gave $status"
  ;;
escape_loading)
  # Loading waits at the forest's first file, a pipe, until Escape has gone:
  # a fast machine would otherwise end loading before the key comes.
  hold_at "$work/run/Data/HandPlaced.fdk"
  start -noreschange -nosnd
  wait_for_text "set to" "$QOR_DEMO_LOAD_SECONDS" || fail "loading never started"
  press Escape
  feed "$work/run/Data/HandPlaced.fdk" "$data/Data/HandPlaced.fdk"
  wait_exit
  [ "$status" = 0 ] || fail "Escape on the loading screen gave $status"
  if grep -q "Successfully loaded the vertex program" "$work/out.txt"; then fail "loading went on to the end"; fi
  ;;
record_path)
  start -noreschange -nosnd -record
  wait_loaded
  # The record is written at the end of the 60 s path.
  _recorded() {
    [ -s "$work/record/FrondelRecord.txt" ] && return 0
    kill -0 "$pid" 2>/dev/null || { saw="the program ended"; hopeless=1; }
    return 1
  }
  QOR_WAIT_SECONDS=$((60 + QOR_WAIT_SECONDS)) wait_until "the record at the path's end" _recorded ||
    fail "no record after the path"
  # The closing screen follows the record, held for 12 s after its 1 s
  # fade-in. The record is read once it shows: the file is whole only then.
  convert "$data/Data/ClosingScreen_640.jpg" "$work/expected_closing.png"
  _closing_shown() {
    shot closing
    difference=$(rmse "$work/closing.png" "$work/expected_closing.png")
    at_least 0.08 "$difference" && return 0
    saw="a picture at RMSE $difference from it"
    return 1
  }
  wait_until "the closing screen" _closing_shown || fail "no closing screen"
  head -1 "$work/record/FrondelRecord.txt" | grep -qx $'Time\tRate' || fail "record header"
  # One line a frame, in the order drawn: however few frames a loaded
  # machine draws, their times rise within the path and their rates are set,
  # written with a decimal point whatever the locale.
  lines=$(($(wc -l <"$work/record/FrondelRecord.txt") - 1))
  [ "$lines" -ge 2 ] || fail "only $lines frames in the record: $(tr '\t\n' ' ;' <"$work/record/FrondelRecord.txt")"
  grep -q ',' "$work/record/FrondelRecord.txt" && fail "a decimal comma in the record: $(grep -m1 ',' "$work/record/FrondelRecord.txt")"
  awk -F'\t' 'NR > 1 && !($1 >= 0 && $1 < 60.5 && $2 > 0 && (NR == 2 || $1 >= last)) { bad = 1 } { last = $1 }
    END { exit bad }' "$work/record/FrondelRecord.txt" || fail "record lines out of range or out of order"
  press Escape
  wait_exit
  [ "$status" = 0 ] || fail "Escape on the closing screen gave $status"
  ;;
missing_files)
  # A missing forest file and a missing loading screen: each named, and
  # the demonstration goes on without them.
  rm "$work/run/Data/HandPlaced.fdk" "$work/run/Data/LoadingScreen_640.png"
  start -noreschange -nosnd
  wait_loaded
  grep -qxF 'Failed to open: ..\Data\HandPlaced.fdk' "$work/out.txt" || fail "no open failure line"
  grep -qF 'Failed to load ..\data\LoadingScreen_640.png - ' "$work/err.txt" || fail "no image failure line"
  press Escape
  wait_exit
  [ "$status" = 0 ] || fail "Escape gave $status"
  ;;
quit_request)
  # SIGTERM and SIGINT reach SDL as a quit request: the program ends with 0,
  # on the loading screen as in flight (a movie frame written).
  start -noreschange -nosnd
  wait_for_text "set to" "$QOR_DEMO_LOAD_SECONDS" || fail "loading never started"
  kill -TERM "$pid"
  wait_exit
  [ "$status" = 0 ] || fail "SIGTERM on the loading screen gave $status"
  start -noreschange -nosnd -movie
  wait_loaded
  wait_frame 0 || fail "no frame drawn"
  kill -INT "$pid"
  wait_exit
  [ "$status" = 0 ] || fail "SIGINT in flight gave $status"
  ;;
no_display)
  # Run without a virtual X server: no display, or only SDL's drawing-nowhere
  # driver, is a clear message and status 1.
  for driver in "" offscreen; do
    (cd "$work/run/Exe" && exec env -u DISPLAY -u WAYLAND_DISPLAY ${driver:+SDL_VIDEODRIVER=$driver} \
        ASAN_OPTIONS=detect_leaks=0 "$program" -noreschange -nosnd >"$work/out.txt" 2>"$work/err.txt") &
    pid=$!
    wait_exit
    [ "$status" = 1 ] || fail "no display (${driver:-none}) gave $status"
    grep -q '^FrondelRTDemo: no display' "$work/err.txt" || fail "no display message (${driver:-none})"
  done
  ;;
bad_fdk | bad_fdk_no_fonts)
  # bad_fdk_no_fonts runs on a server without core fonts, where no box can
  # be made: the text on standard error alone, and the same end.
  if [ "$scenario" = bad_fdk_no_fonts ] && server_has_core_fonts; then
    fail "the X server has core fonts: run this scenario under run-under-xvfb.sh --font-path built-ins"
  fi
  rm "$work/run/Data/Forest.fdk"
  { head -2 "$data/Data/Forest.fdk"; echo "Spruce1.fdl 3O 900.0 100.0 1.0 2.0 3.0"; cat "$data/Data/Forest.fdk"; } \
    >"$work/run/Data/Forest.fdk"
  start -noreschange -nosnd
  wait_for_text "FDK Load Error Error" "$QOR_DEMO_LOAD_SECONDS" || fail "no message for the bad forest file"
  # Close the message box as a user would.
  close_box '^FDK Load Error Error$' || fail "the message box was not closed"
  [ "$scenario" = bad_fdk ] || [ "$box_shown" = no ] || fail "a box showed on a server without core fonts"
  wait_exit
  [ "$status" = 255 ] || fail "a bad forest file gave $status, not 255"
  grep -qxF 'ERROR:  Failed te read FDL data [3 in ..\Data\Forest.fdk]' "$work/out.txt" || fail "read error line"
  grep -qxF 'FDK Load Error Error: FDK Load Error ..\Data\Forest.fdk: (3) ERROR:  Failed to read FDL data' \
    "$work/err.txt" || fail "message box text"
  ;;
*)
  echo "unknown scenario $scenario"
  exit 2
  ;;
esac
echo "PASS: $scenario"
