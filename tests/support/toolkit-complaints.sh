#!/usr/bin/env bash
# What the toolkit prints on standard error when a program misuses it, found
# in the files given (a program's standard error): its log lines (Debug:,
# Warning:, Error: after the time of day, in any locale's clock), its
# assertions (as the window layer prints them, or as the toolkit does by
# itself) and GLib's warnings, criticals and errors (Gtk-WARNING,
# Gdk-CRITICAL, GLib-GObject-CRITICAL, ...).
#   toolkit-complaints.sh FILE...   prints the lines; status 0 when there
#                                   is one, 1 when there is none
# Sourced, it defines toolkit_complaints, taking the same arguments.

toolkit_complaints() {
  LC_ALL=C grep -h -E \
    -e '^[0-9]{1,2}[:.][0-9]{2}[:.][0-9]{2}( ?[AaPp]\.? ?[Mm]\.?)?: (Debug|Warning|Error): ' \
    -e '^toolkit assertion ' \
    -e ': assert ".*" failed in ' \
    -e '(WARNING|CRITICAL|ERROR) \*\*' \
    "$@" 2>/dev/null
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  toolkit_complaints "$@"
fi
