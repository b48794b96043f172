#!/usr/bin/env bash
# The X server's windows by title, read the same way whatever locale and
# encoding the program that named a window wrote its title in: the
# _NET_WM_NAME a window carries, else its WM_NAME in the encoding that names
# (STRING, UTF8_STRING, a UTF-8 locale's "UTF-8", compound text). A name
# search that converts WM_NAME through its own locale misses a message box
# titled in a UTF-8 locale. The whole tree is searched, so a window that a
# window manager has framed is found too.
#
#   x-windows.sh [--shown] PATTERN   the ids of the windows whose title
#                                    matches the extended regular expression,
#                                    one a line (decimal, as xdotool prints
#                                    them); status 1 when there is none
#   x-windows.sh --titles [--shown]  "ID TITLE" of every titled window
# --shown: only windows the server shows (mapped, each ancestor mapped).
# Status 2 when the server could not be asked: no answer, not "none".
# Sourced, it defines x_windows, taking the same arguments.

_ascii_only() {
  local LC_ALL=C
  [[ $1 != *[$'\x80'-$'\xff']* ]]
}

x_windows() (
  # The tools' own locale: titles come out as UTF-8 and the pattern is
  # matched on them, whatever the caller's locale.
  export LC_ALL=C.UTF-8
  local shown= titles= pattern= argument tree id rest title status=1
  for argument in "$@"; do
    case "$argument" in
    --shown) shown=1 ;;
    --titles) titles=1 ;;
    *) pattern=$argument ;;
    esac
  done
  if [ -z "$titles" ] && [ -z "$pattern" ]; then
    echo "usage: x-windows.sh [--shown] PATTERN | x-windows.sh --titles [--shown]" >&2
    return 2
  fi
  # A line a window: 0xID "TITLE": (CLASS) ..., or in place of the title
  # why none is printed ("has no name", "name in unsupported encoding E").
  # The listing fails when a window goes while it is walked: asked again.
  local tries
  for tries in 1 2 3 4 5 6 7 8 9 10; do
    tree=$(xwininfo -root -tree 2>/dev/null) && break
    tree=
  done
  if [ -z "$tree" ]; then
    echo "x-windows.sh: the X server's windows could not be listed" >&2
    return 2
  fi
  while read -r id rest; do
    [[ $id == 0x* ]] || continue
    case "$rest" in
    '"'*)
      title=${rest#\"}
      title=${title%\": (*}
      ;;
    '(name in unsupported encoding'*) title= ;;
    *) continue ;;
    esac
    # An encoding the listing does not read, or Latin-1 it passes on as it
    # stands: the property reader converts every encoding.
    if [ -z "$title" ] || { ! _ascii_only "$title" && ! iconv -f UTF-8 -t UTF-8 <<<"$title" >/dev/null 2>&1; }; then
      title=$(xprop -id "$id" WM_NAME 2>/dev/null | sed -n 's/^WM_NAME([^)]*) = "\(.*\)"$/\1/p')
      [ -n "$title" ] || continue
    fi
    if [ -n "$pattern" ] && ! [[ $title =~ $pattern ]]; then continue; fi
    if [ -n "$shown" ] && [[ $(xwininfo -id "$id" 2>/dev/null) != *"Map State: IsViewable"* ]]; then continue; fi
    status=0
    if [ -n "$titles" ]; then
      echo "$((id)) $title"
    else
      echo "$((id))"
    fi
  done <<<"$tree"
  return $status
)

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  x_windows "$@"
fi
