#!/usr/bin/env bash
# Installs what is missing, checks the formatting (tools/check-format.sh: seconds), builds the debug
# preset (sanitizers on) and runs every test with ctest, then the browser build's checks
# (tools/web-test.sh against the debug build: the replays under node, the page in headless
# Chromium). clang-tidy runs in ./lint.sh (minutes). Arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
tools/check-format.sh
jobs=$(nproc)
cmake --preset debug
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs" "$@"
FAREBOLT_WEB_JOBS=$jobs tools/web-test.sh debug
