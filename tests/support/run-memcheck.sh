#!/usr/bin/env bash
# Runs a test program (with its arguments) under a memory checker that sees
# faults made inside uninstrumented libraries at our buffers: valgrind
# memcheck, or, for programs that load libhwy (FFmpeg does), whose start-up
# valgrind 3.19 cannot run, electric-fence's guard-page allocator, which
# puts every allocation's end against a page no one may touch.
set -euo pipefail
# Mesa's software renderer draws on one thread: each allocation here changes
# page protections, which stalls every other thread of the process.
export LP_NUM_THREADS=0
here=$(cd "$(dirname "$0")" && pwd)
program=$1
shift

libraries=$(ldd "$program")
if grep -q 'libhwy\.so' <<<"$libraries"; then
  # Libraries ask for zero bytes now and then; that is no fault here.
  # Blocks keep malloc's 16-byte alignment, which compiled code relies on;
  # a write fewer bytes past the end is the heap checks' (Release pass) to see.
  export EF_ALLOW_MALLOC_0=1 EF_DISABLE_BANNER=1 EF_ALIGNMENT=16
  LD_PRELOAD=libefence.so exec "$program" "$@"
fi
# Leaks are the sanitizer build's job; here only bad reads and writes count.
exec valgrind --quiet --error-exitcode=99 --leak-check=no --track-origins=yes \
  --suppressions="$here/valgrind.supp" "$program" "$@"
