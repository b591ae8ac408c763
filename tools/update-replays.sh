#!/usr/bin/env bash
# Records the replay test's pointer recordings again with the level bot and writes the digests the
# test expects (tests/reliability/replay/data). Run after a change that moves anything in the levels
# they play, from a debug build (the test's), and say in the commit message why they changed.
#   tools/update-replays.sh [BUILD_DIR]   (default build/debug)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/debug}
data=tests/reliability/replay/data
mkdir -p "$data"
record() {  # name level policy-flag
  local name=$1 level=$2 flag=$3
  "$build/app/farebolt-bot" --level "$level" --seed 24301 $flag --record "$data/$name.txt" >/dev/null || true
  local work
  work=$(mktemp -d)
  "$build/app/farebolt" --headless --seed 24301 --level "$level" --replay "$data/$name.txt" --hash \
    --data-dir "$work" 2>/dev/null | sed -n 's/^farebolt: hash //p' >"$data/$name.hash"
  rm -rf "$work"
  echo "$name: level $level, digest $(cat "$data/$name.hash")"
}
record Win 2 ""
record Fail 2 --naive
record PowerUp 7 ""
