# Sourced by the scripts that drive controlgallery under the virtual X
# server, once they have set gallery=PATH: a work folder, starting and
# ending the program, and waits (up to 5 s each) for its windows.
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

# A shown window whose name matches the pattern; prints its id.
find_window() {
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
        if [ -n "$id" ]; then echo "$id"; return 0; fi
        sleep 0.05
    done
    echo "no window named '$1'" >&2
    return 1
}
# No window, shown or not, whose name matches the pattern.
window_gone() {
    for _ in $(seq 100); do
        [ -z "$(xdotool search --name "$1" 2>/dev/null)" ] && return 0
        sleep 0.05
    done
    echo "window '$1' stayed" >&2
    return 1
}
# The window holds the keyboard focus, so that keys sent next reach it.
focused() {
    for _ in $(seq 100); do
        [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ] && return 0
        sleep 0.05
    done
    echo "window $1 never took the focus" >&2
    return 1
}
# The program has ended; its exit code is in $status.
ended() {
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || { wait "$pid"; status=$?; pid=; return 0; }
        sleep 0.05
    done
    return 1
}
# Appending, so that emptying the output between steps starts it afresh.
start() {
    : >"$work/out"
    "$gallery" "$@" >>"$work/out" 2>"$work/err" &
    pid=$!
}
