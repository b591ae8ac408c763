#!/usr/bin/env python3
"""Writes the browser page's copy of the content folder: the same files, except the music loops
(sounds/music/*.wav), which go as AAC in MP4 (.m4a, a tenth of the size) for the page to decode
back into the same WAV files before the game starts (app/web/page/index.html). page-sounds.json
lists them: {"sounds/music/x.wav": {"encoded": "sounds/music/x.m4a", "frames": N, "rate": R,
"channels": C}}, so the decoded copy has exactly the original's length.

  tools/web-content.py CONTENT_DIR OUT_DIR

OUT_DIR is made anew; ffmpeg does the encoding.
"""
import json
import os
import shutil
import subprocess
import sys
import wave

BITRATE = "64k"  # mono loops at 22 kHz: no audible loss at this rate


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    content, out = sys.argv[1], sys.argv[2]
    staging = out + ".new"
    shutil.rmtree(staging, ignore_errors=True)
    shutil.copytree(content, staging, symlinks=False)
    music = os.path.join(staging, "sounds", "music")
    sounds = {}
    for name in sorted(os.listdir(music)) if os.path.isdir(music) else []:
        if not name.endswith(".wav"):
            continue
        source = os.path.join(music, name)
        with wave.open(source) as w:
            frames, rate, channels = w.getnframes(), w.getframerate(), w.getnchannels()
        encoded = name[:-4] + ".m4a"
        subprocess.run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-i", source, "-c:a", "aac",
                        "-b:a", BITRATE, "-map_metadata", "-1", "-fflags", "+bitexact",
                        os.path.join(music, encoded)], check=True)
        os.remove(source)
        sounds[f"sounds/music/{name}"] = {"encoded": f"sounds/music/{encoded}", "frames": frames,
                                          "rate": rate, "channels": channels}
    with open(os.path.join(staging, "page-sounds.json"), "w") as f:
        json.dump(sounds, f, indent=1, sort_keys=True)
    shutil.rmtree(out, ignore_errors=True)
    os.rename(staging, out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
