# Sourced by the scripts that drive a program under the virtual X server:
# waits on the program's state, each with a deadline of its own, and keys
# that are sent only to a shown window holding the focus. A wait that runs
# out says on stderr what it waited for and what it saw, and returns 1.
# QOR_WAIT_SECONDS sets the deadline of every wait (default 60 s): far
# beyond what a loaded machine needs, and below any test's time limit.
# Windows are found by title with x_windows (x-windows.sh), which reads a
# title whatever locale its program wrote it in.
# Input is sent once, when the program it goes to waits for it, and again
# only when it is known to be lost: the program has handled all it was sent
# since (program-settled.sh) and the input's effect has not come. Input
# whose effect is only late is never repeated.
: "${QOR_WAIT_SECONDS:=60}"
. "$(dirname "${BASH_SOURCE[0]}")/x-windows.sh"
. "$(dirname "${BASH_SOURCE[0]}")/program-settled.sh"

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

# sync_server: returns once the X server has handed its clients all it had
# for them before (it serves a new connection only after writing out what
# it owes the others).
sync_server() { xdotool getdisplaygeometry >/dev/null 2>&1; }

# settled PID: waits until the program has handled all it was sent
# (program-settled.sh). A window it has just shown is then whole: laid
# out, with its focus set. PID "none" waits for nothing.
settled() {
    [ -z "$1" ] || [ "$1" = none ] && return 0
    _settled_since=
    wait_until "program $1 to handle all it was sent" program_settled "$1"
}

# keys PID KEY...: the keys (xdotool's key arguments) once the program
# waits for input, to whatever takes keys now (a pop-up's grab, the focus);
# returns once the server has handed them on.
keys() {
    local program=$1
    shift
    settled "$program" && xdotool key "$@" getdisplaygeometry >/dev/null && sync_server
}

# window_program ID: the process id of the window's program: $keys_program
# when set, else the one the window names (a box another program shows),
# else $pid; "none" when there is none.
window_program() {
    local named
    named=$(xdotool getwindowpid "$1" 2>/dev/null)
    echo "${keys_program:-${named:-${pid:-none}}}"
}

# keys_to ID KEY...: the keys, once the window holds the focus and its
# program waits for input.
keys_to() {
    local id=$1
    shift
    focus_window "$id" && keys "$(window_program "$id")" "$@"
}

_hidden() { ! xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
_keys_taken() {
    _hidden "$id" && return 0
    saw="it still shown"
    [ "$program" = none ] && return 1
    # Lost only when the program has handled all it was sent since and the
    # window still holds the focus: then the keys go again.
    program_settled "$program" || {
        saw="it still shown, $saw"
        hopeless=
        return 1
    }
    _hidden "$id" && return 0
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$id" ] || return 1
    echo "the keys $* reached window $id and left it shown: sent again" >&2
    keys_to "$id" "$@"
    _settled_since=
    return 1
}
# keys_until_gone ID KEY...: keys that close the window (Escape, Return);
# sent again only when lost. keys_program=none: the window's program cannot
# be watched (it waits for the server as it would in the middle of work), so
# the keys go once.
keys_until_gone() {
    local id=$1 program
    program=$(window_program "$1")
    shift
    keys_to "$id" "$@" || return 1
    _settled_since=
    wait_until "window $id to close after the keys $*" _keys_taken "$@"
}
