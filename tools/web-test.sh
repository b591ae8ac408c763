#!/usr/bin/env bash
# The browser build's check in one command: the WebAssembly dependencies (cached), the web preset's
# farebolt-node, a native build to compare with, then the browser poster's check under node and the
# recordings played in both.
#   tools/web-test.sh [NATIVE_PRESET]   (default release; the debug preset works too, slower)
# Not in ./test.sh yet: a clean run builds SDL2, Bullet and the game for WebAssembly first.
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-release}
jobs=${FAREBOLT_WEB_JOBS:-6}
tools/web-deps.sh >/dev/null
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs" --target farebolt-node farebolt-poster-check
cmake --preset "$native" >/dev/null
cmake --build --preset "$native" -j "$jobs" --target farebolt
node build/web/app/web/farebolt-poster-check.js
tools/web-replay-test.py --native "build/$native" --web build/web
