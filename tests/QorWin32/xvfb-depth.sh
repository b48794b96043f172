#!/usr/bin/env bash
# Runs a command under a private virtual X server of the given colour depth
# (the display-mode tests run once per depth, as one server has one depth).
set -euo pipefail
depth=$1
shift
fifo_dir=$(mktemp -d)
trap 'rm -rf "$fifo_dir"' EXIT
mkfifo "$fifo_dir/fd"
Xvfb -displayfd 3 -screen 0 "1280x1024x$depth" -nolisten tcp -noreset 3>"$fifo_dir/fd" 2>"$fifo_dir/log" &
xvfb_pid=$!
read -r -t 20 display_number <"$fifo_dir/fd" || { echo "Xvfb did not start:"; cat "$fifo_dir/log"; exit 1; }
cleanup() { kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; rm -rf "$fifo_dir"; }
trap cleanup EXIT
status=0
DISPLAY=":$display_number" "$@" || status=$?
exit $status
