#!/usr/bin/env bash
# The renderer's figures on every level, as a player sees them: the level bot plays each level
# headless and keeps its pointer; the game replays that recording in a window (under a private
# Xvfb with Mesa's software GL) with --render-stats, from the level's load to its outcome. One line
# per level: the draw calls per frame (median and maximum, from the GL backend, with the draw
# list's agreement), triangles and the draw-list build time.
#   tools/render-stats-levels.sh [BUILD_DIR] [LEVEL...]   (default build/release, every level)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
shift || true
levels=("$@")
if [[ ${#levels[@]} -eq 0 ]]; then
  count=$(python3 -c 'import json; print(sum(s["name"].isdigit() for s in json.load(open("content/build.json"))["scenes"]))')
  levels=($(seq 1 "$count"))
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for level in "${levels[@]}"; do
  "$build/app/farebolt-bot" --level "$level" --seed 24301 --record "$work/$level.txt" >/dev/null || true
  mkdir -p "$work/data-$level"
  line=$(xvfb-run -a -s "-screen 0 540x960x24" "$build/app/farebolt" --seed 24301 --level "$level" \
           --replay "$work/$level.txt" --data-dir "$work/data-$level" --render-stats 2>/dev/null |
         sed -n 's/^render stats: //p')
  echo "level $level: $line"
done
