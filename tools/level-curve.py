#!/usr/bin/env python3
"""The difficulty curve the level bot measures, as a table (Markdown) and a plot (SVG).

It reads the lines of `farebolt-bot --all --json --details` (one JSON object per level and policy,
with the waits) and the train's timetable of each station level from its scene, and writes:
  docs/level-curve.md   per level: the fastest safe time and multiplier, the careful time, waits
                        and multiplier, the hesitant time and multiplier, the naive outcome and
                        when it failed, and when the train's compartments leave; the bonus runs below
  docs/level-curve.svg  the same times per station level against the compartments' departures, and
                        the multipliers boarded

    build/debug/app/farebolt-bot --all --json --details > docs/level-curve.jsonl
    python3 tools/level-curve.py docs/level-curve.jsonl
or, to run the bot itself:  python3 tools/level-curve.py --bot build/debug/app/farebolt-bot
"""
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")
DOCS = os.path.join(HERE, "..", "docs")
POLICIES = ("fastest", "careful", "hesitant", "naive")
COLORS = {"fastest": "#1f9e4a", "careful": "#2a6fdb", "hesitant": "#d98a1a", "naive": "#c0392b"}
BARS = {5: "#1f9e4a", 4: "#2a6fdb", 3: "#7a4fd0", 2: "#d98a1a"}


def read_runs(lines):
    runs = {}
    for line in lines:
        line = line.strip()
        if line.startswith("{"):
            r = json.loads(line)
            runs.setdefault(r["level"], {})[r["policy"]] = r
    return runs


def departures(scene):
    """(multiplier, when its doors have closed) of each compartment down to the first x1 (the last
    moment to reach the platform for it): x1 compartments keep coming after that."""
    with open(os.path.join(CONTENT, "scenes", scene + ".json")) as f:
        objects = json.load(f)["objects"]
    for o in objects:
        for c in o.get("components", []):
            if c["type"] == "CompartmentSpawner":
                cycle = c.get("waitTime", 5.0) + c.get("moveTime", 1.0) + 0.5
                m, made = c.get("startMultiplier", 5.0), []
                while True:
                    made.append((m, cycle * (len(made) + 1)))
                    if m <= 1:
                        return made
                    m = max(1.0, m - c.get("decreaseBy", 1.0))
    return []


def train(scene):
    return ", ".join("x%g %.1f s" % (m, t) for m, t in departures(scene)[:-1])


def cell(run, waits=False):
    if not run:
        return "-"
    if run["outcome"] != "Complete":
        return "%s at %.1f s" % (run["outcome"].lower(), run["time"])
    text = "%.1f s x%g" % (run["time"], run["multiplier"])
    return text + (", %d waits" % run["waits"] if waits and "waits" in run else "")


def table(runs):
    rows = ["| level | scene | fastest safe | careful | hesitant | naive | the train leaves |",
            "|---|---|---|---|---|---|---|"]
    bonus = ["| level | scene | steered | naive |", "|---|---|---|---|"]
    for level in sorted(runs):
        by = runs[level]
        first = next(iter(by.values()))
        if first["kind"] == "bonus":
            steered = by.get("careful") or by.get("fastest")
            bonus.append("| %d | %s | %s, score %d | %s |" % (
                level, first["scene"], cell(steered), steered["score"] if steered else 0, cell(by.get("naive"))))
            continue
        rows.append("| %d | %s | %s | %s | %s | %s | %s |" % (
            level, first["scene"], cell(by.get("fastest")), cell(by.get("careful"), waits=True),
            cell(by.get("hesitant")), cell(by.get("naive")), train(first["scene"])))
    return rows, bonus


def svg(runs):
    stations = [(level, runs[level]) for level in sorted(runs) if next(iter(runs[level].values()))["kind"] == "station"]
    w, h, left, top, plot_h, gap, mult_h = 900, 640, 60, 40, 340, 60, 140
    n = max(len(stations), 1)
    xs = lambda i: left + (w - left - 30) * (i + 0.5) / n
    # The axis fits every run.
    tmax = 10 * (int(max([r["time"] for _, by in stations for r in by.values()] + [10]) / 10) + 1)
    ty = lambda t: top + plot_h * (1 - min(t, tmax) / tmax)
    my = lambda m: top + plot_h + gap + mult_h * (1 - m / 5.0)
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" font-family="sans-serif" font-size="12">' % (w, h),
           '<rect width="100%" height="100%" fill="white"/>',
           '<text x="%d" y="20" font-size="15">Station levels: seconds to reach the train, and the multiplier boarded</text>' % left]
    for t in range(0, tmax + 1, 10):
        out.append('<line x1="%d" x2="%d" y1="%.1f" y2="%.1f" stroke="#ddd"/><text x="%d" y="%.1f" text-anchor="end">%d s</text>'
                   % (left, w - 30, ty(t), ty(t), left - 6, ty(t) + 4, t))
    for m in range(1, 6):
        out.append('<line x1="%d" x2="%d" y1="%.1f" y2="%.1f" stroke="#eee"/><text x="%d" y="%.1f" text-anchor="end">x%d</text>'
                   % (left, w - 30, my(m), my(m), left - 6, my(m) + 4, m))
    for i, (level, by) in enumerate(stations):
        scene = by[next(iter(by))]["scene"]
        out.append('<text x="%.1f" y="%d" text-anchor="middle">%s</text>' % (xs(i), h - 8, scene.replace("Level", "L")))
        for m, t in departures(scene)[:-1]:
            if t > tmax:
                break
            out.append('<line x1="%.1f" x2="%.1f" y1="%.1f" y2="%.1f" stroke="%s" stroke-width="3" opacity="0.35"/>'
                       % (xs(i) - 16, xs(i) + 16, ty(t), ty(t), BARS.get(m, "#888")))
            out.append('<text x="%.1f" y="%.1f" font-size="9" fill="#666">x%g</text>' % (xs(i) + 18, ty(t) + 3, m))
    for policy in POLICIES:
        points, marks = [], []
        for i, (level, by) in enumerate(stations):
            r = by.get(policy)
            if not r:
                continue
            points.append("%.1f,%.1f" % (xs(i), ty(r["time"])))
            shape = "circle" if r["outcome"] == "Complete" else "cross"
            if shape == "circle":
                marks.append('<circle cx="%.1f" cy="%.1f" r="4" fill="%s"/>' % (xs(i), ty(r["time"]), COLORS[policy]))
                marks.append('<circle cx="%.1f" cy="%.1f" r="4" fill="%s"/>' % (
                    xs(i) + (POLICIES.index(policy) - 1.5) * 7, my(r["multiplier"]), COLORS[policy]))
            else:
                x, y = xs(i), ty(r["time"])
                marks.append('<path d="M%.1f %.1fl8 8m0 -8l-8 8" stroke="%s" stroke-width="2"/>' % (x - 4, y - 4, COLORS[policy]))
        if points:
            dash = ' stroke-dasharray="4 3"' if policy == "naive" else ""
            out.append('<polyline fill="none" stroke="%s" stroke-width="2"%s points="%s"/>' % (COLORS[policy], dash, " ".join(points)))
        out += marks
    for k, policy in enumerate(POLICIES):
        x = left + 10 + k * 150
        label = policy + (" (x: failed)" if policy == "naive" else "")
        out.append('<rect x="%d" y="%d" width="12" height="12" fill="%s"/><text x="%d" y="%d">%s</text>'
                   % (x, top + plot_h + 14, COLORS[policy], x + 16, top + plot_h + 25, label))
    out.append('<text x="%d" y="%d">bars: when each compartment leaves</text>' % (left + 620, top + plot_h + 25))
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main():
    args = sys.argv[1:]
    if len(args) == 2 and args[0] == "--bot":
        lines = subprocess.run([args[1], "--all", "--json", "--details"], check=False, capture_output=True,
                               text=True).stdout.splitlines()
    elif len(args) == 1:
        with open(args[0]) as f:
            lines = f.readlines()
    else:
        sys.exit(__doc__)
    runs = read_runs(lines)
    if not runs:
        sys.exit("level-curve: no runs in the input")
    rows, bonus = table(runs)
    with open(os.path.join(DOCS, "level-curve.md"), "w") as f:
        f.write("# The levels as the bot plays them\n\n")
        f.write("Made by `tools/level-curve.py` from `farebolt-bot --all --json --details`; the plot is "
                "[level-curve.svg](level-curve.svg). A station level's multiplier is the compartment "
                "boarded; a bonus run's is the product of the step gates run through.\n\n")
        f.write("\n".join(rows) + "\n\n## Bonus runs\n\n" + "\n".join(bonus) + "\n")
    with open(os.path.join(DOCS, "level-curve.svg"), "w") as f:
        f.write(svg(runs))
    print("level-curve: wrote docs/level-curve.md and docs/level-curve.svg (%d levels)" % len(runs))


if __name__ == "__main__":
    main()
