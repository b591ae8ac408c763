#!/usr/bin/env bash
# Installs what is missing, builds the release preset's executables and starts the game with the
# arguments given. Without a display (no $DISPLAY or $WAYLAND_DISPLAY) the game runs headless.
# Every executable the README names is built, so `cmake --install build/release --prefix P` works
# right after this.
#   ./run.sh --web [--host] [--port N]: builds the browser page (the web preset) instead and serves
#   it until interrupted; stdout gets one line, `serving http://127.0.0.1:PORT/`, once it can be
#   opened (the build's output goes to stderr). --host offers it to a phone on the same network.
set -euo pipefail
cd "$(dirname "$0")"
if [[ "${1:-}" == "--web" ]]; then
  shift
  {
    tools/install-deps.sh
    tools/web-deps.sh >/dev/null
    cmake --preset web
    cmake --build --preset web -j "${FAREBOLT_WEB_JOBS:-$(nproc)}" --target farebolt-web
  } >&2
  exec tools/web-serve.py build/web/app/web/page "$@"
fi
tools/install-deps.sh
cmake --preset release
executables=(farebolt farebolt-data farebolt-path farebolt-lint farebolt-analytics farebolt-bot)
cmake --build --preset release -j "$(nproc)" --target "${executables[@]}"
echo "run.sh: the executables are in build/release/app: ${executables[*]}"
args=("$@")
if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  args=(--headless "${args[@]}")
fi
exec build/release/app/farebolt "${args[@]}"
