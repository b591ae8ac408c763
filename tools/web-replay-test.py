#!/usr/bin/env python3
"""Plays the replay recordings in the WebAssembly build under node and natively, and checks that
both end the same way: the same outcome, score and frame count. The world digests are printed but
not compared (float rotations may differ in their last bits between the two builds' maths).

  tools/web-replay-test.py [--native build/release] [--web build/web]

Exit status 0 when every recording agrees; the table shows each run and the wall-time ratio.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SUMMARY = re.compile(r"farebolt: (\d+) frames, ([0-9.]+) s game time, ([0-9.]+) s wall time")

# The test level's two recordings (app/CMakeLists.txt plays them), then every recording of the
# replay test at the build index tests/CMakeLists.txt gives it (read from there, so the two agree).
RECORDINGS = [
    ("TestLevelWin", "tests/gameplay/play/data/TestLevelWin.txt", ["--scene", "TestLevel"]),
    ("TestLevelLose", "tests/gameplay/play/data/TestLevelLose.txt", ["--scene", "TestLevel"]),
]


def replay_recordings():
    with open(os.path.join(ROOT, "tests", "CMakeLists.txt")) as f:
        text = f.read()
    table = text[text.index("foreach(replay "):]
    table = table[:table.index(")")]
    found = [(name, f"tests/reliability/replay/data/{name}.txt", ["--level", level])
             for name, level in re.findall(r'"(\w+);(\d+);', table)]
    if not found:
        raise RuntimeError("no replay recordings found in tests/CMakeLists.txt")
    return found


def play(command, level, recording, work):
    events = os.path.join(work, "events.jsonl")
    args = command + ["--headless", "--seed", "24301"] + level + [
        "--replay", os.path.join(ROOT, recording), "--events", events, "--hash",
        "--data-dir", os.path.join(work, "data")]
    start = time.monotonic()
    env = dict(os.environ, FAREBOLT_CONTENT_DIR=os.path.join(ROOT, "content"))
    run = subprocess.run(args, cwd=ROOT, capture_output=True, text=True, env=env)
    wall = time.monotonic() - start
    if run.returncode != 0:
        raise RuntimeError(f"{' '.join(args)} exited with {run.returncode}\n{run.stdout}\n{run.stderr}")
    summary = SUMMARY.search(run.stdout)
    digest = re.search(r"farebolt: hash (\S+)", run.stdout)
    with open(events) as f:
        end = json.loads(f.read().splitlines()[-1])["end"]
    return {
        "state": end.get("state"),
        "score": end.get("score"),
        "frames": int(summary.group(1)) if summary else None,
        "game": float(summary.group(2)) if summary else None,
        "wall": wall,  # the whole process: start-up (node compiling the wasm) included
        "loop": float(summary.group(3)) if summary else None,  # the frames alone
        "hash": digest.group(1) if digest else None,
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--native", default="build/release")
    parser.add_argument("--web", default="build/web")
    options = parser.parse_args()
    native = [os.path.join(ROOT, options.native, "app", "farebolt")]
    web = ["node", os.path.join(ROOT, options.web, "app", "web", "farebolt-node.js")]
    failures = 0
    print(f"{'recording':14} {'native':>20} {'web':>20}  frames web/native   process web/native   digests")
    for name, recording, level in RECORDINGS + replay_recordings():
        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
            n = play(native, level, recording, a)
            w = play(web, level, recording, b)
        same = all(n[k] == w[k] for k in ("state", "score", "frames"))
        failures += not same
        shown = lambda r: f"{r['state']} {r['score']} {r['frames']}f"
        loop = f"{w['loop'] / n['loop']:5.2f}x ({n['loop']:.2f}/{w['loop']:.2f} s)" if n["loop"] else "-"
        print(f"{name:14} {shown(n):>20} {shown(w):>20}  {loop:>19}  {w['wall'] / n['wall']:5.2f}x"
              f" ({n['wall']:.2f}/{w['wall']:.2f} s)  {'same' if n['hash'] == w['hash'] else 'differ'}"
              f"{'' if same else '   MISMATCH'}")
    print("all recordings agree" if not failures else f"{failures} recording(s) disagree")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
