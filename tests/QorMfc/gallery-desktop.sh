#!/usr/bin/env bash
# controlgallery's windows and the launcher's form on a desktop, under a
# window manager: each window's client area is the one it gets without a
# manager (measured on a second virtual server without one) and a dialog
# opened again keeps it; the dialogs a frame's control opens name the frame
# as their owner, are typed as dialogs and open centred on it; the resizable
# ones tell the manager their smallest size; a close request on the frame
# while its dialog runs is refused. Prints the sizes it saw.
# Usage: gallery-desktop.sh PATH-TO-CONTROLGALLERY PATH-TO-FRONDELDEMO
#        gallery-desktop.sh --sizes CONTROLGALLERY FRONDELDEMO: only prints
#        each window's client size (the run without a manager).
set -u
sizes_only=
if [ "${1:-}" = --sizes ]; then
    sizes_only=1
    shift
fi
gallery=$(realpath "$1")
launcher=$(realpath "$2")
support="$(cd "$(dirname "$0")/../support" && pwd)"
. "$support/gallery-common.sh"

client_size() { client_rect "$1" | awk '{print $3 "x" $4}'; }
measure() { echo "$1: $(client_size "$2")" >>"$work/sizes"; }
stop() {
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
}

# checks the dialog names the frame as its owner and is typed as a dialog.
owned_dialog() {
    local name=$1 dialog=$2 frame=$3 owner
    [ -n "$sizes_only" ] && return 0
    owner=$(xprop -id "$dialog" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')
    [ -n "$owner" ] && [ $((owner)) = $((frame)) ] || fail "$name: owned by '${owner:-nothing}', not the frame $frame"
    xprop -id "$dialog" _NET_WM_WINDOW_TYPE | grep -q '_NET_WM_WINDOW_TYPE_DIALOG' ||
        fail "$name: typed $(xprop -id "$dialog" _NET_WM_WINDOW_TYPE)"
}
# checks the manager cannot make the window smaller than it is now (the
# limits may follow the window's first showing).
_least_is_now() {
    local least
    least=$(xprop -id "$1" WM_NORMAL_HINTS | sed -n 's/.*minimum size: \([0-9]*\) by \([0-9]*\).*/\1x\2/p')
    [ "$least" = "$(client_size "$1")" ] && return 0
    saw="the smallest size the manager is told is '${least:-none}', not $(client_size "$1")"
    return 1
}
smallest_is_now() {
    local name=$1 window=$2
    [ -n "$sizes_only" ] && return 0
    wait_until "$name's smallest size" _least_is_now "$window" || fail "$name: $saw"
}

_moved() {
    [ "$(client_rect "$1")" != "$2" ] && return 0
    saw="the window still at $2"
    return 1
}

: >"$work/sizes"
for mode in thumbwheel "thumbwheel --vertical" texture-control; do
    start $mode
    frame=$(frame_ready "^controlgallery ${mode%% *}$") || fail "$mode: no frame"
    measure "$mode frame" "$frame"
    stop
done

# curve: the editor twice, with a close request on the frame while it runs.
start curve
frame=$(frame_ready '^controlgallery curve$') || fail "curve: no frame"
measure "curve frame" "$frame"
# The frame in the middle of the screen, where its editor fits around it.
before=$(client_rect "$frame")
xdotool windowmove "$frame" 480 420
wait_until "the frame to move" _moved "$frame" "$before" || fail "curve: the frame did not move"
editor=$(opened_by_press "$frame" 100 50 '^Curve Editor$') || fail "curve: the press opened no editor"
measure "Curve Editor" "$editor"
owned_dialog "Curve Editor" "$editor" "$frame"
smallest_is_now "Curve Editor" "$editor"
if [ -z "$sizes_only" ]; then
    read -r fx fy fw fh <<<"$(client_rect "$frame")"
    read -r ex ey ew eh <<<"$(client_rect "$editor")"
    dx=$((ex + ew / 2 - fx - fw / 2)) dy=$((ey + eh / 2 - fy - fh / 2))
    [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ] ||
        fail "curve: the editor at $ex,$ey ${ew}x$eh is not centred on the frame at $fx,$fy ${fw}x$fh"
    # The frame's close button while the editor runs: refused. Escape, sent
    # after it, ends the editor alone.
    python3 "$support/close-request.py" "$frame" || fail "curve: no close request"
fi
keys_until_gone "$editor" Escape || fail "curve: Escape left the editor"
window_gone '^Curve Editor$' || fail "curve: the editor stayed after Escape"
kill -0 "$pid" 2>/dev/null || fail "curve: the program ended while its editor ran"
xwininfo -id "$frame" | grep -q IsViewable || fail "curve: the frame went while its editor ran"
# Opened again (a press away from the first, not a double click), as large.
editor=$(opened_by_press "$frame" 130 70 '^Curve Editor$') || fail "curve: the second press opened no editor"
measure "Curve Editor, opened again" "$editor"
keys_until_gone "$editor" Escape || fail "curve: Escape left the second editor"
window_gone '^Curve Editor$' || fail "curve: the second editor stayed"
if [ -z "$sizes_only" ]; then
    # Without a dialog the frame takes the request, and the program ends.
    python3 "$support/close-request.py" "$frame" || fail "curve: no close request"
    ended || fail "curve: the close request did not end the program"
    [ "$status" = 0 ] || fail "curve: ended with $status"
else
    stop
fi

# swatch: its chooser.
start swatch
frame=$(frame_ready '^controlgallery swatch$') || fail "swatch: no frame"
measure "swatch frame" "$frame"
chooser=$(opened_by_press "$frame" 80 60 '^Material Chooser$') || fail "swatch: no chooser"
measure "Material Chooser" "$chooser"
owned_dialog "Material Chooser" "$chooser" "$frame"
keys_until_gone "$chooser" Escape || fail "swatch: Escape left the chooser"
stop

# texture: the selector alone.
start texture
selector=$(shown_window '^Texture Selector$') || fail "texture: no selector"
measure "Texture Selector" "$selector"
smallest_is_now "Texture Selector" "$selector"
keys_until_gone "$selector" Escape || fail "texture: Escape left the selector"
ended || fail "texture: Escape did not end it"

# The launcher's form.
mkdir -p "$work/launcher"
(cd "$work/launcher" && exec "$launcher") >"$work/out" 2>"$work/err" &
pid=$!
form=$(shown_window '^QOR Frondel Demo$') || fail "launcher: no form"
measure "launcher form" "$form"
stop

if [ -n "$sizes_only" ]; then
    cat "$work/sizes"
    exit 0
fi
# The same windows on a server without a manager.
bash "$support/run-under-xvfb.sh" bash "$0" --sizes "$gallery" "$launcher" >"$work/reference" 2>&1 ||
    fail "the run without a manager failed: $(cat "$work/reference")"
printf '%-30s %-16s %s\n' window "no manager" "manager"
differ=
while IFS= read -r line; do
    name=${line%%: *}
    managed=$(grep -F "$name: " "$work/sizes" | head -1)
    printf '%-30s %-16s %s\n' "$name" "${line##*: }" "${managed##*: }"
    [ "$line" = "$managed" ] || differ=1
done < <(grep ': [0-9]*x[0-9]*$' "$work/reference")
[ "$(grep -c ': [0-9]*x[0-9]*$' "$work/reference")" = "$(wc -l <"$work/sizes")" ] || fail "the runs saw different windows"
[ -z "$differ" ] || fail "a window's client area differs with a manager"
[ "$(grep '^Curve Editor: ' "$work/sizes" | sed 's/^[^:]*//')" = \
    "$(grep '^Curve Editor, opened again: ' "$work/sizes" | sed 's/^[^:]*//')" ] ||
    fail "the editor opened again at another size"
echo "gallery desktop: OK"
