#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game.
# Without a display (no $DISPLAY or $WAYLAND_DISPLAY) the game runs headless.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target farebolt
args=("$@")
if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  args=(--headless "${args[@]}")
fi
exec build/release/app/farebolt "${args[@]}"
