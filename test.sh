#!/usr/bin/env bash
# Installs what is missing, builds Miravel with AddressSanitizer and
# UndefinedBehaviorSanitizer (the asan preset, in build-test/) and runs the
# whole test suite: every unit and window test, the fuzz seeds replayed and
# a 20 s burst per fuzz target, and a learner's session under LeakSanitizer.
#   ./test.sh [--deep] [ctest arguments]
# --deep then adds the 60 s fuzzing (the fuzz preset, build-fuzz/) and the
# session under valgrind (the valgrind preset, build-valgrind/).
set -euo pipefail
cd "$(dirname "$0")"
deep=''
setup=(--test)
if [ "${1:-}" = --deep ]; then
    deep=1
    setup=(--deep)
    shift
fi
scripts/setup-debian.sh "${setup[@]}"
cmake --preset asan >/dev/null
cmake --build --preset asan
source scripts/test-audio.sh
ctest --preset asan -j"$(nproc)" "$@"
if [ -n "$deep" ]; then
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz
    ctest --preset fuzz -j"$(nproc)"
    cmake --preset valgrind >/dev/null
    cmake --build --preset valgrind
    ctest --preset valgrind
fi
