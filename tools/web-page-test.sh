#!/usr/bin/env bash
# The browser page's tests in one command: the WebAssembly dependencies and playwright-core
# (both cached), the web preset's farebolt-web, then tests/web/page-test.mjs in Debian's headless
# Chromium. Arguments go to page-test.mjs (--only NAME, --shots DIR).
#   tools/web-page-test.sh [--only NAME] [--shots DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${FAREBOLT_WEB_JOBS:-$(nproc)}
tools/web-deps.sh >/dev/null
modules=$(tools/web-page-deps.sh)/node_modules
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs" --target farebolt-web
NODE_PATH=$modules exec node tests/web/page-test.mjs build/web/app/web/page "$@"
