#!/usr/bin/env bash
# Start-up time of Miravel: from starting the process to the X server mapping
# the study window, under a private X display. Prints one figure per run and
# the median.
#   bench/startup.sh [BUILD_DIR] [RUNS]
# The map is seen as it happens: xev watches the root window for the
# MapNotify of a top-level window. Only the processes the script started are
# ended, by their ids.
set -euo pipefail
build=${1:-build}
runs=${2:-5}
exe=$(cd "$build" && pwd)/bin/miravel
work=$(mktemp -d)
xvfb='' xev='' program=''

cleanup() {
    local pid
    for pid in $program $xev $xvfb; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and names it once it accepts clients.
mkfifo "$work/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
read -r number <"$work/display"
export DISPLAY=:$number

# One line for each top-level window mapped, read as it comes.
coproc WATCH { exec stdbuf -oL xev -root -event substructure; }
xev=$WATCH_PID
sleep 0.5 # xev has selected the root window's events before the first run

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
times=()
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    (cd "$work" && exec "$exe" >/dev/null 2>&1) &
    program=$!
    mapped=''
    while [ -z "$mapped" ] && IFS= read -r -t 30 -u "${WATCH[0]}" line; do
        # "MapNotify event, …" is followed by "…, override NO" for a
        # top-level window; menus and tips are override-redirect.
        if [[ $line == MapNotify* ]] && IFS= read -r -t 5 -u "${WATCH[0]}" line &&
            [[ $line == *"override NO"* ]]; then
            mapped=$(date +%s%N)
        fi
    done
    if [ -z "$mapped" ]; then
        echo "startup.sh: the study window was not mapped within 30 s" >&2
        exit 1
    fi
    times+=("$(((mapped - start) / 1000000))")
    kill "$program"
    wait "$program" 2>/dev/null || true
    program=''
done
printf 'start-up to window mapped (ms): %s\n' "${times[*]}"
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "median: %.0f ms\n", a[int((NR+1)/2)]}'
