#!/usr/bin/env bash
# Runs each file-reader fuzzer for SECONDS (default 60) on top of its seed corpus in tests/fuzz/corpus.
# New interesting inputs collect in build/fuzz/corpus/<target>; a crash is kept as a file in
# tests/fuzz/crashes/<target>/, where ./test.sh replays it (commit it once the reader is fixed).
# Usage: ./fuzz.sh [SECONDS] [TARGET...]; FUZZ_JOBS=N runs N targets at once (default 1; the machine
# may be shared, so keep N small).
set -euo pipefail
cd "$(dirname "$0")"
seconds=${1:-60}
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=(save_file preferences content_file pointer_recording build_list gltf_model glb_model png_texture
           wav_sound video_file analytics_cursor events_log report save_digest device_id)
fi
tools/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${FUZZ_BUILD_JOBS:-6}" --target "${targets[@]/#/fuzz_}"
jobs=${FUZZ_JOBS:-1}
# One target: its run, then its line of figures (executions, new inputs) in its log's summary.
run_one() {
  local target=$1
  local work=build/fuzz/corpus/$target crashes=tests/fuzz/crashes/$target log=build/fuzz/$target.log
  mkdir -p "$work" "$crashes"
  local result=0
  build/fuzz/tests/fuzz/fuzz_"$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
      -rss_limit_mb=2048 -artifact_prefix="$crashes/" "$work" "tests/fuzz/corpus/$target" >"$log" 2>&1 || result=$?
  # One write of the whole summary, so targets running side by side do not mix their lines.
  local summary="== $target: ${seconds} s"$'\n'
  if ((result != 0)); then summary+="   crashed: input kept in $crashes (see $log)"$'\n'; fi
  summary+=$(grep -E '^stat::number_of_executed_units|^stat::new_units_added' "$log" | sed 's/^/   /' || true)
  printf '%s\n' "$summary"
  # A target's own crash folder stays only when it holds something.
  rmdir "$crashes" 2>/dev/null || true
  return $result
}
status=0
running=0
for target in "${targets[@]}"; do
  if ((jobs <= 1)); then
    run_one "$target" || status=1
    continue
  fi
  run_one "$target" &
  running=$((running + 1))
  if ((running >= jobs)); then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while ((running > 0)); do
  wait -n || status=1
  running=$((running - 1))
done
exit $status
