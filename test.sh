#!/usr/bin/env bash
# Installs what is missing, builds Miravel with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup-debian.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRAVEL_SANITIZE=ON >/dev/null
cmake --build build-test -j"$(nproc)"
source scripts/test-audio.sh
ctest --test-dir build-test --output-on-failure -j"$(nproc)" "$@"
