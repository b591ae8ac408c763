#!/usr/bin/env python3
"""Builds the game's level scenes (content/scenes/Level<N>.json) from one list of level plans.

Every level is the same station kit laid out differently: the shared pieces (the level's installers,
the light, the cameras, the commuter we play, the HUD, the train) come from the kit scene
content/scenes/TestLevel.json, so a fix there reaches every level the next time this runs. A plan
names the track (halls and walkways) and what stands on it (gates, crossing commuters, gate queues,
gloves with commuters to punch, close-call commuters with commuters to knock over on the board
ride), and each level gets its own fog and sky.

Run it after changing a plan or the kit, then check the result with farebolt-lint and farebolt-bot:
    python3 tools/make-levels.py && build/debug/app/farebolt-lint && build/debug/app/farebolt-bot --all
It also writes content/build.json (the boot scene, the levels, the kit scene as "TestLevel", the UI
scene) and the level settings in content/settings/GeneralSettings.json.
"""
import copy
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "art"))
import dressing  # noqa: E402  the station around the track and each level's palette (tools/art)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
KIT = "scenes/TestLevel.json"

BLOCK = 12.0  # length of a hall or walkway block
START = 12.0  # length of the start block
KIT_END_Z = 60.0  # where the kit's end block starts

# ---------------------------------------------------------------- the plans
# Track letters: h hall, u walkway up (carries you on), d walkway down (pushes you back when you stop).
# Hazards stand on a block (its index in the track, 0 = the first block after the start) at an offset
# along it: ("gate", block, {swapDelay}), ("cross", block, {spawnDelayRange, moveSpeedRange}),
# ("queue", block, {gateTimer}), ("gloves", block, count), ("punch", block, offset),
# ("closecalls", block), ("knock", block, offset).
PLANS = [
    # 1: hold to walk, let go to stop: one slow gate.
    dict(track="hhhhhhhhhhh", hazards=[("gate", 5, dict(swapDelay=3.0))]),
    # 2: a walkway that carries you, and two gates.
    dict(track="hhuhhhhhhh", hazards=[("gate", 1, dict(swapDelay=3.0)), ("gate", 6, dict(swapDelay=2.8))]),
    # 3: a walkway down: stopping on it pushes you back.
    dict(track="hhdhhuhhhh", hazards=[("gate", 1, dict(swapDelay=2.8)), ("gate", 4, dict(swapDelay=2.6)),
                                      ("gate", 7, dict(swapDelay=3.0))]),
    # 4: commuters crossing the hall.
    dict(track="hhhhhhhhhh", hazards=[("cross", 1, dict(spawnDelayRange=[3.0, 4.0], moveSpeedRange=[2, 2.5])),
                                      ("gate", 4, dict(swapDelay=2.8)),
                                      ("cross", 6, dict(spawnDelayRange=[2.5, 3.5], moveSpeedRange=[2, 3])),
                                      ("gate", 8, dict(swapDelay=2.6))]),
    # 5: a queue at a side gate empties across the way when you come near.
    dict(track="hhhhuhhhhhh", hazards=[("queue", 2, dict(gateTimer=3)), ("gate", 5, dict(swapDelay=2.6)),
                                       ("cross", 7, dict(spawnDelayRange=[2.5, 3.5], moveSpeedRange=[2, 3])),
                                       ("gate", 9, dict(swapDelay=2.6))]),
    # 6: gloves: pick them up, and commuters standing in the way are punched aside.
    dict(track="hhhhhhhhhhh", hazards=[("gloves", 0, 3), ("punch", 1, 8), ("gate", 3, dict(swapDelay=2.6)),
                                       ("gloves", 5, 2), ("punch", 6, 6), ("punch", 7, 6),
                                       ("gate", 9, dict(swapDelay=2.5))]),
    # 7: close calls: pass three commuters closely, ride the board and knock the next ones over.
    dict(track="hhhhhhhhhhh", hazards=[("closecalls", 1), ("knock", 3, 2), ("knock", 3, 9),
                                       ("cross", 5, dict(spawnDelayRange=[2.5, 3.2], moveSpeedRange=[2.5, 3])),
                                       ("gate", 6, dict(swapDelay=2.6)), ("closecalls", 8),
                                       ("gate", 10, dict(swapDelay=2.4))]),
    # 8: walkways both ways with gates and crossings.
    dict(track="hhuhhdhhhh", hazards=[("gate", 1, dict(swapDelay=2.5)), ("cross", 3, dict(spawnDelayRange=[2.5, 3.5],
                                      moveSpeedRange=[2, 3])), ("gate", 6, dict(swapDelay=2.4)),
                                      ("gloves", 7, 2), ("punch", 8, 6)]),
    # 9: two queues, a crossing and gates.
    dict(track="hhhhhhhhhhh", hazards=[("queue", 1, dict(gateTimer=2.5)), ("cross", 3, dict(spawnDelayRange=[2.2, 3.0],
                                       moveSpeedRange=[2.5, 3])), ("gate", 5, dict(swapDelay=2.4)),
                                       ("cross", 6, dict(spawnDelayRange=[2.2, 3.0], moveSpeedRange=[2.5, 3.2])),
                                       ("queue", 7, dict(gateTimer=2.5)), ("gate", 9, dict(swapDelay=2.4)),
                                       ("gate", 10, dict(swapDelay=2.2))]),
    # 10: gates in quick succession.
    dict(track="hhhhhhhhhh", hazards=[("gate", 1, dict(swapDelay=2.2)), ("gate", 3, dict(swapDelay=2.0)),
                                      ("gate", 5, dict(swapDelay=2.4)), ("gate", 7, dict(swapDelay=2.0)),
                                      ("gate", 9, dict(swapDelay=2.2))]),
    # 11: close calls between crossings and gates.
    dict(track="hhhhhuhhhhh", hazards=[("cross", 1, dict(spawnDelayRange=[2.5, 3.2], moveSpeedRange=[2.5, 3])),
                                       ("gate", 2, dict(swapDelay=2.4)),
                                       ("closecalls", 3), ("knock", 4, 4), ("knock", 4, 10),
                                       ("gate", 7, dict(swapDelay=2.3)), ("cross", 9, dict(spawnDelayRange=[2.2, 3.0],
                                       moveSpeedRange=[2.5, 3.2])), ("gate", 10, dict(swapDelay=2.2))]),
    # 12: the long commute: a bit of everything.
    dict(track="hhuhhhdhhhhhh", hazards=[("gloves", 0, 2), ("punch", 1, 6), ("gate", 3, dict(swapDelay=2.3)),
                                         ("queue", 4, dict(gateTimer=2.5)), ("cross", 6, dict(spawnDelayRange=[2.2, 3.0],
                                         moveSpeedRange=[2.5, 3])), ("gate", 8, dict(swapDelay=2.2)),
                                         ("closecalls", 9), ("knock", 11, 4)]),
    # 13: rush hour crossings.
    dict(track="hhhhhhhhhhh", hazards=[("cross", 1, dict(spawnDelayRange=[2.0, 2.6], moveSpeedRange=[2.8, 3.4])),
                                       ("cross", 3, dict(spawnDelayRange=[2.0, 2.6], moveSpeedRange=[2.8, 3.4])),
                                       ("gate", 5, dict(swapDelay=2.1)),
                                       ("cross", 7, dict(spawnDelayRange=[1.8, 2.4], moveSpeedRange=[3, 3.6])),
                                       ("gate", 9, dict(swapDelay=2.0))]),
    # 14: walkways down between fast gates, gloves to clear the way.
    dict(track="hhdhhdhhdhhh", hazards=[("gate", 1, dict(swapDelay=2.1)), ("gloves", 3, 3), ("punch", 4, 6),
                                        ("gate", 6, dict(swapDelay=2.0)), ("punch", 7, 6), ("punch", 7, 10),
                                        ("gate", 10, dict(swapDelay=2.0)), ("gate", 11, dict(swapDelay=2.2))]),
    # 15: the last train: everything, quicker.
    dict(track="hhuhhhdhhhhhhh", hazards=[("gate", 1, dict(swapDelay=2.0)), ("cross", 3, dict(spawnDelayRange=[2.0, 2.6],
                                          moveSpeedRange=[3, 3.5])), ("gloves", 4, 2), ("punch", 5, 6),
                                          ("queue", 7, dict(gateTimer=2.2)), ("gate", 8, dict(swapDelay=2.0)),
                                          ("gate", 9, dict(swapDelay=2.0)), ("closecalls", 10), ("knock", 12, 3),
                                          ("knock", 12, 9), ("gate", 13, dict(swapDelay=2.1))]),
]

# Fog, sky, tints and light per level: the palettes in tools/art/dressing.py (by level number).
LOOKS = [dressing.palette(n) for n in range(1, len(PLANS) + 1)]

TRACK_TEMPLATES = {"h": "templates/track/Hall", "u": "templates/track/Walkway", "d": "templates/track/WalkwayDown"}


# ---------------------------------------------------------------- helpers
def load(path):
    with open(os.path.join(ROOT, path)) as f:
        return json.load(f)


def save(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def position(obj):
    return obj.setdefault("transform", {}).setdefault("position", [0, 0, 0])


def shift(obj, dz):
    p = position(obj)
    p[2] = round(p[2] + dz, 3)


def ids_in(obj, found):
    if "id" in obj:
        found.add(obj["id"])
    for c in obj.get("components", []):
        if "id" in c:
            found.add(c["id"])
    for child in obj.get("children", []):
        ids_in(child, found)
    return found


def rename(value, names):
    if isinstance(value, str):
        return names.get(value, value)
    if isinstance(value, list):
        return [rename(v, names) for v in value]
    if isinstance(value, dict):
        return {k: (v if k in ("type", "name", "tag") else rename(v, names)) for k, v in value.items()}
    return value


def clone(obj, suffix, name=None):
    """A copy whose ids (and the references to them inside it) carry `suffix`."""
    names = {i: i + suffix for i in ids_in(obj, set())}
    made = rename(copy.deepcopy(obj), names)
    if name:
        made["name"] = name
    return made


def component(obj, kind):
    return next(c for c in obj["components"] if c["type"] == kind)


# ---------------------------------------------------------------- building one level
class Level:
    def __init__(self, kit, number, plan, look):
        self.kit = {o["name"]: o for o in kit["objects"]}
        self.number = number
        self.plan = plan
        self.look = look
        self.objects = []
        self.count = 0

    def block_z(self, index):
        return START + BLOCK * index

    def end_z(self):
        return START + BLOCK * len(self.plan["track"])

    def suffix(self):
        self.count += 1
        return "_%d" % self.count

    def check(self):
        """Nothing stands on a walkway up: it carries the commuter on, so nobody could wait for it."""
        track = self.plan["track"]
        for hazard in self.plan["hazards"]:
            letter = track[hazard[1]]
            assert letter != "u", "level %d: %s on a walkway up (block %d)" % (self.number, hazard[0], hazard[1])

    def build(self):
        self.check()
        dz = self.end_z() - KIT_END_Z
        for name in ("Level", "Sounds", "Light", "Main Camera", "Train Camera", "Player", "HUD", "UI", "Feedback"):
            self.objects.append(copy.deepcopy(self.kit[name]))
        dressing.light(self.palette_number(), next(o for o in self.objects if o["name"] == "Light"))
        cameras = copy.deepcopy(self.kit["Cameras"])
        for child in cameras["children"]:
            if child["name"] == "TrainCam":
                shift(child, dz)
        self.objects.append(cameras)
        for name in ("Train", "Confetti"):
            moved = copy.deepcopy(self.kit[name])
            shift(moved, dz)
            self.objects.append(moved)
        # The train's rhythm follows the level's length: a commuter who walks on without much waiting
        # still finds a compartment worth x3 or x4, and one who dawdles rides at x1.
        component(self.objects[-2], "CompartmentSpawner")["waitTime"] = round(self.end_z() / 12.0, 1)
        self.objects.append(self.station(dz))
        self.objects.append(dressing.station(self.palette_number(), self.plan["track"], START, self.end_z()))
        self.objects.append(self.path())
        self.objects.append(self.look_object())
        self.objects.append(dressing.music_object(self.palette_number()))
        for hazard in self.plan["hazards"]:
            getattr(self, "place_" + hazard[0])(*hazard[1:])
        return {"objects": self.objects}

    def station(self, dz):
        station = copy.deepcopy(self.kit["Station"])
        end = self.end_z()
        length = end + 22.0
        centre = (end + 10.0) / 2.0
        kept = []
        for piece in station["children"]:
            name = piece["name"]
            if name.startswith("Pillar"):
                continue
            if name in ("Floor", "WallLeft", "WallRight", "Ceiling"):
                position(piece)[2] = centre
                for c in piece["components"]:
                    if "size" in c:
                        c["size"][2] = length
            else:  # the platform's edge, the track and the sign stand at the end
                shift(piece, dz)
            kept.append(piece)
        pillar = next(p for p in self.kit["Station"]["children"] if p["name"] == "PillarL0")
        z, row = 4.0, 0
        while z <= end + 4.0:
            for side, x in (("L", -6), ("R", 6)):
                made = copy.deepcopy(pillar)
                made["name"] = "Pillar%s%d" % (side, row)
                position(made)[0] = x
                position(made)[2] = z
                kept.append(made)
            z += 10.0
            row += 1
        station["children"] = kept
        return station

    def path(self):
        path = copy.deepcopy(self.kit["Path"])
        creator = component(path, "LinearPathCreator")
        creator["middleBlocks"] = [TRACK_TEMPLATES[c] for c in self.plan["track"]]
        blocks = [self.block("templates/track/Start", "Start 0", 0.0)]
        for i, letter in enumerate(self.plan["track"]):
            kind = {"h": "Hall", "u": "Walkway", "d": "Walkway Down"}[letter]
            blocks.append(self.block(TRACK_TEMPLATES[letter], "%s %d" % (kind, i + 1), self.block_z(i)))
        blocks.append(self.block("templates/track/End", "End %d" % (len(blocks)), self.end_z()))
        path["children"] = blocks
        return path

    def block(self, template, name, z):
        made = load(template + ".json")
        made["name"] = name
        position(made)[2] = z
        return made

    def palette_number(self):
        """The level's own palette; a test scene borrows the first level's."""
        return self.number if self.number <= len(PLANS) else 1

    def look_object(self):
        return dressing.look_object(self.palette_number())

    # -- hazards: each a copy of the kit's own, moved onto its block
    def put(self, kit_name, z, x=None, name=None, edit=None):
        made = clone(self.kit[kit_name], self.suffix(), name)
        position(made)[2] = z
        if x is not None:
            position(made)[0] = x
        if edit:
            edit(made)
        self.objects.append(made)
        return made

    def place_gate(self, block, fields):
        self.put("Gate", self.block_z(block) + 6.0, name="Gate %d" % self.count,
                 edit=lambda g: component(g, "ObstacleGate").update(fields))

    def place_cross(self, block, fields):
        self.put("SpawnMover", self.block_z(block) + 6.0, name="Crossing %d" % self.count,
                 edit=lambda s: component(s, "SpawnMover").update(fields))

    def place_queue(self, block, fields):
        # Queue walks take (distance from the queue object to the destination) / moveSpeed seconds, so
        # the object stands off to the side: the front commuter then takes a walk's time to reach the
        # gate in the middle of the way instead of appearing there at once. Its places, gate, exits and
        # trigger zone keep their places in the world.
        side = 8.0

        def edit(queue):
            component(queue, "GateQueue").update(fields)
            position(queue)[0] = side
            for child in queue["children"]:
                position(child)[0] = round(position(child)[0] - side, 3)
            trigger = component(queue, "BoxCollider")
            trigger["center"] = [trigger.get("center", [0, 0, 0])[0] - side] + trigger.get("center", [0, 0, 0])[1:]

        self.put("GateQueue", self.block_z(block) + 8.0, name="Queue %d" % self.count, edit=edit)

    def place_start_cross(self, block, fields):
        """Commuters crossing right where the walk begins: whoever stands there is run into."""
        self.put("SpawnMover", 0.2, name="Start Crossing %d" % self.count,
                 edit=lambda s: component(s, "SpawnMover").update(fields))

    def place_gloves(self, block, count):
        for i in range(count):
            self.put("Glove 0", self.block_z(block) + 2.0 + 2.0 * i, name="Glove %d" % self.count)

    def place_punch(self, block, offset):
        self.put("Punched Commuter", self.block_z(block) + offset, name="Punched Commuter %d" % self.count)

    def place_closecalls(self, block):
        for i, (x, dz) in enumerate(((1.25, 2.0), (-1.25, 5.0), (1.25, 8.0))):
            self.put("Close Call %d" % i, self.block_z(block) + dz, x=x, name="Close Call %d" % self.count)

    def place_knock(self, block, offset):
        self.put("Knocked Commuter", self.block_z(block) + offset, name="Knocked Commuter %d" % self.count)


def walkway_down():
    """The walkway template that runs against you: trigger 2 starts it, in a colour of its own."""
    made = load("templates/track/Walkway.json")
    made["name"] = "Walkway Down"
    for child in made["children"]:
        if child["name"] == "Treads":  # its arrows flow back, in the warm colour
            component(child, "Conveyor")["speed"] *= -1
            for arrow in child["children"]:
                arrow["transform"]["rotation"] = [0, 180, 0]
                component(arrow, "MeshFilter")["model"] = "models/ChevronDown.glb"
        for c in child["components"]:
            if c["type"] == "NodeComplex" and c.get("triggerIndex") == 1:
                c["triggerIndex"] = 2
            if c["type"] == "MeshRenderer" and c.get("materials") == ["materials/Walkway"]:
                c["materials"] = ["materials/WalkwayDown"]
            if c["type"] == "MeshFilter" and c.get("model") == "models/Walkway.glb":
                c["model"] = "models/WalkwayDown.glb"  # its arrows point back
    save("templates/track/WalkwayDown.json", made)
    material = load("materials/Walkway.json")
    material["colors"] = [{"name": "_Color", "value": [1.0, 0.80, 0.66, 1.0]}]
    save("materials/WalkwayDown.json", material)


# Two small scenes for the bot's own tests (tests/tools/bot/data): one a careful player wins by
# waiting (a gate), one that standing still loses (commuters cross where the walk begins).
TEST_SCENES = {
    "WaitWins": (dict(track="hhh", hazards=[("gate", 1, dict(swapDelay=3.0))]), LOOKS[0]),
    "HoldWins": (dict(track="hhh", hazards=[("start_cross", 0, dict(spawnDelayRange=[1.0, 1.2],
                                                                      moveSpeedRange=[3, 3]))]), LOOKS[1]),
}


def test_scenes(folder):
    kit = load(KIT)
    for i, (name, (plan, look)) in enumerate(TEST_SCENES.items()):
        level = Level(kit, 100 + i, plan, look)
        scene = level.build()
        with open(os.path.join(folder, name + ".json"), "w") as f:
            json.dump(scene, f, indent=1)
            f.write("\n")


def main():
    import sys
    if len(sys.argv) == 3 and sys.argv[1] == "--test-scenes":
        return test_scenes(sys.argv[2])
    kit = load(KIT)
    walkway_down()
    scenes = [{"name": "Boot", "file": "scenes/Boot.json"}]
    for number, (plan, look) in enumerate(zip(PLANS, LOOKS), start=1):
        save("scenes/Level%d.json" % number, Level(kit, number, plan, look).build())
        scenes.append({"name": str(number), "file": "scenes/Level%d.json" % number})
    scenes.append({"name": "TestLevel", "file": KIT})
    if os.path.exists(os.path.join(ROOT, "scenes/Demo.json")):
        scenes.append({"name": "Demo", "file": "scenes/Demo.json"})
    if os.path.exists(os.path.join(ROOT, "scenes/UI.json")):
        scenes.append({"name": "UI", "file": "scenes/UI.json"})
    save("build.json", {"scenes": scenes})
    general = load("settings/GeneralSettings.json")
    general["levelSettings"].update(levelLoadType="SequenceThenRandom", totalLevels=len(PLANS), repeatFrom=4)
    save("settings/GeneralSettings.json", general)


if __name__ == "__main__":
    main()
