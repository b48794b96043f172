#!/usr/bin/env bash
# The pop-ups of controlgallery's dialogs and of the launcher's form, as a
# user meets them, with or without a window manager: each shows above the
# window it belongs to (in the server's stacking and in the manager's list)
# and at its place. A colour picker's palette and the chooser's preset grid
# open under the button that opened them; "More Colors..." puts the palette
# away and centres the colour dialog on the chooser; a drop-down list opens
# at its box, a menu at the pointer, a tip beside it.
# Usage: gallery-popups.sh PATH-TO-CONTROLGALLERY PATH-TO-FRONDELDEMO
set -u
gallery=$(realpath "$1")
launcher=$(realpath "$2")
support="$(cd "$(dirname "$0")/../support" && pwd)"
. "$support/gallery-common.sh"
. "$support/x-stacking.sh"

stop() {
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
}

# A template's dialog units in pixels: the layer's base units are 6 x 13,
# rounded as MulDiv rounds.
px_x() { echo $((($1 * 6 + 2) / 4)); }
px_y() { echo $((($1 * 13 + 4) / 8)); }
# near A B SLACK: A lies within SLACK of B.
near() {
    local d=$(($1 - $2))
    [ "${d#-}" -le "$3" ]
}

_at_corner() {
    local x y rest
    read -r x y rest <<<"$(client_rect "$1")"
    [ -n "$x" ] && near "$x" "$2" "$4" && near "$y" "$3" "$4" && return 0
    saw="window $1 at ${x:-no place}${y:+,$y}"
    return 1
}
# at_corner ID X Y SLACK: the window's top-left corner lies within SLACK of
# the screen point.
at_corner() { wait_until "window $1 at $2,$3" _at_corner "$@"; }

_centred_on() {
    local x y w h ox oy ow oh
    read -r x y w h <<<"$(client_rect "$1")"
    read -r ox oy ow oh <<<"$(client_rect "$2")"
    [ -n "$x" ] && [ -n "$ox" ] && near $((x + w / 2)) $((ox + ow / 2)) 2 && near $((y + h / 2)) $((oy + oh / 2)) 2 &&
        return 0
    saw="window $1 at ${x:-?},${y:-?} ${w:-?}x${h:-?} over window $2 at ${ox:-?},${oy:-?} ${ow:-?}x${oh:-?}"
    return 1
}
# centred_on ID OWNER: the window's centre is the owner's (within 2 pixels).
centred_on() { wait_until "window $1 centred on window $2" _centred_on "$@"; }

_list_at() {
    local x y w h
    read -r x y w h <<<"$(client_rect "$1")"
    # The list opens with its chosen item over the box: its left edge at the
    # box's (the theme's shadow may lie around it), and the box's first line
    # inside it.
    [ -n "$x" ] && near "$x" "$2" 8 && [ "$y" -le $(($3 + 8)) ] && [ $((y + h)) -ge $(($3 + 8)) ] && return 0
    saw="the list at ${x:-?},${y:-?} ${w:-?}x${h:-?}"
    return 1
}
# list_at LIST X Y: a drop-down list opened at a box whose top-left corner is
# at the screen point.
list_at() { wait_until "the list $1 at its box at $2,$3" _list_at "$@"; }

# A drop-down list of a native box at dialog units X Y of the window.
check_list() {
    local what=$1 window=$2 x=$3 y=$4 before list wx wy rest
    read -r wx wy rest <<<"$(client_rect "$window")"
    before=$(shown_root_children)
    press_at "$window" $(($(px_x "$x") + 20)) $(($(px_y "$y") + 8)) || fail "$what: the press failed"
    list=$(new_popup "$before") || fail "$what: no list opened"
    stacked_above "$list" "$window" || fail "$what: the list lies under its window"
    list_at "$list" $((wx + $(px_x "$x"))) $((wy + $(px_y "$y"))) || fail "$what: the list is not at its box"
    keys "$pid" Escape
    _gone_list() { ! _viewable "$1"; }
    wait_until "the list to close" _gone_list "$list" || fail "$what: Escape left the list open"
}

# to_middle FRAME: the frame in the middle of the screen, where the dialogs
# its control opens fit around it and so open centred on it.
_moved() {
    [ "$(client_rect "$1")" != "$2" ] && return 0
    saw="the window still at $2"
    return 1
}
to_middle() {
    local before
    before=$(client_rect "$1")
    xdotool windowmove "$1" 480 420
    wait_until "window $1 to move" _moved "$1" "$before"
}

# check_palette MODE CHOOSER NAME X Y: the picker at dialog units X Y
# (42 x 13) opens its palette above the chooser, under the button; Escape
# closes it.
check_palette() {
    local mode=$1 chooser=$2 name=$3 x=$4 y=$5 cx cy rest popup
    read -r cx cy rest <<<"$(client_rect "$chooser")"
    press_at "$chooser" "$(px_x $((x + 21)))" "$(px_y $((y + 6)))" || fail "$mode: the $name press failed"
    popup=$(shown_sized 152x124) || fail "$mode: $name opened no palette"
    popup=${popup%% *}
    stacked_above "$popup" "$chooser" || fail "$mode: the $name palette lies under the chooser"
    at_corner "$popup" $((cx + $(px_x "$x"))) $((cy + $(px_y $((y + 13))))) 1 ||
        fail "$mode: the $name palette is not under its button at $((cx + $(px_x "$x"))),$((cy + $(px_y $((y + 13)))))"
    keys_until_gone "$popup" Escape || fail "$mode: Escape left the $name palette open"
}

# check_grid MODE CHOOSER: a press held on the preview opens the preset grid
# above the chooser, under the preview; the release over the preview closes it.
check_grid() {
    local mode=$1 chooser=$2 cx cy rest x y grid
    read -r cx cy rest <<<"$(client_rect "$chooser")"
    # The preview button, 58 x 48 dialog units at 7, 7.
    point_at "$chooser" "$(px_x 36)" "$(px_y 31)" && settled "$pid" || fail "$mode: the pointer did not reach the preview"
    xdotool mousedown 1
    grid=$(shown_sized 315x140) || {
        xdotool mouseup 1
        fail "$mode: the held press opened no grid"
    }
    grid=${grid%% *}
    x=$((cx + $(px_x 7))) y=$((cy + $(px_y 55)))
    stacked_above "$grid" "$chooser" || fail "$mode: the grid lies under the chooser"
    at_corner "$grid" "$x" "$y" 1 || fail "$mode: the grid is not under the preview at $x,$y"
    xdotool mouseup 1
    none_sized 315x140 || fail "$mode: the release left the grid open"
}

# check_more_colours MODE CHOOSER: "More Colors..." puts the palette away
# and shows the colour dialog above the chooser, centred on it, with the
# keys; after its Escape the chooser has the keys again, and its Escape ends
# it.
check_more_colours() {
    local mode=$1 chooser=$2 popup dialog
    press_at "$chooser" "$(px_x 96)" "$(px_y 17)" || fail "$mode: the Diffuse press failed"
    popup=$(shown_sized 152x124) || fail "$mode: Diffuse opened no palette"
    press_at "${popup%% *}" 76 109 || fail "$mode: the press on More Colors failed"
    dialog=$(shown_window '^Choose colou?r$') || fail "$mode: More Colors opened no colour dialog"
    none_sized 152x124 || fail "$mode: the palette stays open over the colour dialog"
    stacked_above "$dialog" "$chooser" || fail "$mode: the colour dialog lies under the chooser"
    centred_on "$dialog" "$chooser" || fail "$mode: the colour dialog is not centred on the chooser"
    active_window "the colour dialog" "$dialog" || fail "$mode: the colour dialog came without the keys"
    keys_until_gone "$dialog" Escape || fail "$mode: Escape left the colour dialog"
    active_window "the chooser after the colour dialog" "$chooser" ||
        fail "$mode: the chooser did not get the keys back from the colour dialog"
    keys_until_gone "$chooser" Escape || fail "$mode: Escape after the colour dialog left the chooser"
}

# material: the chooser alone, centred on the screen.
_centred_on_screen() {
    local x y w h sw sh
    read -r x y w h <<<"$(client_rect "$1")"
    read -r sw sh <<<"$(xwininfo -root | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')"
    [ -n "$x" ] && near "$x" $(((sw - w) / 2)) 1 && near "$y" $(((sh - h) / 2)) 1 && return 0
    saw="the window at ${x:-?},${y:-?}"
    return 1
}
start material
chooser=$(shown_window '^Material Chooser$') || fail "material: no chooser"
wait_until "the chooser centred on the screen" _centred_on_screen "$chooser" || fail "material: the chooser is not in its place"
for picker in Diffuse:75:11 Ambient:129:11 Specular:75:38 Emissive:129:38; do
    IFS=: read -r name x y <<<"$picker"
    check_palette material "$chooser" "$name" "$x" "$y"
done
check_grid material "$chooser"
check_list "material: the Group list" "$chooser" 7 98
check_list "material: the Lights list" "$chooser" 65 98
check_list "material: the Background list" "$chooser" 123 98
check_more_colours material "$chooser"
ended || fail "material: the chooser's Escape did not end it"
grep -q 'ClientToScreen' "$work/err" && fail "material: the toolkit could not place a window"

# swatch: the chooser belongs to the frame; its pop-ups still lie above it.
start swatch
frame=$(frame_ready '^controlgallery swatch$') || fail "swatch: no frame"
to_middle "$frame" || fail "swatch: the frame did not move"
chooser=$(opened_by_press "$frame" 80 60 '^Material Chooser$') || fail "swatch: no chooser"
wait_until "the chooser centred on its frame" _centred_on "$chooser" "$frame" || fail "swatch: the chooser is not in its place"
check_palette swatch "$chooser" Diffuse 75 11
check_grid swatch "$chooser"
check_more_colours swatch "$chooser"
stop

# curve: the editor's list of curves under its box, and a button's tip.
start curve
frame=$(frame_ready '^controlgallery curve$') || fail "curve: no frame"
to_middle "$frame" || fail "curve: the frame did not move"
editor=$(opened_by_press "$frame" 100 50 '^Curve Editor$') || fail "curve: no editor"
wait_until "the editor centred on its frame" _centred_on "$editor" "$frame" || fail "curve: the editor is not in its place"
read -r ex ey rest <<<"$(client_rect "$editor")"
# The box's drop button at its right end.
press_at "$editor" $(($(px_x 179) - 8)) 12 || fail "curve: the press on the list box failed"
list=$(shown_sized 126x178) || fail "curve: the box opened no list"
list=${list%% *}
stacked_above "$list" "$editor" || fail "curve: the list lies under the editor"
read -r lx ly rest <<<"$(client_rect "$list")"
near "$lx" $((ex + $(px_x 95))) 1 && [ "$ly" -gt "$ey" ] && [ "$ly" -le $((ey + 40)) ] ||
    fail "curve: the list at $lx,$ly is not under its box at $((ex + $(px_x 95))),$ey"
keys "$pid" Escape
none_sized 126x178 || fail "curve: Escape left the list open"
# The first tool button's tip, beside the pointer.
point_at "$editor" 14 12 || fail "curve: the pointer did not reach the tool button"
point_at "$editor" 16 13 || fail "curve: the pointer did not move on the tool button"
tip=$(shown_window '^Show Tangents$') || fail "curve: no tip"
stacked_above "$tip" "$editor" || fail "curve: the tip lies under the editor"
read -r tx ty rest <<<"$(client_rect "$tip")"
[ "$tx" -ge $((ex + 16 - 4)) ] && [ "$tx" -le $((ex + 16 + 32)) ] && [ "$ty" -ge $((ey + 13)) ] &&
    [ "$ty" -le $((ey + 13 + 40)) ] || fail "curve: the tip at $tx,$ty is not beside the pointer at $((ex + 16)),$((ey + 13))"
stop

# files: the picture preview's menu at the pointer.
mkdir -p "$work/pictures"
printf '\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x02\x00\x18\x00' >"$work/pictures/bark.tga"
printf '\x00\x00\xff\x00\x00\xff\x00\x00\xff\x00\x00\xff' >>"$work/pictures/bark.tga"
start files "$work/pictures"
dialog=$(shown_window '^Open$') || fail "files: no dialog"
_preview_shown() {
    preview=$(xwininfo -children -id "$1" | awk '$1 ~ /^0x/ && / 256x256\+/ {print $1; exit}')
    [ -n "$preview" ] && _viewable "$preview" && return 0
    saw="no shown preview in the dialog"
    return 1
}
wait_until "the preview" _preview_shown "$dialog" || fail "files: no preview"
read -r px py rest <<<"$(client_rect "$preview")"
read -r dx dy rest <<<"$(client_rect "$dialog")"
before=$(shown_root_children)
press_at "$dialog" $((px - dx + 128)) $((py - dy + 128)) 3 || fail "files: the right press failed"
menu=$(new_popup "$before") || fail "files: the right press opened no menu"
stacked_above "$menu" "$dialog" || fail "files: the menu lies under the dialog"
at_corner "$menu" $((px + 128)) $((py + 128)) 8 || fail "files: the menu is not at the pointer"
keys "$pid" Escape
_closed() { ! _viewable "$1"; }
wait_until "the menu to close" _closed "$menu" || fail "files: Escape left the menu open"
stop

# texture-control: the control's menu at the pointer, opened by a press. Its
# release where it was pressed leaves the menu open (as a click does): the
# first item, chosen by keys, opens the file dialog. A file there that is no
# picture brings the control's box over the frame; the box has the keys
# (under a manager it is the active window), so Return closes it.
start texture-control "$work/pictures/bark.tga"
frame=$(frame_ready '^controlgallery texture-control$') || fail "texture-control: no frame"
read -r fx fy rest <<<"$(client_rect "$frame")"
before=$(shown_root_children)
point_at "$frame" 100 60 && settled "$pid" || fail "texture-control: the pointer did not reach the control"
xdotool mousedown 3
menu=$(new_popup "$before") || {
    xdotool mouseup 3
    fail "texture-control: the right press opened no menu"
}
stacked_above "$menu" "$frame" || fail "texture-control: the menu lies under the frame"
at_corner "$menu" $((fx + 100)) $((fy + 60)) 8 || fail "texture-control: the menu is not at the pointer"
xdotool mouseup 3
keys "$pid" Down Return
dialog=$(shown_window '^Open$') || fail "texture-control: the release closed the menu (the keys chose nothing)"
printf 'no picture at all' >"$work/pictures/x.png"
keys_to "$dialog" ctrl+l || fail "texture-control: the file dialog has no focus"
xdotool type "$work/pictures/x.png" && sync_server
keys_until_gone "$dialog" Return || fail "texture-control: Return left the file dialog"
box=$(shown_window '^controlgallery$') || fail "texture-control: no box for a file that is no picture"
stacked_above "$box" "$frame" || fail "texture-control: the box lies under the frame"
active_window "the box" "$box" || fail "texture-control: the box came without the keys"
keys_until_gone "$box" Return || fail "texture-control: Return left the box"
stop

# The launcher's two lists of shadow buffers.
mkdir -p "$work/launcher"
(cd "$work/launcher" && exec "$launcher") >"$work/out" 2>"$work/err" &
pid=$!
form=$(shown_window '^QOR Frondel Demo$') || fail "launcher: no form"
wait_until "the form at the gallery's place (40, 40)" _at_gallery_place "$form" || fail "launcher: the form is not in its place"
check_list "launcher: Shadow buffer 1" "$form" 410 110
check_list "launcher: Shadow buffer 2" "$form" 410 125
stop
echo "gallery pop-ups: OK"
