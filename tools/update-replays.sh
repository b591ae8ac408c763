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
record() {  # name level policy
  local name=$1 level=$2 policy=$3
  "$build/app/farebolt-bot" --level "$level" --seed 24301 --policy "$policy" --record "$data/$name.txt" >/dev/null || true
  local work
  work=$(mktemp -d)
  "$build/app/farebolt" --headless --seed 24301 --level "$level" --replay "$data/$name.txt" --hash \
    --data-dir "$work" 2>/dev/null | sed -n 's/^farebolt: hash //p' >"$data/$name.hash"
  rm -rf "$work"
  echo "$name: level $level, digest $(cat "$data/$name.hash")"
}
record Win 2 careful
record Fail 2 naive
record PowerUp 10 careful  # Level8: close calls and the board ride
record FastX5 1 fastest    # the prompt run that catches the first compartment
record Bonus1 4 careful
record Bonus2 9 careful
record Bonus3 13 careful
record Bonus4 17 careful
