#!/usr/bin/env bash
# Installs what is missing, builds the debug preset (sanitizers on) and runs every test with ctest.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
jobs=$(nproc)
cmake --preset debug
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs" "$@"
