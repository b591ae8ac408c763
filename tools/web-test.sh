#!/usr/bin/env bash
# The browser build's checks in one command (./test.sh runs it after the native suite):
#   1. the WebAssembly dependencies and playwright-core, built or installed once into caches;
#   2. one web build (the web preset) for both farebolt-node and the page, farebolt-web;
#   3. the native preset's farebolt (already built when ./test.sh calls this with debug);
#   4. the browser poster's check under node (a stand-in XMLHttpRequest);
#   5. every replay recording played under node and natively: the same outcome, score and frames
#      (tools/web-replay-test.py);
#   6. the page in Debian's headless Chromium (tests/web/page-test.mjs).
#   tools/web-test.sh [NATIVE_PRESET]   (default release)
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-release}
jobs=${FAREBOLT_WEB_JOBS:-$(nproc)}
export FAREBOLT_WEB_JOBS=$jobs
# A failing step ends the run; say which one, after whatever the step printed itself.
trap 'echo "web-test: FAILED (exit $?) at: $BASH_COMMAND" >&2' ERR
tools/web-deps.sh >/dev/null
modules=$(tools/web-page-deps.sh)/node_modules
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs" --target farebolt-node farebolt-web farebolt-poster-check
cmake --preset "$native" >/dev/null
cmake --build --preset "$native" -j "$jobs" --target farebolt
node build/web/app/web/farebolt-poster-check.js
tools/web-replay-test.py --native "build/$native" --web build/web
NODE_PATH=$modules node tests/web/page-test.mjs build/web/app/web/page
