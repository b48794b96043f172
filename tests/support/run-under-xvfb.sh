#!/usr/bin/env bash
# Runs a command under a private virtual X server, so gui tests need no display.
# The server picks a free display number itself (-displayfd), so parallel
# tests never race for one. QOR_XVFB_SCREEN sets the screen (WIDTHxHEIGHTxDEPTH).
# With --window-manager, a window manager runs on the server as on a user's
# desktop: it frames, places and stacks the windows, and the command starts
# once it manages them. --window-manager=mutter runs the manager of Debian's
# default desktop (as that desktop runs it on X11, on a session bus of its
# own); plain --window-manager, or =openbox, runs openbox.
# --font-path PATH: the server's core fonts come from PATH only ("built-ins"
# alone is a machine without X core fonts).
# --toolkit-quiet: a command that passed fails when it printed on standard
# error what the toolkit says when a program misuses it
# (toolkit-complaints.sh); its standard error is passed on as it comes.
set -euo pipefail
screen=${QOR_XVFB_SCREEN:-1280x1024x24}
manager=()
fonts=()
quiet=
while [ $# -gt 0 ]; do
  case "$1" in
  --toolkit-quiet)
    quiet=1
    shift
    ;;
  --window-manager | --window-manager=openbox)
    manager=(openbox --sm-disable)
    shift
    ;;
  --window-manager=mutter)
    manager=(dbus-run-session -- mutter --x11 --replace --sm-disable)
    shift
    ;;
  --window-manager=*)
    echo "run-under-xvfb.sh: no such window manager: ${1#*=} (openbox or mutter)" >&2
    exit 2
    ;;
  --font-path)
    fonts=(-fp "$2")
    shift 2
    ;;
  *) break ;;
  esac
done
fifo_dir=$(mktemp -d)
trap 'rm -rf "$fifo_dir"' EXIT
mkfifo "$fifo_dir/fd"
# Auto-repeat off (-r): a test's key is one press however long a loaded
# machine takes between its down and its up; with repeat a key held past
# the server's delay arrives many times, and a switch key toggles back.
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset -r ${fonts[@]+"${fonts[@]}"} 3>"$fifo_dir/fd" 2>"$fifo_dir/log" &
xvfb_pid=$!
# A loaded machine can take more than 20 s to start the server, so the wait
# is the common deadline.
started=$SECONDS
if ! read -r -t "${QOR_WAIT_SECONDS:-60}" display_number <"$fifo_dir/fd"; then
  if kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "Xvfb gave no display number in $((SECONDS - started)) s; its output:"
    kill "$xvfb_pid" 2>/dev/null || true
  else
    echo "Xvfb ended without a display number; its output:"
  fi
  cat "$fifo_dir/log"
  exit 1
fi
manager_pid=
cleanup() {
  if [ -n "$manager_pid" ]; then
    # The manager leads a process group of its own: its session bus goes too.
    kill -- "-$manager_pid" 2>/dev/null || true
    wait "$manager_pid" 2>/dev/null || true
  fi
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$fifo_dir"
}
trap cleanup EXIT
# Settings the windows remember (sizes, choices) go to a fresh folder, so a
# run never sees what an earlier one saved. The home folder is a fresh one
# too: the toolkit's file chooser searches it when keys reach its file list,
# and a real home can keep it busy for minutes. Caches stay shared.
mkdir "$fifo_dir/config" "$fifo_dir/home"
cache=${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}
if [ ${#manager[@]} -gt 0 ]; then
  # Its own settings are the system's defaults, as a new user's are.
  HOME="$fifo_dir/home" XDG_CACHE_HOME="$cache" XDG_CONFIG_HOME="$fifo_dir/config" DISPLAY=":$display_number" \
    setsid "${manager[@]}" >"$fifo_dir/manager-log" 2>&1 &
  manager_pid=$!
  # A manager that runs names its check window on the root window.
  started=$SECONDS
  until DISPLAY=":$display_number" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id # 0x'; do
    if ! kill -0 "$manager_pid" 2>/dev/null || [ $((SECONDS - started)) -ge "${QOR_WAIT_SECONDS:-60}" ]; then
      echo "${manager[*]} did not come to manage the windows in $((SECONDS - started)) s; its output:"
      cat "$fifo_dir/manager-log"
      exit 1
    fi
    sleep 0.1
  done
fi
status=0
errors=/dev/null
copier=
if [ -n "$quiet" ]; then
  # A copy of the command's standard error, read to its end whatever way
  # the command ends.
  errors="$fifo_dir/stderr"
  mkfifo "$fifo_dir/stderr-pipe"
  tee "$errors" <"$fifo_dir/stderr-pipe" >&2 &
  copier=$!
  exec 4>"$fifo_dir/stderr-pipe"
else
  exec 4>&2
fi
# The toolkit's own settings (the file chooser keeps its view) stay in
# memory: the server has no session bus to reach the desktop's settings
# store through, and the toolkit warns at each save that it cannot.
HOME="$fifo_dir/home" XDG_CACHE_HOME="$cache" XDG_CONFIG_HOME="$fifo_dir/config" GSETTINGS_BACKEND=memory \
  DISPLAY=":$display_number" "$@" 2>&4 4>&- || status=$?
exec 4>&-
if [ -n "$copier" ]; then
  wait "$copier" || true
  if complaints=$(bash "$(dirname "${BASH_SOURCE[0]}")/toolkit-complaints.sh" "$errors"); then
    echo "toolkit warnings on standard error:"
    echo "$complaints"
    [ "$status" != 0 ] || status=1
  fi
fi
exit $status
