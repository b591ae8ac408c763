#!/usr/bin/env bash
# Builds the release preset and runs every benchmark. Extra arguments go to each benchmark binary
# (for example --benchmark_filter=Routine).
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
for bin in build/release/bench/bench_*; do
  [[ -x "$bin" ]] || continue
  echo "== $(basename "$bin")"
  "$bin" "$@"
done
