#!/usr/bin/env bash
# Miravel's benchmarks in one run, printed as one table (Markdown):
#   bench/run.sh [--quick] [BUILD_DIR]
# BUILD_DIR (default: build) needs the targets miravel, bare_window,
# start_probe, session_bench and library_bench; a Release build measures
# what users run.
#
# - Start-up: Miravel against bare_window, a Qt main window with a menu bar
#   built with the same flags, started alternately 20 times each on a
#   private Xvfb display; each time from starting the process to the X
#   server's MapNotify of its window, read by start_probe as it is delivered.
#   Resident memory (VmRSS) 1.5 s after each start. Medians.
# - Idle processor time of both, read from /proc/<pid>/stat by start_probe.
# - A learner's session run inside the program (session_bench): processor
#   time during a stroke animation loop, a recognition test and a drawing
#   test in timer mode; the real interval between animation frames against
#   849.7 ms; how late the tests' timed waits run; memory once every
#   window has been opened.
# - Pack access (library_bench).
# --quick: shorter phases and fewer animation frames (the table says how many).
#
# Only the processes this script started are ended, by their ids. Sound
# goes to the PulseAudio server of the tests (scripts/test-audio.sh) when one
# runs, into its null sink; without one the program plays nothing.
set -euo pipefail

quick=''
build=build
for arg in "$@"; do
    case $arg in
    --quick) quick=--quick ;;
    -*)
        echo "usage: bench/run.sh [--quick] [BUILD_DIR]" >&2
        exit 2
        ;;
    *) build=$arg ;;
    esac
done
bin=$(cd "$build" && pwd)/bin
for program in miravel bare_window start_probe session_bench library_bench; do
    if [ ! -x "$bin/$program" ]; then
        echo "bench/run.sh: $bin/$program is missing; build it:" >&2
        echo "  cmake --build $build --target miravel bare_window start_probe session_bench library_bench" >&2
        exit 1
    fi
done

runs=20
if [ -n "$quick" ]; then
    idle_ms=5000
else
    idle_ms=10000
fi

work=$(mktemp -d)
xvfb=''
cleanup() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# A display of our own: Xvfb picks a free number and names it once it accepts clients.
mkfifo "$work/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
read -r number <"$work/display"
export DISPLAY=:$number

# Sound: the tests' PulseAudio server, found before the runtime directory is replaced.
sound='none (no sound server: nothing is played)'
server=${PULSE_SERVER:-}
for socket in "${server#unix:}" "${XDG_RUNTIME_DIR:-/nonexistent}/pulse/native" \
    "/tmp/miravel-runtime-$(id -u)/pulse/native"; do
    if [ -S "$socket" ] && PULSE_SERVER=unix:$socket pactl info >/dev/null 2>&1; then
        export PULSE_SERVER=unix:$socket
        if pactl list short sinks 2>/dev/null | grep -q miravel_test; then
            export PULSE_SINK=miravel_test
        fi
        sound="PulseAudio, sink ${PULSE_SINK:-default}"
        break
    fi
done 2>/dev/null

# A runtime directory of our own, so no other copy of Miravel is met, and
# working directories for the settings files.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The progress record of the started programs goes there too, not into the user's.
export XDG_DATA_HOME=$work/data
mkdir "$work/start" "$work/session"

median() { sort -n | awk '{a[NR]=$1} END {if (NR) print a[int((NR+1)/2)]; else print "nan"}'; }

echo "bench/run.sh: start-up, $runs alternating starts of each ..." >&2
# One start of each first, not counted: it brings the files into the page cache.
"$bin/start_probe" --rss-at 0 --dir "$work/start" -- "$bin/miravel" >/dev/null
"$bin/start_probe" --rss-at 0 --dir "$work/start" -- "$bin/bare_window" >/dev/null
: >"$work/starts"
for _ in $(seq "$runs"); do
    for program in miravel bare_window; do
        printf '%s %s\n' "$program" \
            "$("$bin/start_probe" --rss-at 1500 --dir "$work/start" -- "$bin/$program")" \
            >>"$work/starts"
    done
done
field() { awk -v p="$1" -v f="$2" '$1 == p {for (i = 2; i < NF; i++) if ($i == f) print $(i + 1)}' "$work/starts"; }
map_miravel=$(field miravel map_ms | median)
map_bare=$(field bare_window map_ms | median)
rss_miravel=$(field miravel rss_kb | median)
rss_bare=$(field bare_window rss_kb | median)
anon_miravel=$(field miravel anon_kb | median)
anon_bare=$(field bare_window anon_kb | median)

echo "bench/run.sh: idle processor time, $((idle_ms / 1000)) s each ..." >&2
idle_of() {
    "$bin/start_probe" --rss-at 1500 --cpu 2000 $((2000 + idle_ms)) --dir "$work/start" -- \
        "$bin/$1" | awk '{for (i = 1; i < NF; i++) if ($i == "cpu_pct") print $(i + 1)}'
}
idle_miravel=$(idle_of miravel)
idle_bare=$(idle_of bare_window)

echo "bench/run.sh: a session inside the program ..." >&2
(cd "$work/session" && exec "$bin/session_bench" $quick) >"$work/session.out" 2>"$work/session.err" || {
    echo "bench/run.sh: session_bench failed:" >&2
    cat "$work/session.err" >&2
    exit 1
}
s() { awk -v k="$1" -v n="$2" '$1 == k {print $n}' "$work/session.out"; }
after() { awk -v k="$1" '$1 == "rss_after" && $2 == k {print $3}' "$work/session.out"; }
after_anon() { awk -v k="$1" '$1 == "rss_after" && $2 == k {print $5}' "$work/session.out"; }

echo "bench/run.sh: pack access ..." >&2
library=$("$bin/library_bench")

mb() { awk -v kb="$1" 'BEGIN {printf "%.1f MB", kb / 1024}'; }
over() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%+.1f MB", (a - b) / 1024}'; }
frames=$(s frames 2)
frame_mean=$(s frames 4)

cat <<EOF
### Benchmarks, $(date -u +%Y-%m-%d)

Machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), $(nproc) cores shared
with other work; private Xvfb display, no window manager. Sound: $sound.
Build: $(basename "$(cd "$build" && pwd)") ($(grep -m1 '^CMAKE_BUILD_TYPE' "$build/CMakeCache.txt" 2>/dev/null | cut -d= -f2)).

| measure | Miravel | bare Qt window | Miravel against bare |
|---|---|---|---|
| start to window mapped (MapNotify), median of $runs alternating starts | $map_miravel ms | $map_bare ms | $(awk -v a="$map_miravel" -v b="$map_bare" 'BEGIN {printf "%.2f×", a / b}') |
| resident memory 1.5 s after the start, median (of it the process's own, RssAnon) | $(mb "$rss_miravel") ($(mb "$anon_miravel")) | $(mb "$rss_bare") ($(mb "$anon_bare")) | $(over "$rss_miravel" "$rss_bare") ($(over "$anon_miravel" "$anon_bare")) |
| resident memory after a session that opened every window (RssAnon) | $(mb "$(s rss_session_kb 2)") ($(mb "$(s rss_session_kb 4)")) | | $(over "$(s rss_session_kb 2)" "$rss_bare") ($(over "$(s rss_session_kb 4)" "$anon_bare")) |
| processor time idle, $((idle_ms / 1000)) s after the start (utime+stime) | $idle_miravel % | $idle_bare % | |
| processor time idle inside the session ($(s cpu_idle 4) s) | $(s cpu_idle 2) % | | window thread $(s cpu_idle 8) %, of it painting $(s cpu_idle 6) % |
| processor time, stroke animation loop ($frames frames, $(s cpu_animation 4) s) | $(s cpu_animation 2) % | | window thread $(s cpu_animation 8) %, of it painting $(s cpu_animation 6) % |
| processor time, recognition test, $(s cpu_recognition 6) questions with the time limit on ($(s cpu_recognition 4) s) | $(s cpu_recognition 2) % | | window thread $(s cpu_recognition 10) %, of it painting $(s cpu_recognition 8) % |
| processor time, drawing test in timer mode, $(s cpu_drawing 6) kana, nothing drawn ($(s cpu_drawing 4) s) | $(s cpu_drawing 2) % | | window thread $(s cpu_drawing 10) %, of it painting $(s cpu_drawing 8) % |
| interval between animation frames, $frames frames (849.7 ms asked) | mean $frame_mean ms ($(awk -v m="$frame_mean" 'BEGIN {printf "%+.2f", m - 849.7}') ms), sd $(s frames 6) ms, $(s frames 8) … $(s frames 10) ms | | |
| recognition test's timed waits, late against their time ($(s waits_recognition 2) waits) | mean $(s waits_recognition 4) ms, sd $(s waits_recognition 6) ms, most $(s waits_recognition 8) ms | | |
| drawing test's timed waits, late against their time ($(s waits_drawing 2) waits) | mean $(s waits_drawing 4) ms, sd $(s waits_drawing 6) ms, most $(s waits_drawing 8) ms | | |

Processor time is a percentage of one core over the phase's wall time: from
outside for the idle programs, from the process's CPU clock (all threads) in
the session (all threads); the window thread's share from its own CPU clock,
the rest being the sound output's and the X connection's threads. What is
made once at its first use is timed apart (window thread's processor time):
loading the audio module $(awk '$1 == "once" && $2 == "audio_module_ms" {print $3}' "$work/session.out") ms, reading the stroke models' files
$(awk '$1 == "once" && $2 == "stroke_models_ms" {print $3}' "$work/session.out") ms (each kana's models are made when it is first graded). Painting
is the window thread's time delivering the events that paint (UpdateRequest,
Paint, Expose). The recognition test's questions are
answered 0.7 s after they are asked, every fifth one wrongly; its tones and
the pronunciations play. Each animation's first frame is timed from the click
that starts it, the others from the frame before. Resident memory in the session after each step (RssAnon in brackets):
start $(mb "$(s rss_start_kb 2)") ($(mb "$(s rss_start_kb 4)")), animation $(mb "$(after animation)") ($(mb "$(after_anon animation)")),
kana table $(mb "$(after kana_table)") ($(mb "$(after_anon kana_table)")), yoo-on table $(mb "$(after yoo_on_table)") ($(mb "$(after_anon yoo_on_table)")),
about $(mb "$(after about)") ($(mb "$(after_anon about)")), help $(mb "$(after help)") ($(mb "$(after_anon help)")),
recognition test $(mb "$(after recognition)") ($(mb "$(after_anon recognition)")), drawing test $(mb "$(s rss_session_kb 2)") ($(mb "$(s rss_session_kb 4)")).

Pack access (library_bench, medians over every kana, files in the page cache):

$library
EOF
