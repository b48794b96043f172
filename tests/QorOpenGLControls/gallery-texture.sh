#!/usr/bin/env bash
# controlgallery's texture, texture-control and thumbwheel modes run whole
# under a virtual X server, driven by real keys and pointer.
# Usage: gallery-texture.sh PATH-TO-CONTROLGALLERY
set -u
gallery=$1
. "$(dirname "$0")/../support/gallery-common.sh"

# A 4 x 2 red Targa picture.
image="$work/red.tga"
{
    printf '\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x04\x00\x02\x00\x18\x00'
    for _ in 1 2 3 4 5 6 7 8; do printf '\x00\x00\xff'; done
} >"$image"

selector='^red\.tga - \('

# texture: Escape cancels; Enter on OK (one tab from "Open Texture", where
# the focus starts) takes the description.
start texture "$image"
dialog=$(shown_window "$selector") || fail "texture: no selector"
modal_dialog "texture: the selector" "$dialog"
# Without an owner it is a window of its own in a task bar.
xprop -id "$dialog" _NET_WM_STATE | grep -q '_NET_WM_STATE_SKIP_TASKBAR' &&
    fail "texture: the selector, which has no owner, is left out of the task bar: $(xprop -id "$dialog" _NET_WM_STATE)"
keys_until_gone "$dialog" Escape || fail "texture: Escape left the selector"
ended || fail "texture: Escape did not end it"
[ "$status" = 0 ] && [ "$(cat "$work/out")" = "cancel" ] || fail "texture: Escape should print cancel (exit $status)"
start texture "$image"
dialog=$(shown_window "$selector") || fail "texture: no selector"
keys_to "$dialog" --delay 200 Tab Return || fail "texture: the selector took no keys"
ended || fail "texture: Enter did not end it"
[ "$(cat "$work/out")" = "\"$image\" 0 " ] || fail "texture: OK should print the description"

# texture-control with the origin: a press opens the selector, which keeps
# the keyboard from the frame (moved aside, a click on the control leaves
# it the active window); Escape sends code 2 only, Enter code 1 and then 2.
start texture-control "$image" --origin
frame=$(frame_ready "^controlgallery texture-control\$") || fail "texture-control: no frame"
dialog=$(opened_by_press "$frame" 40 40 "$selector") || fail "texture-control: no selector"
modal_dialog "texture-control: the selector" "$dialog"
move_apart "$dialog" "$frame" || fail "texture-control: the selector could not be moved off the frame"
click_beside "$dialog" "$frame" 20 20 || fail "texture-control: a click on the control took the keyboard from the selector"
keys_until_gone "$dialog" Escape || fail "texture-control: Escape left the selector"
expected=$(printf 'notify 2\n"%s" 0 \norigin 0.5 0.5' "$image")
printed "$expected" || fail "texture-control: Cancel should send code 2 only"
: >"$work/out"
# A new press, well away from the first: near its point it could follow the
# first within the double-click time, and a double click opens nothing.
dialog=$(opened_by_press "$frame" 70 60 "$selector") || fail "texture-control: no selector"
# With the origin offered, "Select Origin" is the next tab stop before OK.
keys_to "$dialog" --delay 200 Tab Tab Return || fail "texture-control: the selector took no keys"
window_gone "$selector" || fail "texture-control: Enter left the selector"
lines_printed '^notify' 2
[ "$(grep -c '^notify' "$work/out")" = 2 ] && [ "$(grep '^notify' "$work/out" | head -1)" = "notify 1" ] &&
    [ "$(grep '^notify' "$work/out" | tail -1)" = "notify 2" ] || fail "texture-control: OK should send 1 then 2"
kill "$pid"; wait "$pid" 2>/dev/null; pid=

# thumbwheel: a drag over the whole 200-pixel width turns 55 degrees of
# 0.1 .. 99.9 (75 + 15.247); the reset button's press prints the reset value.
start thumbwheel
frame=$(frame_ready "^controlgallery thumbwheel\$") || fail "thumbwheel: no frame"
# The drag is under way once its first move prints a value; each step is
# seen on the server before the next. Made again (button up first) only
# when the program has handled it all and printed nothing.
_grab_wheel() {
    xdotool mouseup 1
    point_at "$frame" 10 20 && xdotool mousedown 1 && point_at "$frame" 60 20 && sync_server
}
_turned() { _lines_printed '^value' 1; }
input_until "a value printed by the drag's first move" _turned _grab_wheel || fail "thumbwheel: the move to 60 printed nothing"
[ "$(grep -c '^value' "$work/out")" = 1 ] || fail "thumbwheel: the move to 60 printed more than one value"
# Each move turns the wheel and prints its value before the next one.
for x in 110 160 210; do
    before=$(grep -c '^value' "$work/out")
    xdotool mousemove --window "$frame" $x 20
    lines_printed '^value' $((before + 1)) || fail "thumbwheel: the move to $x printed nothing"
done
xdotool mouseup 1
last=$(tail -1 "$work/out")
awk -v line="$last" 'BEGIN { split(line, f, " "); d = f[2] - 90.2472; exit !(f[1] == "value" && d < 0.05 && d > -0.05) }' ||
    fail "thumbwheel: the drag should end at 90.247"
kill "$pid"; wait "$pid" 2>/dev/null; pid=
start thumbwheel --reset 5
frame=$(frame_ready "^controlgallery thumbwheel\$") || fail "thumbwheel: no frame"
_press_reset() { press_at "$frame" 195 20; }
_reset() { _printed "value 5"; }
input_until "the reset press to print value 5" _reset _press_reset || fail "thumbwheel: the reset press should print value 5"
echo "gallery texture, texture-control, thumbwheel: OK"
