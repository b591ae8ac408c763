#!/usr/bin/env bash
# Runs each file-reader fuzzer for SECONDS (default 60) on top of its seed corpus in tests/fuzz/corpus.
# New interesting inputs collect in build/fuzz/corpus/<target>; a crash is kept as a file in
# tests/fuzz/crashes/<target>/, where ./test.sh replays it (commit it once the reader is fixed).
# Usage: ./fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")"
seconds=${1:-60}
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=(save_file preferences content_file pointer_recording build_list)
fi
tools/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"
status=0
for target in "${targets[@]}"; do
  work=build/fuzz/corpus/$target
  crashes=tests/fuzz/crashes/$target
  mkdir -p "$work" "$crashes"
  log=build/fuzz/$target.log
  echo "== $target: ${seconds} s"
  if ! build/fuzz/tests/fuzz/fuzz_"$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
      -rss_limit_mb=4096 -artifact_prefix="$crashes/" "$work" "tests/fuzz/corpus/$target" >"$log" 2>&1; then
    echo "   crashed: input kept in $crashes (see $log)"
    status=1
  fi
  grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$log" | sed 's/^/   /' || true
done
exit $status
