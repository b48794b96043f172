#!/usr/bin/env bash
# The demonstration's scenery seen whole under a virtual X server, as a user
# sees it: DemoContentE2E.sh PROGRAM DATA_DIR SCENARIO. Each scenario runs
# the program in a private copy of the data set's folders (links to the
# files), looks at its window and files, and ends it with Escape.
set -uo pipefail
program=$1
data=$2
scenario=$3

. "$(dirname "$0")/demo-e2e-common.sh"
record_dir="$work"
movie_dir="$work/movie"
mkdir -p "$movie_dir"

fail() { echo "FAIL: $*"; program_threads; echo "--- stdout"; tail -20 "$work/out.txt" 2>/dev/null; echo "--- stderr"; grep -v '^writing ' "$work/err.txt" 2>/dev/null | tail -20; exit 1; }

# Right Alt alone: xdotool presses the left Alt with it, which the program
# reads as the left key. The X test extension sends the one key.
press_right_alt() {
  focus_demo
  python3 - <<'PY'
import ctypes, time
x = ctypes.CDLL("libX11.so.6")
t = ctypes.CDLL("libXtst.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
t.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
display = x.XOpenDisplay(None)
code = x.XKeysymToKeycode(display, 0xFFEA)  # Alt_R
for down in (1, 0):
    t.XTestFakeKeyEvent(display, code, down, 0)
    x.XFlush(display)
    time.sleep(0.2)
x.XCloseDisplay(display)
PY
}

escape_exits() {
  press Escape
  wait_exit
  [ "$status" = 0 ] || fail "Escape gave $status"
}

# Measures of a picture (or of a region WxH+X+Y of it).
region() { convert "$1" -crop "$2" +repage "$work/.region.png" && echo "$work/.region.png"; }
lit_fraction() { convert "$(region "$1" "$2")" -colorspace Gray -threshold 4% -format "%[fx:mean]" info:; }
mean_grey() { convert "$(region "$1" "$2")" -colorspace Gray -format "%[fx:mean]" info:; }
# The brightest 3 x 3 spot: a lone star's pixel does not count.
brightest_spot() {
  convert "$(region "$1" "$2")" -colorspace Gray -morphology Erode Square:1 -format "%[fx:maxima]" info:
}
# Share of pixels at least as blue as green: the grey-blue water among grass.
water_share() { convert "$(region "$1" "$2")" -fx "(b >= g && r < 0.5) ? 1 : 0" -format "%[fx:mean]" info:; }
# Pixels of a region that differ between two pictures.
changed_pixels() {
  convert "$1" -crop "$3" +repage "$work/.a.png"
  convert "$2" -crop "$3" +repage "$work/.b.png"
  compare -metric AE -fuzz 10% "$work/.a.png" "$work/.b.png" null: 2>&1 | awk '{ print $1 + 0 }'
}
difference() { awk -v a="$1" -v b="$2" 'BEGIN { d = a - b; print (d < 0 ? -d : d) }'; }
# How far two pictures' layouts differ: the root mean square of a region
# shrunk to 32 x 14 grey cells, so that swaying leaves and drifting smoke
# average out within a cell while a moving camera shifts every cell.
layout_difference() {
  convert "$1" -crop "$3" +repage -colorspace Gray -scale '32x14!' "$work/.a.png"
  convert "$2" -crop "$3" +repage -colorspace Gray -scale '32x14!' "$work/.b.png"
  compare -metric RMSE "$work/.a.png" "$work/.b.png" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p'
}

picture=640x272+0+104
top_band=640x56+0+0
above_band=300x12+170+90
help_panel=400x200+120+140

# The Nth "N triangles" of a data file's line in the manifest.
manifest_triangles() { grep -F "Data/$1	" "$data/MANIFEST.txt" | sed -n 's/.* \([0-9]*\) triangles.*/\1/p'; }
manifest_records() { grep -F "Data/$1	" "$data/MANIFEST.txt" | sed -n 's/.*	[^	]*, \([0-9]*\) records.*/\1/p'; }

case "$scenario" in
statistics_and_counts)
  # "-rate": the statistics bar from the first frame. The readers report
  # the data set's counts; the music opens on the dummy driver silently.
  start -noreschange -rate -movie
  wait_loaded
  for file in billboards.fdw UnderBrush/lots_of_brush.fdw; do
    [ -n "$(manifest_records "$file")" ] || fail "no record count for $file in the manifest"
  done
  grep -qxF "Loaded $(manifest_records billboards.fdw) billboards" "$work/out.txt" || fail "billboard count"
  grep -qxF "Loaded $(manifest_records UnderBrush/lots_of_brush.fdw) underbrush billboards" "$work/out.txt" ||
    fail "underbrush count"
  for model in church/church.gm3 graves/graves.gm3 bridge/bridge2.gm3 missile/missile.gm3 skies/sky.gm3 \
    mech/head.gm3 mech/table.gm3 "terrain maps/ground_small_green.gm3"; do
    count=$(manifest_triangles "$model")
    [ -n "$count" ] || fail "no triangle count for $model in the manifest"
    grep -qxF "$(basename "$model"), triangle count: $count" "$work/err.txt" || fail "triangle count of $model"
  done
  grep -q "MCIWndCreate" "$work/err.txt" && fail "the music did not open"
  grep -q "NVPARSE" "$work/out.txt" && fail "a combiner list did not compile"
  movie_frame 0 rate
  lit=$(lit_fraction "$work/rate.png" $top_band)
  at_least "$lit" 0.3 || fail "no statistics bar over the picture ($lit lit)"
  # Free navigation plays its own piece, opened as the key is handled.
  press_right_alt
  frame_after_keys free
  grep -q "MCIWndCreate" "$work/err.txt" && fail "free navigation's music did not open"
  escape_exits
  ;;
keys)
  # The keys change what they should, each judged on the first movie frame
  # drawn after it: x the water in flight; then, the view held by free
  # navigation, space the statistics bar, m its shadow switch, h the help
  # screen, b the billboards and underbrush, Ctrl+S the scenery; z writes
  # the first free screenshot name.
  : >"$work/run/Exe/FrondelDemo_1.tga"
  # The second camera flies over the lake between 6 s and 10 s of its path,
  # which a fast machine draws in a second or two. The program waits at
  # frame 217's save while frame 216 is judged and x goes, so frame 218 is
  # the first drawn after the key, and still over the lake.
  hold_frame 217
  start -noreschange -nosnd -movie
  wait_loaded

  movie_frame 216 water_on
  found=$(water_share "$work/water_on.png" 640x136+0+240)
  at_least "$found" 0.1 || fail "no water seen in flight ($found)"
  press x
  release_frame 217
  movie_frame 218 water_off
  press x
  after=$(water_share "$work/water_off.png" 640x136+0+240)
  at_least "$(awk -v b="$found" 'BEGIN { print b / 3 }')" "$after" || fail "x left the water ($found, then $after)"

  press_right_alt
  frame_after_keys held1
  # Half a second of flight moves the layout by about 0.1; the held view's
  # leaves and smoke move it by under 0.01. A loaded machine can hand the
  # key over a few frames late, so the view gets four half-seconds to hold;
  # a flight moves it in every one.
  held=0
  for half in 1 2 3 4; do
    movie_frame "$(($(frames_written) + 15))" held2
    moved=$(layout_difference "$work/held1.png" "$work/held2.png" $picture)
    [ -n "$moved" ] || fail "the held frames could not be compared"
    at_least 0.04 "$moved" && { held=1; break; }
    mv "$work/held2.png" "$work/held1.png"
  done
  [ "$held" = 1 ] || fail "the free view does not hold still (layout moved by $moved in each of four half-seconds)"

  at_least 0.01 "$(lit_fraction "$work/held2.png" $top_band)" || fail "statistics bar before space"
  press space
  frame_after_keys bar
  at_least "$(lit_fraction "$work/bar.png" $top_band)" 0.3 || fail "space showed no statistics bar"
  press m
  frame_after_keys shadows_off
  # The switches' column of the bar: "Off" in the shadows' row.
  switch=$(changed_pixels "$work/bar.png" "$work/shadows_off.png" 40x20+600+0)
  at_least "$switch" 8 || fail "m did not turn the shadows off on the bar ($switch pixels)"
  press m
  press space

  # The help screen's panel dims the picture and stays inside it: the bar
  # above the picture stays dark.
  at_least 0.01 "$(lit_fraction "$work/held2.png" $above_band)" || fail "something over the picture"
  press h
  frame_after_keys help
  press h
  dimmed=$(difference "$(mean_grey "$work/held2.png" $help_panel)" "$(mean_grey "$work/help.png" $help_panel)")
  at_least "$dimmed" 0.04 || fail "h showed no help screen ($dimmed)"
  at_least 0.01 "$(lit_fraction "$work/help.png" $above_band)" || fail "the help screen reaches past the picture"

  frame_after_keys with_bb
  press b
  frame_after_keys without_bb
  press b
  change=$(difference "$(mean_grey "$work/with_bb.png" $picture)" "$(mean_grey "$work/without_bb.png" $picture)")
  at_least "$change" 0.01 || fail "b changed nothing ($change)"

  # Ctrl+S, Ctrl held until a frame shows the change (at most 30 frames):
  # the program reads Ctrl as it handles the s's character, which on a
  # loaded machine can come after a release sent at once.
  ctrl_s() {
    local frames change
    focus_demo
    xdotool keydown Control_L
    # Tapped, not held: once the pointer has moved over the view, free
    # navigation walks back in every frame drawn while s is held.
    xdotool key s
    for ((frames = 0; frames < 30; frames++)); do
      frame_after_keys "$1"
      change=$(difference "$(mean_grey "$2" $picture)" "$(mean_grey "$work/$1.png" $picture)")
      at_least "$change" 0.1 && break
    done
    xdotool keyup Control_L
  }
  frame_after_keys with_scenery
  ctrl_s without_scenery "$work/with_scenery.png"
  ctrl_s scenery_back "$work/without_scenery.png"
  change=$(difference "$(mean_grey "$work/with_scenery.png" $picture)" "$(mean_grey "$work/without_scenery.png" $picture)")
  at_least "$change" 0.1 || fail "Ctrl+S left the scenery ($change)"

  # The key's handler writes the file before the next frame is drawn.
  press z
  frame_after_keys after_z
  [ -s "$work/run/Exe/FrondelDemo_2.tga" ] || fail "z wrote no FrondelDemo_2.tga"
  [ -s "$work/run/Exe/FrondelDemo_1.tga" ] && fail "z wrote over FrondelDemo_1.tga"
  size=$(identify -format "%w %h" "$work/run/Exe/FrondelDemo_2.tga" 2>/dev/null)
  [ -n "$size" ] || fail "the screenshot is no Targa file"
  escape_exits
  ;;
movie)
  # "-movie": every frame a window-sized Targa numbered from 0, 1/30 s of
  # path apart. Frames are deleted as they are judged.
  start -noreschange -nosnd -movie
  wait_loaded
  movie_frame 0 frame0
  grep -qxF "writing $work/movie/frame_00000.tga, status: 0" "$work/err.txt" || fail "frames not numbered from 0"
  for n in 45 46; do
    file="$work/movie/frame_000$n.tga"
    wait_frame $n || fail "no frame $n"
    [ -s "$file" ] || fail "frame $n missing"
    [ "$(identify -format "%w %h" "$file")" = "640 480" ] || fail "frame $n not window-sized"
    # Half a second in: the fade from black is three quarters gone.
    movie_frame $n frame$n
    lit=$(lit_fraction "$work/frame$n.png" $picture)
    at_least "$lit" 0.2 || fail "frame $n is nearly blank ($lit lit)"
  done
  compare -metric AE "$work/frame45.png" "$work/frame46.png" null: 2>"$work/ae.txt"
  at_least "$(cat "$work/ae.txt")" 100 || fail "frames 45 and 46 are alike"
  escape_exits
  # An unwritable folder: each frame says so and the flight goes on.
  movie_dir="$work/none/here"
  start -noreschange -nosnd -movie
  wait_loaded
  wait_for_text "frame_00010.tga, status: -1" "$QOR_DEMO_LOAD_SECONDS" || fail "the flight stopped at an unwritable folder"
  grep -qxF "Unable to open $movie_dir/frame_00000.tga for writing" "$work/err.txt" || fail "no open failure line"
  escape_exits
  ;;
winter)
  # Its music missing: one line, and the winter goes on silent.
  rm "$work/run/Data/cam2_winter.mp3"
  start -noreschange -winter -movie
  wait_loaded
  [ "$(grep -c 'cam2_winter.mp3' "$work/err.txt")" = 1 ] || fail "not one line for the missing music"
  # Four seconds into the path.
  movie_frame 119 winter
  ground=$(mean_grey "$work/winter.png" 640x136+0+240)
  at_least "$ground" 0.55 || fail "the winter ground is not white ($ground)"
  escape_exits
  ;;
night)
  # From 33 s to 34 s of the path the second camera looks across the wood
  # at the walking machine with its lamp lit: frame 1005 is in the middle.
  # The night stays dark (the picture's mean grey is about 0.07) and the
  # lamp's glare is near white.
  start -noreschange -nosnd -night -movie
  wait_loaded
  movie_frame 1005 night
  grey=$(mean_grey "$work/night.png" $picture)
  at_least 0.15 "$grey" || fail "the night is not dark (mean grey $grey)"
  bright=$(brightest_spot "$work/night.png" $picture)
  at_least "$bright" 0.5 || fail "no spotlight in a dark night (brightest spot $bright)"
  escape_exits
  ;;
bad_fdw)
  # Billboard files cut short: the message box names the failing record;
  # closed as a user would, the program ends with 255.
  for case in "billboards.fdw 20 coords" "UnderBrush/lots_of_brush.fdw 28 index"; do
    set -- $case
    file=$1 bytes=$2 what=$3
    rm -f "$work/run/Data/billboards.fdw"
    ln -s "$data/Data/billboards.fdw" "$work/run/Data/billboards.fdw"
    rm -rf "$work/run/Data/UnderBrush"
    mkdir -p "$work/run/Data/UnderBrush"
    for entry in "$data"/Data/UnderBrush/*; do ln -s "$entry" "$work/run/Data/UnderBrush/$(basename "$entry")"; done
    rm "$work/run/Data/$file"
    head -c "$bytes" "$data/Data/$file" >"$work/run/Data/$file"
    start -noreschange -nosnd
    wait_for_text "FDK Load Error Error" "$QOR_DEMO_LOAD_SECONDS" || fail "no message for the short $file"
    close_box '^FDK Load Error Error$' || fail "the message box was not closed"
    wait_exit
    [ "$status" = 255 ] || fail "a short $file gave $status, not 255"
    grep -qxF "ERROR: Failed to read $what" "$work/out.txt" || fail "read error line for $file"
    grep -qxF "FDK Load Error Error: FDW Load Error: (2) ERROR: Failed to read $what" "$work/err.txt" ||
      fail "message box text for $file"
  done
  ;;
*)
  echo "unknown scenario $scenario"
  exit 2
  ;;
esac
echo "PASS: $scenario"
