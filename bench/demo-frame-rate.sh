#!/usr/bin/env bash
# Times one path of the forest demonstration under a virtual X server at
# 640 x 480 with "-record" (Release build, silent): prints the mean and the
# median frame rate of the recorded frames.
#
#   bench/demo-frame-rate.sh [--season S] [--cores LIST] [--lod] [-- program arguments]
#   bench/demo-frame-rate.sh --table [--table-cores LIST] [-- program arguments]
#
# --season   spring (the default), fall, winter or night
# --cores    runs everything (program, X server, pictures) on these
#            processors only (taskset -c LIST, e.g. 0,1); the software
#            renderer then starts one thread per processor it may use
# --lod      level of detail in force ("-lod")
# --table    one path for every season, on all processors and on the
#            --table-cores ones (default 0,1), without and with "-lod",
#            then the table of means and medians
# Arguments after -- (or any the script does not know) go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

season=spring
cores=""
lod=""
table=""
tableCores="0,1"
extra=()
while [ $# -gt 0 ]; do
  case "$1" in
  --season)
    season=${2:?--season needs spring, fall, winter or night}
    shift 2
    ;;
  --cores)
    cores=${2:?--cores needs a processor list such as 0,1}
    shift 2
    ;;
  --table-cores)
    tableCores=${2:?--table-cores needs a processor list such as 0,1}
    shift 2
    ;;
  --lod)
    lod=yes
    shift
    ;;
  --table)
    table=yes
    shift
    ;;
  --)
    shift
    extra+=("$@")
    break
    ;;
  *)
    extra+=("$1")
    shift
    ;;
  esac
done

check_season() {
  case "$1" in
  spring | fall | winter | night) ;;
  *)
    echo "unknown season '$1' (spring, fall, winter or night)" >&2
    exit 2
    ;;
  esac
}

# One path; prints run-demo.sh's output and leaves "mean median" in $result.
run_path() {
  local s=$1 c=$2 l=$3
  local args=(-nosnd "-$s")
  [ -n "$l" ] && args+=(-lod)
  args+=(${extra[@]+"${extra[@]}"})
  local pin=()
  [ -n "$c" ] && pin=(taskset -c "$c")
  local out
  out=$(env -u DISPLAY ${pin[@]+"${pin[@]}"} bash scripts/run-demo.sh "${args[@]}" 2>&1) || true
  printf '%s\n' "$out" | grep -E '^(Frame rate|No frame-rate record|Pictures of)' || printf '%s\n' "$out" | tail -n 20
  result=$(printf '%s\n' "$out" | sed -n 's/^Frame rate: mean \([0-9.]*\) frames\/s.*median \([0-9.]*\) frames\/s.*/\1 \2/p')
  [ -n "$result" ] || result="- -"
}

if [ -z "$table" ]; then
  check_season "$season"
  run_path "$season" "$cores" "$lod"
  [ "$result" != "- -" ]
  exit
fi

[ -z "$cores" ] || echo "--cores is ignored with --table (see --table-cores)" >&2
echo "Load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
rows=()
for s in spring fall winter night; do
  for c in "" "$tableCores"; do
    for l in "" yes; do
      echo "== $s, processors ${c:-all}, ${l:+-lod}${l:-no -lod}"
      run_path "$s" "$c" "$l"
      rows+=("$s ${c:-all} ${l:+on}${l:-off} $result")
    done
  done
done
echo "Load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
printf '%-8s %-10s %-5s %8s %8s\n' season processors lod mean median
for row in "${rows[@]}"; do
  # shellcheck disable=SC2086
  printf '%-8s %-10s %-5s %8s %8s\n' $row
done
