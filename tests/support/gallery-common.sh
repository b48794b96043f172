# Sourced by the scripts that drive controlgallery under the virtual X
# server, once they have set gallery=PATH: a work folder, starting and
# ending the program, and waits on what it prints and shows.
# The gallery's dialogs load and draw their previews with the software
# renderer: in the checked build on a loaded machine one takes minutes to
# show, so each wait gets five.
: "${QOR_WAIT_SECONDS:=300}"
. "$(dirname "${BASH_SOURCE[0]}")/x-waits.sh"
work=$(mktemp -d)
pid=

. "$(dirname "${BASH_SOURCE[0]}")/toolkit-complaints.sh"
# Each run's standard error is kept for the check at the end: a run that
# passed fails when a program printed what the toolkit says when it is
# misused (toolkit-complaints.sh).
_keep_errors() {
    [ -f "$work/err" ] && cat "$work/err" >>"$work/errors"
    : >"$work/err"
}
_finish() {
    local status=$?
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    fi
    _keep_errors
    if toolkit_complaints "$work/errors" >"$work/complaints"; then
        echo "toolkit warnings on standard error:"
        cat "$work/complaints"
        status=1
    fi
    rm -rf "$work"
    exit "$status"
}
trap _finish EXIT

# The leak checker's exit-time scan can itself crash while the software
# renderer's threads are still winding down; the gtest suites check leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

fail() {
    echo "$1"
    [ -f "$work/out" ] && { echo "printed:"; cat "$work/out"; }
    [ -s "$work/err" ] && { echo "errors:"; head -40 "$work/err"; }
    exit 1
}

# Appending, so that emptying the output between steps starts it afresh.
start() {
    : >"$work/out"
    _keep_errors
    "$gallery" "$@" >>"$work/out" 2>"$work/err" &
    pid=$!
}

_ended() {
    kill -0 "$pid" 2>/dev/null || return 0
    saw="it still running; printed: $(tr '\n' '|' <"$work/out")"
    return 1
}
# The program has ended; its exit code is in $status.
ended() {
    wait_until "the program to end" _ended || return 1
    wait "$pid"
    status=$?
    pid=
}

_printed() {
    [ "$(cat "$work/out")" = "$1" ] && return 0
    saw="printed: $(tr '\n' '|' <"$work/out")"
    return 1
}
# The printed text is the expected one.
printed() { wait_until "the printed text '$(echo "$1" | tr '\n' '|')'" _printed "$1"; }

_lines_printed() {
    [ "$(grep -c "$1" "$work/out")" -ge "$2" ] && return 0
    saw="printed: $(tr '\n' '|' <"$work/out")"
    return 1
}
# Lines matching the pattern number at least the count.
lines_printed() { wait_until "$2 printed lines matching '$1'" _lines_printed "$1" "$2"; }

_control_placed() {
    local child id width height
    for child in $(xwininfo -children -id "$1" 2>/dev/null |
        sed -n 's/^ *\(0x[0-9a-f]*\) .*: () *\([0-9]*\)x\([0-9]*\)+0+0 .*/\1:\2:\3/p'); do
        IFS=: read -r id width height <<<"$child"
        [ "$width" -gt 1 ] && [ "$height" -gt 1 ] && xwininfo -id "$id" | grep -q 'Map State: IsViewable' && return 0
    done
    saw="its child windows: $(xwininfo -children -id "$1" 2>/dev/null | grep '^ *0x' | tr -s ' ' | tr '\n' ';')"
    return 1
}
_control_drawn() {
    local brightest
    brightest=$(import -window "$1" -format '%[fx:maxima]' info: 2>/dev/null)
    awk -v b="${brightest:-0}" 'BEGIN { exit !(b > 0) }' && return 0
    saw="a black window"
    return 1
}
# The window's client area on the screen: X Y WIDTH HEIGHT.
client_rect() {
    xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
        /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}
# The gallery puts each frame's client area at (40, 40). A window manager
# may show it elsewhere first; the program then moves it there.
_at_gallery_place() {
    local x y rest
    read -r x y rest <<<"$(client_rect "$1")"
    [ "$x,$y" = "40,40" ] && return 0
    saw="window $1 at ${x:-no place}${y:+,$y}"
    return 1
}
# frame_ready PATTERN: the id of the gallery's shown frame once it is where
# the program put it, the control filling it has its own window in place
# and has drawn itself, and the program has handled all it was sent. A
# press that comes before then can miss the control: the server shows the
# control's window before the toolkit has laid out the frame around it, and
# the toolkit gives a press on it to the frame until then.
frame_ready() {
    local frame
    frame=$(shown_window "$1") || return 1
    wait_until "window $frame at the gallery's place (40, 40)" _at_gallery_place "$frame" || return 1
    wait_until "the control in place in window $frame" _control_placed "$frame" || return 1
    wait_until "the control drawn in window $frame" _control_drawn "$frame" || return 1
    settled "$pid" || return 1
    echo "$frame"
}

# Where the server shows a window: "X Y WIDTH HEIGHT" on the screen.
_geometry() {
    xdotool getwindowgeometry --shell "$1" 2>/dev/null |
        awk -F= '{v[$1] = $2} END {if (v["WIDTH"] == "") exit 1; print v["X"], v["Y"], v["WIDTH"], v["HEIGHT"]}'
}
_apart() {
    local own owner x y width height fx fy fwidth fheight
    own=$(_geometry "$1") && owner=$(_geometry "$2") || {
        saw="no geometry of window $1 or $2"
        return 1
    }
    read -r x y width height <<<"$own"
    read -r fx fy fwidth fheight <<<"$owner"
    [ "$x" -ge $((fx + fwidth)) ] || [ "$y" -ge $((fy + fheight)) ] ||
        [ $((x + width)) -le "$fx" ] || [ $((y + height)) -le "$fy" ] && return 0
    saw="window $1 at $x,$y ${width}x$height over window $2 at $fx,$fy ${fwidth}x$fheight"
    return 1
}
# move_apart ID FRAME: moves window ID (a dialog) below and right of window
# FRAME, as a user moves a dialog aside to reach its owner, and waits until
# the server shows it there. The program has handled the dialog's showing
# first: until then it puts a window the manager moved back where it asked
# for it, and it would undo the move.
move_apart() {
    local owner fx fy fwidth fheight
    settled "$pid" || return 1
    owner=$(_geometry "$2") || return 1
    read -r fx fy fwidth fheight <<<"$owner"
    xdotool windowmove "$1" $((fx + fwidth + 40)) $((fy + fheight + 40))
    wait_until "window $1 off window $2" _apart "$1" "$2" && settled "$pid" || return 1
    _apart "$1" "$2" || {
        echo "the program put window $1 back: $saw" >&2
        return 1
    }
}

# modal_dialog NAME ID: the dialog tells the window manager (as its state)
# that it is modal for its owner.
_modal_state() {
    xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q '_NET_WM_STATE_MODAL' && return 0
    saw="$(xprop -id "$1" _NET_WM_STATE 2>/dev/null)"
    return 1
}
modal_dialog() { wait_until "$1 to say it is modal" _modal_state "$2" || fail "$1: not modal to the manager"; }

# point_at WINDOW X Y, press_at WINDOW X Y [BUTTON]: the pointer to that
# place in the window's client area, and a click there (button 1 unless
# named) once the program waits for input.
# The pointer goes there and is seen there first: under a manager, a press
# sent the instant the pointer entered a window the manager had just moved
# was lost at times (about one run in thirty) before it reached the program.
# After the click the pointer moves one pixel on and is seen there: a
# manager holds the pointer still until it has passed the press on, so the
# click has then reached the program.
_pointer_at() {
    local at
    at=$(xdotool getmouselocation --shell 2>/dev/null | awk -F= '$1 == "X" {x = $2} $1 == "Y" {y = $2} END {print x "," y}')
    [ "$at" = "$1" ] && return 0
    saw="the pointer at $at"
    return 1
}
point_at() {
    local x y rest
    read -r x y rest <<<"$(client_rect "$1")"
    xdotool mousemove --window "$1" "$2" "$3" || return 1
    wait_until "the pointer at $((x + $2)),$((y + $3))" _pointer_at "$((x + $2)),$((y + $3))"
}
press_at() {
    local x y rest
    read -r x y rest <<<"$(client_rect "$1")"
    point_at "$1" "$2" "$3" && settled "$pid" && xdotool click "${4:-1}" || return 1
    # On the screen: the click may have closed the window (a list's item).
    xdotool mousemove $((x + $2 + 1)) $((y + $3)) || return 1
    wait_until "the pointer at $((x + $2 + 1)),$((y + $3)) after the click" _pointer_at "$((x + $2 + 1)),$((y + $3))" &&
        sync_server
}

# Milliseconds since an arbitrary start, for the spacing of repeated presses.
_now_ms() { echo $((${EPOCHREALTIME/[.,]/} / 1000)); }

# input_until WHAT CHECK SEND [RESEND]: runs SEND (input that returns once
# the server has handed it on), then waits until CHECK succeeds. RESEND
# (else SEND) runs only
# when the input is known to be lost: CHECK still fails once the program
# ($pid) has handled all it was sent since, a second or more after the last
# SEND (so that two presses never make a double click). CHECK sets taken=1
# when the input has had an effect on its way to the one waited for (a
# window the program opened, still without its title): then nothing goes
# again. A manager loses a press at times while it hands the focus on (a
# frame just came where the program put it, a dialog of it just closed).
_input_check() {
    "$check" && return 0
    [ -n "$taken" ] && return 1
    local seen=$saw
    program_settled "$pid" || {
        saw="$seen; the program: $saw"
        return 1
    }
    # What the program did before it settled is on the server now.
    "$check" && return 0
    [ -n "$taken" ] && return 1
    [ $(($(_now_ms) - sent_ms)) -ge 1000 ] || return 1
    echo "$what: lost (the program handled all it was sent; $seen): sent again" >&2
    "$resend"
    sent_ms=$(_now_ms)
    _settled_since=
    return 1
}
input_until() {
    local what=$1 check=$2 send=$3 resend=${4:-$3} sent_ms taken=
    "$send" || return 1
    sent_ms=$(_now_ms)
    _settled_since=
    wait_until "$what" _input_check
}

# The program's own top-level windows but pop-ups (menus, lists, tips),
# shown or not, one id a line.
_program_windows() {
    local window
    for window in $(xdotool search --pid "$pid" 2>/dev/null); do
        xwininfo -id "$window" 2>/dev/null | grep -q 'Override Redirect State: no' && echo "$window"
    done
}
# _describe_windows: the program's windows as the server has them, for a
# failure's report.
_describe_windows() {
    local window
    for window in $(xdotool search --pid "$pid" 2>/dev/null); do
        echo "  window $window: $(xwininfo -id "$window" 2>/dev/null |
            grep -E 'xwininfo: Window id|Map State|Override Redirect|Absolute upper-left|Width|Height' | tr -s ' \n' ' ')"
    done
}
# opened_by_press FRAME X Y PATTERN: a press at that place of the frame's
# client area opens a window named by the pattern; prints its id. Any new
# window of the program counts as the press's (a dialog is made and shown
# before it takes its final title). Pressed again only when lost, a few
# pixels on, and only where no window of the program lies over the frame.
_opened() {
    local window
    found=$(x_windows --shown "$pattern" | head -1)
    [ -n "$found" ] && return 0
    saw="shown: $(shown_names)"
    [ -n "$taken" ] && return 1
    for window in $(_program_windows); do
        grep -qx "$window" <<<"$before" && continue
        taken=1
        saw="$saw; window $window of the program, new since the press"
    done
    return 1
}
_uncovered() {
    local under
    under=$(xdotool getmouselocation --shell 2>/dev/null | awk -F= '$1 == "WINDOW" {print $2}')
    [ "$under" = "$frame" ] && return 0
    echo "window ${under:-none} lies over the frame at $x,$y: no press there" >&2
    return 1
}
_press_again() {
    x=$((x + 6))
    point_at "$frame" "$x" "$y" && _uncovered && press_at "$frame" "$x" "$y"
}
_press_first() { press_at "$frame" "$x" "$y"; }
opened_by_press() {
    local frame=$1 x=$2 y=$3 pattern=$4 found= before
    before=$(_program_windows)
    input_until "a shown window named '$pattern' after a press at $x,$y" _opened _press_first _press_again || return 1
    echo "$found"
}

# click_beside DIALOG FRAME X Y: with the dialog holding the keyboard, a
# press at that point of its owner's client area (the dialog moved aside
# first, with move_apart). The dialog keeps the keyboard focus, and a
# window manager keeps it the active window, so keys typed next reach it.
# A manager holds the pointer still until it has taken the press: a move
# made after the press shows once the manager has answered it.
_active_is() {
    local active
    active=$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*window id # //p')
    [ -n "$active" ] && [ $((active)) = $(($1)) ] && return 0
    saw="the active window ${active:-none}"
    return 1
}
# active_window WHAT ID: under a window manager, the window is the active one,
# which gets the keys as they are typed (without a manager nobody hands a
# window the keys, and nothing is waited for).
active_window() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || return 0
    wait_until "$1 the active window" _active_is "$2"
}
click_beside() {
    local dialog=$1 frame=$2 x y rest focus
    focus_window "$dialog" || return 1
    press_at "$frame" "$3" "$4" || return 1
    read -r x y rest <<<"$(client_rect "$frame")"
    x=$((x + $3 + 5)) y=$((y + $4 + 5))
    xdotool mousemove "$x" "$y" || return 1
    wait_until "the pointer at $x,$y after the press" _pointer_at "$x,$y" || return 1
    focus=$(xdotool getwindowfocus 2>/dev/null)
    if [ "$focus" != "$dialog" ]; then
        echo "the press on the owner took the keyboard focus from window $dialog to ${focus:-nothing}:" \
            "$(xprop -id "${focus:-0}" WM_CLASS WM_NAME _NET_WM_WINDOW_TYPE WM_TRANSIENT_FOR 2>&1 | tr -s ' \n' ' ')" >&2
        _describe_windows >&2
        return 1
    fi
    active_window "window $dialog after a press on its owner" "$dialog"
}
