#!/usr/bin/env bash
# Runs a learner's short session (session_bench --quick) in directories of
# its own: its settings, progress record and runtime directory go to a
# temporary directory, removed afterwards.
#   scripts/session-check.sh SESSION_PROGRAM [VALGRIND]
# With VALGRIND, under valgrind's memcheck: exits non-zero on a definite leak
# or an invalid access. Without it the program is a sanitized build and
# LeakSanitizer and AddressSanitizer do the same.
set -euo pipefail
program=$(realpath "$1")
valgrind=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
mkdir "$work/session"
cd "$work/session"
# The sound server of the tests is found through the runtime directory, which is replaced.
if [ -z "${PULSE_SERVER:-}" ] && [ -S "${XDG_RUNTIME_DIR:-/nonexistent}/pulse/native" ]; then
    export PULSE_SERVER=unix:$XDG_RUNTIME_DIR/pulse/native
fi
if [ -z "${PULSE_SINK:-}" ] && pactl list short sinks 2>/dev/null | grep -q miravel_test; then
    export PULSE_SINK=miravel_test
fi
export XDG_RUNTIME_DIR=$work/runtime XDG_DATA_HOME=$work/data QT_QPA_PLATFORM=offscreen
if [ -z "$valgrind" ]; then
    exec "$program" --quick
fi
exec "$valgrind" --tool=memcheck --leak-check=full --show-leak-kinds=definite \
    --errors-for-leak-kinds=definite --error-exitcode=3 --num-callers=30 \
    "$program" --quick
