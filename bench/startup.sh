#!/usr/bin/env bash
# Start-up time of Miravel: from process start to the study window being
# mapped, under a private X display. Prints one figure per run and the median.
#   bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-5}
exe=$(cd "$build" && pwd)/bin/miravel
display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
times=()
for _ in $(seq "$runs"); do
    start=$(date +%s.%N)
    (cd "$work" && DISPLAY=$display "$exe" >/dev/null 2>&1 &)
    DISPLAY=$display xdotool search --sync --onlyvisible --name "Miravel 3.0" >/dev/null
    end=$(date +%s.%N)
    times+=("$(awk -v s="$start" -v e="$end" 'BEGIN {printf "%.0f", (e - s) * 1000}')")
    pkill -f "^$exe" || true
    sleep 0.5
done
printf 'start-up to window shown (ms): %s\n' "${times[*]}"
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "median: %.0f ms\n", a[int((NR+1)/2)]}'
rm -rf "$work"
