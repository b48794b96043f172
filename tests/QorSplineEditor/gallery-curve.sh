#!/usr/bin/env bash
# controlgallery curve run whole under a virtual X server: Escape in the
# "Curve Editor" prints nothing; OK prints the segments code, code 2 and the
# sampled curve's text. Usage: gallery-curve.sh PATH-TO-CONTROLGALLERY
set -u
gallery=$1
out=$(mktemp)
"$gallery" curve >"$out" 2>/dev/null &
pid=$!
trap 'kill $pid 2>/dev/null; rm -f "$out"' EXIT

# Waits up to 5 s for a window of that exact name; prints its id.
find_window() {
    for _ in $(seq 100); do
        id=$(xdotool search --name "^$1\$" 2>/dev/null | head -1)
        if [ -n "$id" ]; then echo "$id"; return 0; fi
        sleep 0.05
    done
    echo "no window named '$1'" >&2
    return 1
}
# Waits up to 5 s for no window of that name.
window_gone() {
    for _ in $(seq 100); do
        [ -z "$(xdotool search --name "^$1\$" 2>/dev/null)" ] && return 0
        sleep 0.05
    done
    echo "window '$1' stayed" >&2
    return 1
}
open_editor() {
    xdotool mousemove --window "$frame" 100 50 click 1 || return 1
    find_window "Curve Editor" >/dev/null || return 1
    sleep 0.3
}

frame=$(find_window "controlgallery curve") || exit 1
sleep 0.3

open_editor || exit 1
xdotool key Escape
window_gone "Curve Editor" || exit 1
sleep 0.2
if [ -s "$out" ]; then echo "Cancel printed:"; cat "$out"; exit 1; fi

open_editor || exit 1
# The focus starts in the segments box; four tabs reach OK.
xdotool key Tab Tab Tab Tab Return
window_gone "Curve Editor" || exit 1
sleep 0.3
expected=$'notify 655361\nnotify 2\nBezierSpline 0\t1\t0'
actual=$(head -3 "$out")
if [ "$actual" != "$expected" ]; then
    echo "expected:"; echo "$expected"; echo "printed:"; cat "$out"; exit 1
fi
grep -q '^}$' "$out" || { echo "no closing brace:"; cat "$out"; exit 1; }
echo "gallery curve: OK"
