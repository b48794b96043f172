#!/usr/bin/env bash
# Installs what is missing, then runs two passes, each building its own tree:
#  1. Debug with AddressSanitizer and UndefinedBehaviorSanitizer (build/test):
#     every label (unit, gl, gui, e2e, fuzz);
#  2. Release, configured as scripts/run-demo.sh builds it but with the tests
#     (build/release-test): every label with glibc's heap checks on, then the
#     memcheck label, the tests that hand our buffers to FFmpeg, SDL2_mixer,
#     the image libraries and FreeType, under a memory checker that sees
#     inside those libraries (tests/support/run-memcheck.sh); then the window
#     tests (gui, and e2e but the demonstration's runs) without the checks,
#     at the speed users see.
# Both passes run whatever the first gives; the status is non-zero if
# either failed. Arguments go to every ctest run (e.g. -R Name).
# The tests run in locales users have, whatever the caller's: the sanitizer
# pass in C.UTF-8 (Debian's default), the Release pass in de_DE.UTF-8, whose
# decimal sign is a comma. In the split below the demonstration's runs come
# in the Release pass only, so they meet the comma.
# On a machine with fewer than 4 processors both builds and both passes
# would outrun CI's time limit, so the slowest labels run in one pass each:
# the demonstration runs (e2e) in the Release build that users run, the
# window tests (gui) and the fuzz corpora in the sanitizer build (and the
# window tests again at full speed); every test still runs once in a checked
# build. QOR_TEST_SPLIT=0 runs every label in both passes anyway,
# QOR_TEST_SPLIT=1 splits on any machine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
JOBS=${QOR_JOBS:-$(nproc)}
SANITIZE_LOCALE=C.UTF-8
RELEASE_LOCALE=de_DE.UTF-8

# Runs a command as a user whose session sets LANG to $1 and no LC_ variable.
in_locale() (
  unset "${!LC_@}"
  export LANG=$1
  shift
  "$@"
)
# A missing locale falls back to C without a word: check that each is there,
# with its decimal sign.
check_locale() {
  if [ "$(in_locale "$1" locale decimal_point 2>/dev/null)" != "$2" ]; then
    echo "test.sh: the locale $1 is missing (scripts/install-deps.sh generates it)" >&2
    exit 1
  fi
}
check_locale "$SANITIZE_LOCALE" .
check_locale "$RELEASE_LOCALE" ,
SANITIZE_BUILD=${QOR_TEST_BUILD_DIR:-build/test}
RELEASE_BUILD=${QOR_RELEASE_TEST_BUILD_DIR:-build/release-test}
SPLIT=${QOR_TEST_SPLIT:-$([ "$(nproc)" -lt 4 ] && echo 1 || echo 0)}
SANITIZE_LEFT_OUT=()
RELEASE_LEFT_OUT=memcheck
if [ "$SPLIT" = 1 ]; then
  SANITIZE_LEFT_OUT=(-LE '^e2e$')
  RELEASE_LEFT_OUT='memcheck|^gui$|^fuzz$'
  echo "test.sh: $(nproc) processors: e2e runs in the Release pass only, gui and fuzz in the sanitizer pass only, gui again without the heap checks (QOR_TEST_SPLIT=0 runs all in both)"
fi

# Each step stops its pass when it fails (set -e does not hold inside a
# function whose status is tested, so each says so itself).
sanitize_pass() {
  cmake -S . -B "$SANITIZE_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQOR_SANITIZE=ON -DQOR_BUILD_TESTS=ON || return
  cmake --build "$SANITIZE_BUILD" -j "$JOBS" || return
  in_locale "$SANITIZE_LOCALE" \
    ctest --test-dir "$SANITIZE_BUILD" -j "$JOBS" --output-on-failure ${SANITIZE_LEFT_OUT[@]+"${SANITIZE_LEFT_OUT[@]}"} "$@"
}

release_pass() {
  cmake -S . -B "$RELEASE_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQOR_BUILD_TESTS=ON || return
  cmake --build "$RELEASE_BUILD" -j "$JOBS" || return
  local status=0
  # glibc checks every block's bounds and chain on each call (the checks
  # live in libc_malloc_debug) and fills blocks with junk when they are
  # handed out and freed, so a stray write or a read of stale memory shows.
  in_locale "$RELEASE_LOCALE" env LD_PRELOAD=libc_malloc_debug.so.0 \
    GLIBC_TUNABLES=glibc.malloc.check=3:glibc.malloc.perturb=165 \
    ctest --test-dir "$RELEASE_BUILD" -j "$JOBS" --output-on-failure -LE "$RELEASE_LEFT_OUT" "$@" || status=$?
  # Labels are patterns: memcheck_long (slow cases, run by hand) stays out.
  in_locale "$RELEASE_LOCALE" ctest --test-dir "$RELEASE_BUILD" -j "$JOBS" --output-on-failure -L '^memcheck$' "$@" ||
    status=$?
  # The tests that drive windows, once more at full speed: the checks above
  # slow the program down enough to hide input that means what the test
  # intends only from a slow program (two quick clicks read as a double
  # click). The demonstration's own runs hold it at the frames they judge
  # whatever its speed, and take minutes: they stay out.
  in_locale "$RELEASE_LOCALE" ctest --test-dir "$RELEASE_BUILD" -j "$JOBS" --output-on-failure -L '^gui$' "$@" ||
    status=$?
  in_locale "$RELEASE_LOCALE" \
    ctest --test-dir "$RELEASE_BUILD" -j "$JOBS" --output-on-failure -L '^e2e$' -E '^FrondelRTDemo' "$@" ||
    status=$?
  return "$status"
}

status=0
echo "== Pass 1: sanitizer build ($SANITIZE_BUILD), tests in $SANITIZE_LOCALE"
sanitize_pass "$@" || status=$?
echo "== Pass 2: Release build ($RELEASE_BUILD), heap checks and memory checker, tests in $RELEASE_LOCALE"
release_pass "$@" || status=$?
if [ "$status" -ne 0 ]; then
  echo "test.sh: a pass failed (see above)" >&2
fi
exit "$status"
