#!/usr/bin/env bash
# Runs a learner's short session (session_bench --quick) under valgrind's
# memcheck in directories of its own: its settings, progress record and
# runtime directory go to a temporary directory, removed afterwards.
#   scripts/valgrind-session.sh VALGRIND SUPPRESSIONS SESSION_PROGRAM
# Exits non-zero on a definite leak or an invalid access (memcheck's errors).
set -euo pipefail
valgrind=$1
suppressions=$2
program=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
mkdir "$work/session"
cd "$work/session"
export XDG_RUNTIME_DIR=$work/runtime XDG_DATA_HOME=$work/data QT_QPA_PLATFORM=offscreen
exec "$valgrind" --tool=memcheck --leak-check=full --show-leak-kinds=definite \
    --errors-for-leak-kinds=definite --error-exitcode=3 --num-callers=30 \
    --suppressions="$suppressions" "$program" --quick
