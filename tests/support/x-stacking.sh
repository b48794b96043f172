# Sourced by the scripts that check pop-ups on the virtual X server, after
# gallery-common.sh (whose client_rect tells where a window is): which
# windows are shown and in what order the server stacks them. A pop-up
# counts as shown to the user only when the server stacks it above the
# window it belongs to; under a window manager the manager's own list
# (_NET_CLIENT_LIST_STACKING) must say the same of the windows it manages.

# The root window's id, decimal.
_x_root() { _decimal "$(xwininfo -root 2>/dev/null | awk '/Window id:/ {print $4; exit}')"; }

# Hexadecimal ids (0x...) as decimal ones, a line each.
_decimal() {
    local id
    for id in "$@"; do
        echo $((id))
    done
}

# root_child ID: the child of the root window that holds window ID (the
# manager's frame around it, or the window itself), decimal.
root_child() {
    local id=$(($1)) root parent
    root=$(_x_root)
    while :; do
        parent=$(xwininfo -children -id "$id" 2>/dev/null | awk '/Parent window id:/ {print $4; exit}')
        [ -n "$parent" ] && [ $((parent)) != 0 ] || return 1
        parent=$((parent))
        [ "$parent" = "$root" ] && break
        id=$parent
    done
    echo "$id"
}

# The root's children from the bottom of the stack to the top, decimal
# (xwininfo lists the top first).
_x_stack() { _decimal $(xwininfo -root -children 2>/dev/null | awk '$1 ~ /^0x/ {print $1}' | tac); }

# Where the window lies in a list of ids (first line 1); empty when not there.
_x_place_in() { awk -v id="$1" '$1 == id {print NR; exit}'; }

# The manager's stacking list, bottom first, decimal; empty without one.
_x_managed_stack() {
    _decimal $(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed -n 's/.*# //p' | tr ',' ' ')
}

_stacked_above() {
    local top under top_child under_child stack a b
    top=$(($1)) under=$(($2))
    top_child=$(root_child "$top") && under_child=$(root_child "$under") || {
        saw="window $1 or $2 gone"
        return 1
    }
    stack=$(_x_stack)
    a=$(_x_place_in "$top_child" <<<"$stack")
    b=$(_x_place_in "$under_child" <<<"$stack")
    if [ -z "$a" ] || [ -z "$b" ] || [ "$a" -le "$b" ]; then
        saw="the server stacks window $1 at ${a:-nowhere}, under window $2 at ${b:-nowhere} (bottom 1)"
        return 1
    fi
    stack=$(_x_managed_stack)
    a=$(_x_place_in "$top" <<<"$stack")
    b=$(_x_place_in "$under" <<<"$stack")
    if [ -n "$a" ] && [ -n "$b" ] && [ "$a" -le "$b" ]; then
        saw="_NET_CLIENT_LIST_STACKING has window $1 at $a, under window $2 at $b (bottom 1)"
        return 1
    fi
    return 0
}
# stacked_above TOP UNDER: the server (and the manager, for the windows it
# manages) stacks window TOP above window UNDER.
stacked_above() { wait_until "window $1 stacked above window $2" _stacked_above "$1" "$2"; }

_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# "ID X Y" of each program's window (one that names its class: not a
# manager's frame) the server shows at WIDTHxHEIGHT, decimal.
_shown_sized() {
    xwininfo -root -tree 2>/dev/null | awk -v size="$1" '$1 ~ /^0x/ && /: \("/ {
        for (i = 2; i <= NF; ++i) if (index($i, size "+") == 1) {
            split($(i + 1), at, "+"); print $1, at[2], at[3]; break } }' |
        while read -r id x y; do
            _viewable "$id" && echo "$((id)) $x $y"
        done
}
_popup_sized() {
    found=$(_shown_sized "$1" | head -1)
    [ -n "$found" ] && return 0
    saw="no shown window of $1; shown: $(shown_names)"
    return 1
}
# shown_sized WIDTHxHEIGHT: "ID X Y" of a shown window of that size (a
# pop-up known by its size: it has no title).
shown_sized() {
    local found=
    wait_until "a shown window of $1" _popup_sized "$1" || return 1
    echo "$found"
}
_none_sized() {
    local left
    left=$(_shown_sized "$1")
    [ -z "$left" ] && return 0
    saw="shown: $left"
    return 1
}
# none_sized WIDTHxHEIGHT: no window of that size is shown.
none_sized() { wait_until "no shown window of $1" _none_sized "$1"; }

# The root's children the server shows now, decimal, one a line: taken
# before a pop-up opens, to know it by being new (the toolkit shows a list
# it made before in the same window again).
shown_root_children() {
    local id
    for id in $(_x_stack); do
        _viewable "$id" && echo "$id"
    done
}
_new_popup() {
    local id x y width height
    for id in $(_x_stack); do
        grep -qx "$id" <<<"$1" && continue
        xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
        _viewable "$id" || continue
        # The toolkit keeps small helper windows of its own off the screen.
        read -r x y width height <<<"$(client_rect "$id")"
        [ "$((x + width))" -gt 0 ] && [ "$((y + height))" -gt 0 ] || continue
        found=$id
        return 0
    done
    saw="no new pop-up menu or list; shown: $(shown_names)"
    return 1
}
# new_popup BEFORE: the id of a shown pop-up of the toolkit's own (a menu, a
# drop-down list: the manager leaves those alone) that is not among the
# root's children BEFORE (as shown_root_children printed them).
new_popup() {
    local found=
    wait_until "a new pop-up menu or list" _new_popup "$1" || return 1
    echo "$found"
}
