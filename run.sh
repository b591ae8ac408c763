#!/usr/bin/env bash
# Installs what is missing, builds the release preset's executables and starts the game with the
# arguments given. Without a display (no $DISPLAY or $WAYLAND_DISPLAY) the game runs headless.
# Every executable the README names is built, so `cmake --install build/release --prefix P` works
# right after this.
set -euo pipefail
cd "$(dirname "$0")"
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
