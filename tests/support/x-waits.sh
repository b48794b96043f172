# Sourced by the scripts that drive a program under the virtual X server:
# waits on the program's state, each with a deadline of its own, and keys
# that are sent only to a shown window holding the focus. A wait that runs
# out says on stderr what it waited for and what it saw, and returns 1.
# QOR_WAIT_SECONDS sets the deadline of every wait (default 60 s): far
# beyond what a loaded machine needs, and below any test's time limit.
# Windows are found by title with x_windows (x-windows.sh), which reads a
# title whatever locale its program wrote it in.
: "${QOR_WAIT_SECONDS:=60}"
. "$(dirname "${BASH_SOURCE[0]}")/x-windows.sh"

# The scripts' own numbers are read and written with a decimal point in any
# locale; the programs they run keep the caller's.
awk() { LC_ALL=C command awk "$@"; }

# wait_until WHAT COMMAND...: runs the command every 0.1 s until it
# succeeds. A command that knows more sets saw= to what it found, and
# hopeless=1 when nothing more can come (the program ended).
wait_until() {
    local what=$1 begin=$SECONDS
    shift
    saw=
    hopeless=
    while ! "$@"; do
        if [ -n "$hopeless" ] || [ $((SECONDS - begin)) -ge "$QOR_WAIT_SECONDS" ]; then
            echo "waited $((SECONDS - begin)) s for $what${saw:+; saw $saw}" >&2
            return 1
        fi
        sleep 0.1
    done
}

# The titles of the windows the server shows, for messages.
shown_names() {
    local id title names=
    while read -r id title; do
        names="$names'$title' "
    done < <(x_windows --titles --shown)
    echo "${names:-no named window}"
}

_shown_id() {
    found=$(x_windows --shown "$1" | head -1)
    [ -n "$found" ] && return 0
    saw="shown: $(shown_names)"
    return 1
}
# shown_window PATTERN: prints the id of a shown (mapped and viewable)
# window whose name matches.
shown_window() {
    local found=
    wait_until "a shown window named '$1'" _shown_id "$1" || return 1
    echo "$found"
}

_gone() {
    x_windows "$1" >/dev/null
    [ $? = 1 ] && return 0
    saw="shown: $(shown_names)"
    return 1
}
# window_gone PATTERN: no window, shown or not, has a matching name.
window_gone() { wait_until "no window named '$1'" _gone "$1"; }

_focus_on() {
    local now
    now=$(xdotool getwindowfocus 2>/dev/null)
    [ "$now" = "$1" ] && return 0
    saw="the focus on ${now:-nothing}"
    # A window that closed meanwhile never takes it.
    if _hidden "$1"; then
        saw="$saw, window $1 no longer shown"
        hopeless=1
        return 1
    fi
    # Without a window manager nobody hands a new window the keyboard.
    xdotool windowfocus "$1" 2>/dev/null
    return 1
}
# focus_window ID: the window holds the keyboard focus, so that keys sent
# next reach it.
focus_window() { wait_until "the focus on window $1" _focus_on "$1"; }

# keys_to ID KEY...: the keys, once the window holds the focus.
keys_to() {
    local id=$1
    shift
    focus_window "$id" && xdotool key "$@"
}

_hidden() { ! xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
_keys_taken() {
    local id=$1
    shift
    _hidden "$id" && return 0
    # Sent again while it stays: a window still being built can drop keys,
    # and a window closing already ignores them.
    if [ $((SECONDS - sent)) -ge 5 ]; then
        keys_to "$id" "$@"
        sent=$SECONDS
    fi
    saw="it still shown"
    hopeless=
    return 1
}
# keys_until_gone ID KEY...: keys that close the window (Escape, Return),
# sent until it is no longer shown.
keys_until_gone() {
    local id=$1 sent=$SECONDS
    shift
    keys_to "$id" "$@" || return 1
    wait_until "window $id to close after the keys $*" _keys_taken "$id" "$@"
}
