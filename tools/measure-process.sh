#!/usr/bin/env bash
# How lean the game's process is: the shared libraries it links, the time the dynamic loader takes
# before main, and the peak resident memory of the boot and of every level, headless and in a window
# (under Xvfb with Mesa's software GL). Uses the release build (cmake --preset release first).
#   tools/measure-process.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
game="$build/app/farebolt"
[[ -x "$game" ]] || { echo "measure-process: no $game; build the release preset first" >&2; exit 2; }
levels=$(python3 -c "import json; print(sum(1 for s in json.load(open('content/build.json'))['scenes'] if s['name'].isdigit()))")
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

echo "linked shared libraries: $(ldd "$game" | grep -c '=>\|ld-linux')"
# The loader's own account of the time before main (in CPU cycles; the median of 11 starts), and
# the wall time of a whole start that does nothing (--help: loader, static set-up, exit).
python3 - "$game" <<'PY'
import re, statistics, subprocess, sys, time, os
game = sys.argv[1]
cycles, walls = [], []
for _ in range(11):
    env = dict(os.environ, LD_DEBUG="statistics")
    err = subprocess.run([game, "--help"], env=env, capture_output=True, text=True).stderr
    m = re.search(r"total startup time in dynamic loader: (\d+) cycles", err)
    if m: cycles.append(int(m.group(1)))
    start = time.perf_counter()
    subprocess.run([game, "--help"], capture_output=True)
    walls.append(time.perf_counter() - start)
mhz = 0.0
for line in open("/proc/cpuinfo"):
    if line.startswith("cpu MHz"):
        mhz = float(line.split(":")[1]); break
c = statistics.median(cycles) if cycles else 0
print(f"dynamic loader before main: {c:.0f} cycles" + (f" (~{c / mhz / 1000:.1f} ms at {mhz:.0f} MHz)" if mhz else ""))
print(f"a start that does nothing (--help), wall: {statistics.median(walls) * 1000:.1f} ms median of 11")
PY

peak() {  # the peak resident set of the command, in MB
  /usr/bin/time -f %M -o "$data/m" "$@" >/dev/null 2>&1 || true
  awk '{ printf "%.1f", $1 / 1024 }' "$data/m"
}

# The window runs on a display of its own, so that the peak measured is the game's, not the server's.
display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1080x1920x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$data"' EXIT
sleep 1

run_peak() {  # mode label args...
  local mode=$1 label=$2
  shift 2
  rm -rf "$data/d"
  if [[ $mode == window ]]; then
    printf '  %-10s %8s MB\n' "$label" "$(DISPLAY=$display LIBGL_ALWAYS_SOFTWARE=1 peak "$game" --data-dir "$data/d" "$@")"
  else
    printf '  %-10s %8s MB\n' "$label" "$(peak "$game" --headless --data-dir "$data/d" "$@")"
  fi
}

for mode in headless window; do
  echo "peak resident memory, $mode:"
  run_peak "$mode" boot --frames 600
  for ((n = 1; n <= levels; n++)); do run_peak "$mode" "level $n" --level "$n" --frames 600; done
done
