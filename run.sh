#!/usr/bin/env bash
# Installs what is missing, builds Miravel (the release preset, in build/) and runs it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup-debian.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/bin/miravel
