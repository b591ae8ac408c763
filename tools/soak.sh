#!/usr/bin/env bash
# The soak: the level bot plays LEVELS levels in a row (cycling through the game's levels) in the
# sanitizer build, then reports what AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer
# found (goal: nothing) and the resident memory every 50 levels (goal: flat within 5 % from the
# 50th level on, once caches and pools are warm). Not part of ./test.sh: it takes a while.
#   tools/soak.sh [LEVELS]   (default 500)
set -euo pipefail
cd "$(dirname "$0")/.."
levels=${1:-500}
tools/install-deps.sh
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$(nproc)" --target farebolt-bot
log=build/debug/soak.log
echo "soak: $levels levels; log in $log"
status=0
ASAN_OPTIONS=detect_leaks=1:halt_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
  build/debug/app/farebolt-bot --soak "$levels" >"$log" 2>&1 || status=$?
grep '^soak:' "$log" || true
findings=$(grep -cE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$log" || true)
echo "sanitizer findings: $findings"
# Resident memory from the 50th level on, as kB: the spread against the first of them.
mapfile -t rss < <(sed -n 's/.*resident \([0-9]*\) kB.*/\1/p' "$log")
if ((${#rss[@]} >= 2)); then
  awk -v first="${rss[0]}" 'BEGIN { max = first; min = first }
       { if ($1 > max) max = $1; if ($1 < min) min = $1 }
       END { printf "resident memory: %d kB at level 50, %d to %d kB after (%+.1f%%)\n",
             first, min, max, 100 * (max - first) / first }' <<<"$(printf '%s\n' "${rss[@]:1}")"
fi
if [[ $findings != 0 || $status != 0 ]]; then
  echo "soak: not clean (exit status $status); see $log"
  exit 1
fi
echo "soak: clean"
