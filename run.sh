#!/usr/bin/env bash
# Installs what is missing, builds Miravel and runs it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup-debian.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target miravel
exec build/bin/miravel
