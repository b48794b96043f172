#!/usr/bin/env bash
# controlgallery curve run whole under a virtual X server: Escape in the
# "Curve Editor" prints nothing; OK prints the segments code, code 2 and the
# sampled curve's text; a preset picked from the picker's list by mouse is
# what OK prints; a click on the preview behind the running editor changes
# nothing. Usage: gallery-curve.sh PATH-TO-CONTROLGALLERY
set -u
gallery=$1
. "$(dirname "$0")/../support/gallery-common.sh"
start curve

# open_editor X Y: a press on the preview at that point opens the editor.
open_editor() {
    editor=$(opened_by_press "$frame" "$1" "$2" "^Curve Editor$") || fail "the press opened no editor"
}

frame=$(frame_ready "^controlgallery curve$") || fail "no frame"

open_editor 100 50
modal_dialog "the editor" "$editor"
keys_until_gone "$editor" Escape || fail "Escape left the editor"
window_gone "^Curve Editor$" || fail "the editor stayed after Escape"

# A new press, away from the first: at its point it could follow the first
# within the double-click time (the editor can open and close that fast),
# and a double click opens nothing.
open_editor 130 70
# The focus starts in the segments box; four tabs reach OK.
keys_to "$editor" Tab Tab Tab Tab Return || fail "the editor took no keys"
window_gone "^Curve Editor$" || fail "Enter on OK left the editor"
# Cancel printed nothing: OK's lines come first.
lines_printed '^}$' 1 || fail "no closing brace"
expected=$'notify 655361\nnotify 2\nBezierSpline 0\t1\t0'
[ "$(head -3 "$work/out")" = "$expected" ] || fail "expected:
$expected"

# A preset picked from the picker's open list with the mouse: a click on the
# picker's arrow opens the list, a click on its second row picks "Linear
# Growth", and OK prints the rising curve. The list holds the mouse while it
# is open and lets it go before it goes (no toolkit warning).
_list_shown() {
    local window width
    for window in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        width=$(xwininfo -id "$window" 2>/dev/null | awk '/Width:/ {print $2}')
        [ -z "$(xdotool getwindowname "$window" 2>/dev/null)" ] && [ "${width:-0}" -gt 50 ] && {
            list=$window
            return 0
        }
    done
    saw="the program's shown windows: $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | tr '\n' ' ')"
    return 1
}
: >"$work/out"
open_editor 100 90
list=
_press_arrow() { press_at "$editor" 250 12; }
input_until "the preset list" _list_shown _press_arrow || fail "the press on the picker's arrow opened no list"
press_at "$list" 40 33 || fail "the press on the list failed"
keys_to "$editor" Return || fail "the editor took no keys after the pick"
window_gone "^Curve Editor$" || fail "Enter on OK left the editor after the pick"
lines_printed '^}$' 1 || fail "no closing brace after the pick"
grep -q $'^\t2$' "$work/out" && grep -q $'^\t0 0 ' "$work/out" && grep -q $'^\t1 1 ' "$work/out" ||
    fail "OK after the pick should print the rising line: two points, 0 0 and 1 1"

# The editor keeps its owner from input and the keyboard from its owner:
# with the editor moved aside, a click on the preview neither ends it nor
# opens another, the editor stays the active window, and its edit (7
# segments) is what OK prints. The click reaches the program before the keys
# that follow it, so OK's lines come after it was handled.
: >"$work/out"
open_editor 160 90
keys_to "$editor" ctrl+a 7 || fail "the editor took no keys"
move_apart "$editor" "$frame" || fail "the editor could not be moved off the preview"
click_beside "$editor" "$frame" 120 60 || fail "a click on the preview took the keyboard from the editor"
keys_to "$editor" Tab Tab Tab Tab Return || fail "the click on the preview ended the editor"
window_gone "^Curve Editor$" || fail "an editor stayed after OK"
lines_printed '^}$' 1 || fail "no closing brace after OK"
[ "$(head -2 "$work/out")" = $'notify 458753\nnotify 2' ] || fail "OK should print the edited segments once"
[ "$(grep -c '^notify' "$work/out")" = 2 ] || fail "OK should notify once"
echo "gallery curve: OK"
