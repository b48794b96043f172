#!/usr/bin/env bash
# controlgallery's material, swatch and files modes run whole under a
# virtual X server, driven by real keys and pointer; and the material mode
# without a display.
# Usage: gallery-material.sh PATH-TO-CONTROLGALLERY
set -u
gallery=$1
. "$(dirname "$0")/../support/gallery-common.sh"

# The mat block of a default material, as the chooser's OK prints it after
# the preset library's "ack: 13".
default_block=$(printf 'ack: 13\n\tmat\n\t\ta 0.2 0.2 0.2 1 \n\t\td 0.8 0.8 0.8 1\n\t\te 0 0 0 1\n\t\tsp 0 0 0 1\n\t\tsh 25.6')

# material: Escape cancels, Enter is OK.
start material
chooser=$(shown_window '^Material Chooser$') || fail "material: no chooser"
modal_dialog "material: the chooser" "$chooser"
keys_until_gone "$chooser" Escape || fail "material: Escape left the chooser"
ended || fail "material: Escape did not end it"
[ "$status" = 0 ] && [ "$(tail -1 "$work/out")" = "cancel" ] || fail "material: Escape should print cancel (exit $status)"
start material
chooser=$(shown_window '^Material Chooser$') || fail "material: no chooser"
keys_until_gone "$chooser" Return || fail "material: Enter left the chooser"
ended || fail "material: Enter did not end it"
[ "$status" = 0 ] && [ "$(cat "$work/out")" = "$default_block" ] || fail "material: OK should print the block"

# material without a display: the chooser cannot open, which is a cancel.
: >"$work/out"
env -u DISPLAY "$gallery" material >"$work/out" 2>/dev/null
[ "$?" = 0 ] && [ "$(tail -1 "$work/out")" = "cancel" ] || fail "material without a display should print cancel"

# swatch: a press opens the chooser; Escape sends nothing, Enter code 1.
start swatch
frame=$(frame_ready '^controlgallery swatch$') || fail "swatch: no frame"
chooser=$(opened_by_press "$frame" 80 60 '^Material Chooser$') || fail "swatch: no chooser"
keys_until_gone "$chooser" Escape || fail "swatch: Escape left the chooser"
grep -q notify "$work/out" && fail "swatch: Cancel should send nothing"
# A new press, away from the first: at its point it could follow the first
# within the double-click time (the chooser can open and close that fast),
# and a double click opens nothing.
chooser=$(opened_by_press "$frame" 100 75 '^Material Chooser$') || fail "swatch: no chooser"
# The chooser keeps its owner from input and the keyboard from its owner:
# moved aside, a click on the swatch opens no second chooser, and the
# chooser stays the active window. The click reaches the program before the
# Enter that follows it, so OK's lines come after it was handled.
modal_dialog "swatch: the chooser" "$chooser"
move_apart "$chooser" "$frame" || fail "swatch: the chooser could not be moved off the swatch"
click_beside "$chooser" "$frame" 80 60 || fail "swatch: a click on the swatch took the keyboard from the chooser"
keys_until_gone "$chooser" Return || fail "swatch: Enter left the chooser"
lines_printed $'^\t\tsh ' 1 || fail "swatch: OK should send the material"
window_gone '^Material Chooser$' || fail "swatch: a second chooser opened behind the first"
[ "$(grep '^notify' "$work/out")" = "notify 1" ] || fail "swatch: OK should send code 1, once"
grep -q $'^\t\tsh 25.6$' "$work/out" || fail "swatch: the swatch keeps its material"
kill "$pid"; wait "$pid" 2>/dev/null; pid=

# files: the dialog opens in the folder given; Escape cancels; arrows
# walk the list and Enter prints the path chosen.
mkdir -p "$work/pictures"
printf '\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x02\x00\x18\x00' >"$work/pictures/bark.tga"
printf '\x00\x00\xff\x00\x00\xff\x00\x00\xff\x00\x00\xff' >>"$work/pictures/bark.tga"
start files "$work/pictures"
dialog=$(shown_window '^Open$') || fail "files: no dialog"
keys_until_gone "$dialog" Escape || fail "files: Escape left the dialog"
ended || fail "files: Escape did not end it"
[ "$status" = 0 ] && [ "$(cat "$work/out")" = "cancel" ] || fail "files: Escape should print cancel"
start files "$work/pictures"
dialog=$(shown_window '^Open$') || fail "files: no dialog"
keys_to "$dialog" --delay 300 Down Up Return || fail "files: the dialog has no focus"
ended || fail "files: Enter did not end it"
[ "$status" = 0 ] && [ "$(cat "$work/out")" = "$work/pictures/bark.tga" ] || fail "files: Enter should print the path (exit $status)"

# An unknown mode is refused.
"$gallery" nonsense >/dev/null 2>&1
[ "$?" = 2 ] || fail "an unknown mode should exit 2"
echo "gallery material, swatch, files: OK"
