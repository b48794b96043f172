#!/usr/bin/env bash
# controlgallery curve run whole under a virtual X server: Escape in the
# "Curve Editor" prints nothing; OK prints the segments code, code 2 and the
# sampled curve's text. Usage: gallery-curve.sh PATH-TO-CONTROLGALLERY
set -u
gallery=$1
. "$(dirname "$0")/../support/gallery-common.sh"
out="$work/out"
start curve

open_editor() {
    xdotool mousemove --window "$frame" 100 50 click 1 || return 1
    find_window "^Curve Editor$" >/dev/null || return 1
    sleep 0.3
}

frame=$(find_window "^controlgallery curve$") || exit 1
sleep 0.3

open_editor || exit 1
xdotool key Escape
window_gone "^Curve Editor$" || exit 1
sleep 0.2
if [ -s "$out" ]; then echo "Cancel printed:"; cat "$out"; exit 1; fi

open_editor || exit 1
# The focus starts in the segments box; four tabs reach OK.
xdotool key Tab Tab Tab Tab Return
window_gone "^Curve Editor$" || exit 1
sleep 0.3
expected=$'notify 655361\nnotify 2\nBezierSpline 0\t1\t0'
actual=$(head -3 "$out")
if [ "$actual" != "$expected" ]; then
    echo "expected:"; echo "$expected"; echo "printed:"; cat "$out"; exit 1
fi
grep -q '^}$' "$out" || { echo "no closing brace:"; cat "$out"; exit 1; }
echo "gallery curve: OK"
