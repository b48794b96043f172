# Sourced by the scripts that drive controlgallery under the virtual X
# server, once they have set gallery=PATH: a work folder, starting and
# ending the program, and waits on what it prints and shows.
. "$(dirname "${BASH_SOURCE[0]}")/x-waits.sh"
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill $pid 2>/dev/null; rm -rf "$work"' EXIT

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
