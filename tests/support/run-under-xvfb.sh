#!/usr/bin/env bash
# Runs a command under a private virtual X server, so gui tests need no display.
set -euo pipefail
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$@"
