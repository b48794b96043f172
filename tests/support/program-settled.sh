#!/usr/bin/env bash
# Whether a program has handled all it was sent, as the kernel shows its
# threads: its main thread waits in the toolkit's event loop (a poll on two
# descriptors or more that may block, not a mere look) and no thread of it
# is runnable or in a disk wait. A wait with a timer due within a second (a
# frame the toolkit has scheduled, a cursor's blink, work put off a moment)
# counts once the main thread has woken since and waits again: what was
# pending when it was first seen waiting has run. A wait on input alone, or
# with a timer due later (a test's deadline), counts at once.
#
# The input must have reached the program first: a test checks this after
# the server has handed the input on (the pointer moved past it, a round
# trip), so that a program still waiting for it is not taken for one done.
#
#   program-settled.sh PID [SECONDS]   waits until the program with that
#       process id has settled (default deadline QOR_WAIT_SECONDS, or 60 s);
#       status 0, or 1 saying on stderr what it saw (at once when the
#       program ended or the kernel does not show its threads)
# Sourced, it defines program_settled PID (a check for x-waits.sh's
# wait_until, which sets saw= and hopeless=) and program_waiting PID (one
# look).

# program_waiting PID: one look. Status 0 when the program waits for input;
# _wait_timeout is then the poll's timeout in milliseconds (-1: none) and
# _wait_switches how often the main thread has blocked so far. Otherwise
# saw= says what it does.
program_waiting() {
  local pid=$1 call number fds timeout task stat state
  if ! [ -d "/proc/$pid" ]; then
    saw="process $pid ended"
    hopeless=1
    return 1
  fi
  # Builtin reads only: a look must stay cheap on a loaded machine.
  call=
  { read -r call <"/proc/$pid/syscall"; } 2>/dev/null
  if [ -z "$call" ]; then
    saw="no view of process $pid's threads (/proc/$pid/syscall cannot be read)"
    [ -d "/proc/$pid" ] && hopeless=1
    return 1
  fi
  read -r number _ fds timeout _ <<<"$call"
  case "$number" in
  7) ;;                                                  # poll
  271) [ "$timeout" = 0x0 ] && timeout=-1 || timeout=1 ;; # ppoll: no timeout, or one not shown
  *)
    [ "$number" = running ] && saw="its main thread running" || saw="its main thread in system call $number"
    return 1
    ;;
  esac
  if [ $((fds)) -lt 2 ]; then
    # One descriptor: a wait for the server's reply in the middle of work.
    saw="its main thread waiting on one descriptor"
    return 1
  fi
  case "$timeout" in
  -1 | 0xffffffff | 0xffffffffffffffff) timeout=-1 ;;
  0x0)
    saw="its main thread looking for input without waiting"
    return 1
    ;;
  *) timeout=$((timeout)) ;;
  esac
  for task in /proc/"$pid"/task/*; do
    stat=
    { read -r stat <"$task/stat"; } 2>/dev/null
    [ -n "$stat" ] || continue
    state=${stat##*) }
    state=${state%% *}
    if [ "$state" = R ] || [ "$state" = D ]; then
      [ "$state" = R ] && saw="its thread ${task##*/} runnable" || saw="its thread ${task##*/} in a disk wait"
      return 1
    fi
  done
  _wait_timeout=$timeout
  _wait_switches=
  local key value
  while read -r key value; do
    [ "$key" = voluntary_ctxt_switches: ] && _wait_switches=$value && break
  done 2>/dev/null <"/proc/$pid/task/$pid/status"
  return 0
}

# program_settled PID: a check for wait_until. Set _settled_since= (empty)
# before the first call of a wait.
program_settled() {
  local _wait_timeout _wait_switches
  program_waiting "$1" || return 1
  [ "$_wait_timeout" = -1 ] || [ "$_wait_timeout" -ge 1000 ] && return 0
  if [ -n "${_settled_since:-}" ] && [ "${_wait_switches:-0}" -gt "$_settled_since" ]; then
    return 0
  fi
  [ -n "${_settled_since:-}" ] || _settled_since=${_wait_switches:-0}
  saw="its main thread waiting with a timer of $_wait_timeout ms not yet run"
  return 1
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -u
  [ $# -ge 1 ] && [ $# -le 2 ] || {
    echo "usage: program-settled.sh PID [SECONDS]" >&2
    exit 2
  }
  # In microseconds: a deadline of a second counted in whole seconds can
  # pass a moment after the start. A timer seen pending gets its second
  # look even past the deadline, so that a slow first look is no verdict.
  now=${EPOCHREALTIME/[.,]/}
  deadline=$((now + ${2:-${QOR_WAIT_SECONDS:-60}} * 1000000))
  _settled_since=
  saw=
  hopeless=
  looks=0
  until program_settled "$1"; do
    looks=$((looks + 1))
    now=${EPOCHREALTIME/[.,]/}
    if [ -n "$hopeless" ] || { [ "$now" -ge "$deadline" ] && [ "$looks" -ge 2 ]; }; then
      echo "program $1 did not settle: ${saw:-nothing seen}" >&2
      exit 1
    fi
    sleep 0.05
  done
fi
