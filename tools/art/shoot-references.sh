#!/usr/bin/env bash
# Takes the reference screenshots of docs/look.md into docs/look/ at 540 x 960: every station level and
# bonus run two fifths into the level bot's winning run (replayed in a window), level 1's pre-game
# view 300 frames after it loads;
# from a copy of the content (the shipped content is left as it is) a
# line-up of the player and a crowd of commuters, and the boarding on level 1 with its hazards taken
# out and the finger held from the start. Each run has a fresh data folder. Needs a release build
# (farebolt and farebolt-bot) and xvfb-run; with ffmpeg the pictures are stored with a palette of
# 256 colours, a quarter of the size.   tools/art/shoot-references.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}  # Mesa's software GL: a thread per core otherwise
cd "$(dirname "$0")/../.."
build=${1:-build/release}
out=docs/look
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shot() {  # file, window size, then the game's options
  local file=$1 size=$2
  shift 2
  rm -rf "$work/data"
  xvfb-run -a -s "-screen 0 1200x1200x24" "$build/app/farebolt" --window "$size" --screenshot "$work/shot.png" \
    --data-dir "$work/data" "$@" </dev/null >/dev/null 2>&1
  if command -v ffmpeg >/dev/null; then
    ffmpeg -y -loglevel error -nostdin -i "$work/shot.png" \
      -vf "split[a][b];[a]palettegen=stats_mode=single[p];[b][p]paletteuse=dither=none" "$out/$file"
  else
    cp "$work/shot.png" "$out/$file"
  fi
  echo "$out/$file"
}
# the station levels and the bonus runs by their number, each at its place in the play order
python3 -c "
import json, re
for index, s in enumerate(json.load(open('content/build.json'))['scenes']):
    m = re.fullmatch(r'scenes/(Level|Bonus)(\d+)\.json', s['file'] if isinstance(s, dict) else s)
    if m:
        print(m.group(1).lower() + m.group(2), index)" >"$work/levels.txt"
while read -r name index; do
  "$build/app/farebolt-bot" --level "$index" --record "$work/$name.txt" </dev/null >/dev/null
  frames=$(($(wc -l <"$work/$name.txt") * 2 / 5))
  shot "$name.png" 540x960 --content-dir content --level "$index" --replay "$work/$name.txt" --frames "$frames"
done <"$work/levels.txt"
shot pregame.png 540x960 --content-dir content --level 1 --frames 300
cp -r content "$work/content"
python3 tools/art/lineup.py "$work/content"
shot lineup.png 540x960 --content-dir "$work/content" --scene Lineup --frames 120
shot kit.png 540x960 --content-dir "$work/content" --scene Kit --frames 120
python3 - "$work" <<'PY'
import json, sys
work = sys.argv[1]
scene = work + "/content/scenes/Level1.json"
level = json.load(open(scene))
hazards = ("Gate ", "Crossing", "Queue", "Punched", "Close Call", "Knocked", "Glove ")
level["objects"] = [o for o in level["objects"] if not o["name"].startswith(hazards)]
json.dump(level, open(scene, "w"))
frames = ["0 0 0"] * 10 + ["1 540 960"] * 20000
open(work + "/hold.txt", "w").write("\n".join(["farebolt-pointer 1", "screen 1080 1920 420"] + frames) + "\n")
PY
shot boarding.png 540x960 --content-dir "$work/content" --level 1 --seconds 30.5 --replay "$work/hold.txt"
