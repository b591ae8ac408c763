#!/usr/bin/env python3
"""Writes the station kit and the test level into content/: materials, clips, short sounds, the
templates (player, commuter, queuing commuter, gate, gate queue, spawn mover, compartment, sound
player, track pieces) and scenes/TestLevel.json.

The scene format has no template instances, so the test level inlines its pieces: the track pieces in
the order the Path's LinearPathCreator lists them (start, middle blocks, end), and the hazards as the
templates describe them. Run it again after changing a template here; never edit the outputs by hand.
    python3 tools/content/make_station.py
"""
import copy
import json
import math
import os
import struct
import wave

import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))
import dressing  # noqa: E402  the station around the track, and the levels' palettes
import make_models  # noqa: E402  the models and textures every template here draws

make_models.main()


def write(relative, data):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# ---- materials: flat colours for the few primitives left, the atlas for every model ----
MATERIALS = {
    # the level generator's shell (floors, walls, pillars, the lane on turns and stairs) in the atlas'
    # calm tones, the lane's blue-grey for "Tile"
    "Floor": [0.80, 0.81, 0.84], "Tile": [0.41, 0.46, 0.57], "Wall": [0.86, 0.87, 0.90],
    "Pillar": [0.92, 0.91, 0.88], "EdgeLine": [0.98, 0.82, 0.10], "Walkway": [0.20, 0.21, 0.24],
    "Rail": [0.35, 0.30, 0.28], "Train": [0.16, 0.38, 0.70], "TrainStripe": [0.93, 0.93, 0.95],
    "TrainDoor": [0.70, 0.72, 0.76], "Steel": [0.50, 0.53, 0.57],
    "Lamp": [1.0, 0.0, 0.0], "PlayerJacket": [0.0, 0.77, 0.93], "PlayerTrousers": [0.07, 0.27, 0.63],
    "Skin": [0.93, 0.74, 0.60], "Board": [1.0, 0.24, 0.55], "CommuterCoat": [0.86, 0.36, 0.30],
    "CommuterTrousers": [0.25, 0.25, 0.28], "Sign": [0.10, 0.30, 0.60],
}
for name, rgb in MATERIALS.items():
    write(f"materials/{name}.json", {"type": "Material", "shader": "Standard",
                                     "colors": [{"name": "_Color", "value": rgb + [1.0]}]})

ATLAS = "textures/Station.png"


SHADOW = [0.62, 0.66, 0.80, 1.0]
# the win's confetti: each piece one of these
CONFETTI = [[1.0, 0.25, 0.45, 1.0], [1.0, 0.8, 0.1, 1.0], [0.2, 0.8, 0.4, 1.0], [0.2, 0.6, 1.0, 1.0],
            [0.7, 0.35, 1.0, 1.0], [1.0, 0.55, 0.15, 1.0]]  # shadowed surfaces take a soft blue tint, never black


def atlas_material(name, rgb=(1.0, 1.0, 1.0), shader="Toon", emission=None, character=False):
    colors = [{"name": "_Color", "value": list(rgb) + [1.0]}]
    floats = []
    if shader == "Toon":
        colors.append({"name": "_ShadowColor", "value": SHADOW})
    if emission:
        colors.append({"name": "_EmissionColor", "value": list(emission) + [1.0]})
    if character:  # a rim light and an outline lift characters off the floor
        colors += [{"name": "_RimColor", "value": [0.55, 0.65, 0.80, 1.0]},
                   {"name": "_OutlineColor", "value": [0.08, 0.07, 0.10, 1.0]}]
        floats += [{"name": "_RimPower", "value": 3.0}, {"name": "_Outline", "value": 0.025}]
    made = {"type": "Material", "shader": shader, "texture": ATLAS, "colors": colors}
    if floats:
        made["floats"] = floats
    write(f"materials/{name}.json", made)


atlas_material("Atlas")
atlas_material("Character", character=True)  # the player's and the commuters' parts
atlas_material("AtlasLit", shader="Unlit")  # signs and light panels: lit from inside
atlas_material("Walkway", (0.80, 1.0, 0.86))  # the walkway up: its arrows lean green
# The gate's doors glow a little: a hazard reads warm and bright whichever way the light falls.
atlas_material("GateDoor", emission=(0.30, 0.12, 0.02))
# Coats for the commuters (the atlas' white coat swatch under each): warm ones, so a crowd
# reads as something in the way but never as the player's bright cyan.
COATS = [(0.86, 0.36, 0.30), (0.93, 0.62, 0.24), (0.62, 0.30, 0.52), (0.80, 0.72, 0.50), (0.92, 0.45, 0.50),
         (0.55, 0.34, 0.26)]
for i, rgb in enumerate(COATS):
    atlas_material(f"Coat{i + 1}", rgb, character=True)


def model(path, material="Atlas", shadows=True):
    renderer = {"type": "MeshRenderer", "materials": [f"materials/{material}"]}
    if not shadows:
        renderer["castShadows"] = False
    return [{"type": "MeshFilter", "model": f"models/{path}.glb"}, renderer]


def mesh(primitive, material, size=None):
    filt = {"type": "MeshFilter", "primitive": primitive}
    if size is not None:
        filt["size"] = size
    return [filt, {"type": "MeshRenderer", "materials": [f"materials/{material}"]}]


def obj(name, position=(0, 0, 0), components=(), children=(), rotation=None, scale=None, **extra):
    o = {"name": name, "transform": {"position": list(position)}}
    if rotation is not None:
        o["transform"]["rotation"] = list(rotation)
    if scale is not None:
        o["transform"]["scale"] = list(scale)
    o.update(extra)
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


# ---- sounds: short tones ----
def tone(relative, freq, seconds, decay):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    rate = 22050
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        frames = bytearray()
        for i in range(int(rate * seconds)):
            t = i / rate
            v = math.sin(2 * math.pi * freq * t) * math.exp(-t * decay) * 0.38  # under the music: see make-sounds.py
            frames += struct.pack("<h", int(v * 32767))
        w.writeframes(bytes(frames))


tone("sounds/step.wav", 180, 0.06, 60)
tone("sounds/door_open.wav", 520, 0.25, 8)
tone("sounds/door_close.wav", 340, 0.25, 8)


# ---- clips ----
def swing(path, axis, amplitude, length, phase=0.0, keys=4):
    out = []
    for k in range(keys + 1):
        t = length * k / keys
        angle = amplitude * math.sin(2 * math.pi * (k / keys) + phase)
        e = [0.0, 0.0, 0.0]
        e[axis] = round(angle, 3)
        out.append({"t": round(t, 4), "euler": e})
    return {"path": path, "rotation": out}


def bob(path, base, height, length, keys=4):
    out = []
    for k in range(keys + 1):
        t = length * k / keys
        out.append({"t": round(t, 4), "v": [base[0], round(base[1] + height * abs(math.sin(2 * math.pi * k / keys)), 4), base[2]]})
    return {"path": path, "position": out}


HIPS = [0, 0.95, 0]


def player_clips():
    run_len, idle_len = 0.6, 2.0
    write("clips/PlayerRun.json", {"name": "PlayerRun", "length": run_len, "loop": True, "curves": [
        bob("Hips", HIPS, 0.06, run_len),
        swing("Hips/UpperLegL", 0, 35, run_len), swing("Hips/UpperLegR", 0, 35, run_len, math.pi),
        swing("Hips/UpperLegL/LowerLegL", 0, 20, run_len, -1.0), swing("Hips/UpperLegR/LowerLegR", 0, 20, run_len, math.pi - 1.0),
        swing("Hips/Spine/Chest/UpperArmL", 0, 30, run_len, math.pi), swing("Hips/Spine/Chest/UpperArmR", 0, 30, run_len)]})
    write("clips/PlayerIdle.json", {"name": "PlayerIdle", "length": idle_len, "loop": True, "curves": [
        bob("Hips", HIPS, 0.015, idle_len), swing("Hips/Spine", 0, 2, idle_len)]})
    write("clips/PlayerBoardIdle.json", {"name": "PlayerBoardIdle", "length": idle_len, "loop": True, "curves": [
        swing("Hips/Spine", 2, 4, idle_len), swing("Hips/Spine/Chest/UpperArmL", 2, 10, idle_len),
        swing("Hips/Spine/Chest/UpperArmR", 2, 10, idle_len)]})
    write("clips/PlayerBoardRun.json", {"name": "PlayerBoardRun", "length": 1.0, "loop": True, "curves": [
        swing("Hips/Spine", 2, 8, 1.0), swing("Hips/Spine/Chest/UpperArmL", 2, 25, 1.0),
        swing("Hips/Spine/Chest/UpperArmR", 2, 25, 1.0, math.pi)]})
    # The hit: thrown back off balance (hips pushed back and down, the back arched, the head snapped
    # back, the arms flung up in front, one leg kicked up); then the ragdoll takes over and he falls.
    write("clips/PlayerKnocked.json", {"name": "PlayerKnocked", "length": KNOCK_LEN, "loop": False, "curves": [
        {"path": "Hips", "position": [{"t": 0.0, "v": HIPS}, {"t": 0.12, "v": [0, 0.9, -0.22]},
                                      {"t": KNOCK_LEN, "v": [0, 0.84, -0.3]}]},
        knock("Hips/Spine", [-22, 0, 0]), knock("Hips/Spine/Chest", [-12, 0, 4]),
        knock("Hips/Spine/Chest/Head", [-25, 0, 0]),
        knock("Hips/Spine/Chest/UpperArmL", [-130, 0, -25]), knock("Hips/Spine/Chest/UpperArmR", [-115, 0, 30]),
        knock("Hips/Spine/Chest/UpperArmL/LowerArmL", [-30, 0, 0]),
        knock("Hips/Spine/Chest/UpperArmR/LowerArmR", [-40, 0, 0]),
        knock("Hips/UpperLegR", [-45, 0, 0]), knock("Hips/UpperLegR/LowerLegR", [35, 0, 0]),
        knock("Hips/UpperLegL", [12, 0, 0])]})
    # Commuters: a brisk walk for crossing, a run, a restless idle, and the queue's look at the phone.
    write("clips/CommuterWalk.json", {"name": "CommuterWalk", "length": 0.9, "loop": True, "curves": [
        bob("Body", [0, 0.8, 0], 0.03, 0.9),
        swing("LegL", 0, 24, 0.9), swing("LegR", 0, 24, 0.9, math.pi),
        swing("ArmL", 0, 18, 0.9, math.pi), swing("ArmR", 0, 18, 0.9)]})
    write("clips/CommuterRun.json", {"name": "CommuterRun", "length": 0.6, "loop": True, "curves": [
        bob("Body", [0, 0.8, 0], 0.06, 0.6),
        swing("LegL", 0, 40, 0.6), swing("LegR", 0, 40, 0.6, math.pi),
        swing("ArmL", 0, 35, 0.6, math.pi), swing("ArmR", 0, 35, 0.6)]})
    write("clips/CommuterIdle.json", {"name": "CommuterIdle", "length": 2.5, "loop": True, "curves": [
        swing("Body", 2, 2.0, 2.5), swing("ArmL", 2, -3, 2.5), swing("ArmR", 2, 3, 2.5)]})
    write("clips/CommuterQueue.json", {"name": "CommuterQueue", "length": 3.0, "loop": True, "curves": [
        swing("Body", 2, 2.5, 3.0), held("ArmR", [-55, 0, 0], 4, 3.0), swing("LegL", 0, 4, 3.0)]})


KNOCK_LEN = 0.3  # seconds of stagger before the fall


def knock(path, euler):
    """A part thrown into a pose by the hit: most of the way at once, the rest by the clip's end."""
    quick = [round(a * 0.8, 3) for a in euler]
    return {"path": path, "rotation": [{"t": 0.0, "euler": [0.0, 0.0, 0.0]}, {"t": 0.1, "euler": quick},
                                       {"t": KNOCK_LEN, "euler": [float(a) for a in euler]}]}


def held(path, euler, wobble, length, keys=4):
    """A limb held in a pose, wobbling a little about its first axis."""
    out = []
    for k in range(keys + 1):
        e = list(euler)
        e[0] = round(e[0] + wobble * math.sin(2 * math.pi * k / keys), 3)
        out.append({"t": round(length * k / keys, 4), "euler": e})
    return {"path": path, "rotation": out}


player_clips()


# ---- the player: model with a ragdoll rig of twelve parts ----
def rig():
    # Parts keep unit scale so that their children and joints are not squashed; each part's model
    # (tools/art/make_models.py) is drawn by its "Shape" child, authored in the part's own frame.
    def p(pid, name, pos, part, collider, parent_body=None, children=()):
        comps = [dict(collider, isTrigger=True), {"type": "Rigidbody", "id": pid + "Body", "mass": 2, "isKinematic": True}]
        if parent_body:
            comps.append({"type": "CharacterJoint", "connectedBody": parent_body, "axis": [1, 0, 0],
                          "swingAxis": [0, 0, 1], "lowTwistLimit": -30, "highTwistLimit": 30,
                          "swing1Limit": 40, "swing2Limit": 40})
        shape = obj("Shape", (0, 0, 0), model(part, "Character"))
        return obj(name, pos, comps, [shape] + list(children), id=pid)

    def leg(side, x):
        lower = p(f"lowerLeg{side}", f"LowerLeg{side}", (0, -0.45, 0), "PlayerLowerLeg",
                  {"type": "CapsuleCollider", "radius": 0.08, "height": 0.44, "center": [0, -0.22, 0]},
                  parent_body=f"upperLeg{side}Body")
        return p(f"upperLeg{side}", f"UpperLeg{side}", (x, -0.05, 0), "PlayerUpperLeg",
                 {"type": "CapsuleCollider", "radius": 0.09, "height": 0.44, "center": [0, -0.22, 0]},
                 parent_body="hipsBody", children=[lower])

    def arm(side, x):
        lower = p(f"lowerArm{side}", f"LowerArm{side}", (0, -0.3, 0), "PlayerLowerArm",
                  {"type": "CapsuleCollider", "radius": 0.055, "height": 0.3, "center": [0, -0.15, 0]},
                  parent_body=f"upperArm{side}Body")
        return p(f"upperArm{side}", f"UpperArm{side}", (x, 0.22, 0), "PlayerUpperArm",
                 {"type": "CapsuleCollider", "radius": 0.065, "height": 0.3, "center": [0, -0.15, 0]},
                 parent_body="chestBody", children=[lower])

    head = p("head", "Head", (0, 0.42, 0), "PlayerHead", {"type": "SphereCollider", "radius": 0.14},
             parent_body="chestBody")
    chest = p("chest", "Chest", (0, 0.22, 0), "PlayerChest",
              {"type": "BoxCollider", "size": [0.42, 0.3, 0.24], "center": [0, 0.12, 0]},
              parent_body="spineBody", children=[head, arm("L", -0.27), arm("R", 0.27)])
    spine = p("spine", "Spine", (0, 0.1, 0), "PlayerSpine",
              {"type": "BoxCollider", "size": [0.36, 0.22, 0.2], "center": [0, 0.08, 0]},
              parent_body="hipsBody", children=[chest])
    hips = p("hips", "Hips", HIPS, "PlayerHips", {"type": "BoxCollider", "size": [0.36, 0.18, 0.22]},
             children=[spine, leg("L", -0.1), leg("R", 0.1)])
    return hips


def player(path_id):
    rigged = obj("Model", (0, 0, 0), [
        {"type": "AnimationPlayer", "id": "playerAnimPlayer"},
        {"type": "PlayerAnimation",
         "idle": {"clip": "clips/PlayerIdle", "fadeDuration": 0.2},
         "run": {"clip": "clips/PlayerRun", "fadeDuration": 0.15},
         "powerIdle": {"clip": "clips/PlayerBoardIdle", "fadeDuration": 0.2},
         "powerRun": {"clip": "clips/PlayerBoardRun", "fadeDuration": 0.2},
         "knocked": {"clip": "clips/PlayerKnocked", "fadeDuration": 0.04}},
        {"type": "PlayerRagdoll"}], [rig()], id="playerModel")
    board = obj("Board", (0, 0.1, 0), model("Board"), active=False, id="playerBoard")
    root = obj("Root", (0, 0, 0), [{"type": "PlayerRoot", "powerUpPos": [0, 0.12, 0], "powerUpRot": [0, 25, 0],
                                    "board": "playerBoard"}], [board, rigged])
    return obj("Player", (0, 0, 0), [
        {"type": "ComplexPathFollower", "id": "playerFollower", "path": path_id, "moveSpeed": 5,
         "followRotation": "HardTurn"},
        {"type": "PlayerMover", "follower": "playerFollower", "footStep": "sounds/step.wav"},
        {"type": "CapsuleCollider", "radius": 0.3, "height": 1.7, "center": [0, 1.0, 0]},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "PlayerObstacleSensor"},
        {"type": "PlayerActivatorSensor"}], [root], id="player", tag="Player")


# The template has no route: a level sets its follower's path.
write("templates/Player.json", player(None))


# ---- commuters ----
# Body (at the hips) carries the torso, one of the heads and the bags; the arms and legs swing from
# the shoulders and hips. CommuterLook picks the coat, the head, the bags, the phone and the height.
HEADS = ["CommuterHeadShort", "CommuterHeadBun", "CommuterHeadHat", "CommuterHeadRed"]


def commuter_model(key, idle="clips/CommuterIdle", run="clips/CommuterWalk"):
    coat = "Coat1"
    heads = [obj(h, (0, 0.72, 0), model(h, "Character"), id=f"{key}{h}") for h in HEADS]
    # small parts cast no shadow of their own: the body's covers them, and each would be a shadow draw
    bags = [obj("Backpack", (0, 0, 0), model("Backpack", shadows=False), id=f"{key}Backpack"),
            obj("ShoulderBag", (0, 0, 0), model("ShoulderBag", shadows=False), id=f"{key}ShoulderBag")]
    body = obj("Body", (0, 0.8, 0), [{"type": "MeshFilter", "model": "models/CommuterTorso.glb"},
                                     {"type": "MeshRenderer", "id": f"{key}Coat", "materials": [f"materials/{coat}"]}],
               heads + bags)
    arm_l = obj("ArmL", (-0.27, 1.42, 0), [{"type": "MeshFilter", "model": "models/CommuterArm.glb"},
                                           {"type": "MeshRenderer", "id": f"{key}ArmL", "materials": [f"materials/{coat}"]}])
    arm_r = obj("ArmR", (0.27, 1.42, 0), [{"type": "MeshFilter", "model": "models/CommuterArm.glb"},
                                          {"type": "MeshRenderer", "id": f"{key}ArmR", "materials": [f"materials/{coat}"]}],
                [obj("Phone", (0, 0, 0), model("Phone", shadows=False), id=f"{key}Phone")])
    legs = [obj(f"Leg{s}", (x, 0.8, 0), model("CommuterLeg", "Character")) for s, x in (("L", -0.1), ("R", 0.1))]
    return obj("Model", (0, 0, 0), [
        {"type": "AnimationPlayer"},
        {"type": "NpcAnimation", "id": "npcAnim", "idle": {"clip": idle}, "run": {"clip": run}},
        {"type": "CommuterLook", "seed": 11, "coats": [f"materials/Coat{i + 1}" for i in range(len(COATS))],
         "coatRenderers": [f"{key}Coat", f"{key}ArmL", f"{key}ArmR"], "heads": [f"{key}{h}" for h in HEADS],
         "extras": [f"{key}Backpack", f"{key}ShoulderBag", f"{key}Phone"], "heightRange": [0.9, 1.1]}],
        [body] + legs + [arm_l, arm_r])


commuter = obj("Commuter", (0, 0, 0), [
    {"type": "NpcMoveable", "animation": "npcAnim"},
    {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
    {"type": "ResourceDrop", "drop": 1}], [commuter_model("commuter")], tag="Obstacle")
waiting = obj("WaitingCommuter", (0, 0, 0), [
    {"type": "WaitingNpc", "_animation": "npcAnim"},
    {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
    {"type": "ResourceDrop", "drop": 1}], [commuter_model("waiting", idle="clips/CommuterQueue")], tag="Obstacle")
write("templates/Commuter.json", commuter)
write("templates/WaitingCommuter.json", waiting)


# ---- gate with lamps: a ticket gate (two cabinets, glass doors, the alert lamps on top) ----
def gate(position, swap_delay=3.0):
    door_l = obj("DoorLeft", (-1.5, 0, 0), [{"type": "BoxCollider", "center": [0.75, 0.6, 0], "size": [1.5, 1.2, 0.12]}],
                 [obj("Panel", (0.75, 0.6, 0), model("GateDoor", "GateDoor"))], id="gateDoorL", tag="Obstacle")
    door_r = obj("DoorRight", (1.5, 0, 0), [{"type": "BoxCollider", "center": [-0.75, 0.6, 0], "size": [1.5, 1.2, 0.12]}],
                 [obj("Panel", (-0.75, 0.6, 0), model("GateDoor", "GateDoor"))], id="gateDoorR", tag="Obstacle")

    def lamp(side, x):
        return obj(f"Lamp{side}", (x, 1.36, 0), model("LampHousing", shadows=False), [
            obj("Glow", (0, 0.2, 0), [{"type": "MeshFilter", "primitive": "Sphere"},
                                      {"type": "MeshRenderer", "id": f"gateLamp{side[0]}", "materials": ["materials/Lamp"],
                                       "castShadows": False}], scale=[0.24, 0.24, 0.24])])

    posts = [obj("PostLeft", (-1.75, 0, 0), model("GatePost")), obj("PostRight", (1.75, 0, 0), model("GatePost"))]
    lamps = [lamp("Left", -1.75), lamp("Right", 1.75)]
    return obj("Gate", position, [
        {"type": "ObstacleGate", "doorLeft": "gateDoorL", "doorRight": "gateDoorR", "swapDelay": swap_delay,
         "doorLeftOpenRotation": [0, 0, 0], "doorRightOpenRotation": [0, 0, 0],
         "doorLeftCloseRotation": [0, -90, 0], "doorRightCloseRotation": [0, 90, 0], "alertIndicator": "gateLights"},
        {"type": "AlertIndicator", "id": "gateLights", "indicatorRenderers": ["gateLampL", "gateLampR"]}],
        posts + [door_l, door_r] + lamps)


write("templates/Gate.json", gate((0, 0, 0)))


# ---- gate queue: commuters beside the path walk across it through a side gate ----
def gate_queue(position):
    places = [obj(f"Place{i}", (3.2 + 1.1 * i, 0, 0), [], id=f"queuePlace{i}") for i in range(3)]
    return obj("GateQueue", position, [
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 1, -7], "size": [4, 2, 1]},
        {"type": "GateQueue", "waitingQueue": [f"queuePlace{i}" for i in range(3)],
         "waitingNpcTemplate": "templates/WaitingCommuter", "gateTimer": 3, "target": "queueTarget",
         "offscreens": ["queueExitA", "queueExitB"], "moveSpeed": 3}],
        places + [obj("Target", (0, 0, 0), [], id="queueTarget"),
                  obj("ExitA", (-9, 0, 1), [], id="queueExitA"), obj("ExitB", (-9, 0, -1.5), [], id="queueExitB"),
                  obj("SideGate", (1.6, 0, 0), model("GatePost"))],
        tag="Trigger")


write("templates/GateQueue.json", gate_queue((0, 0, 0)))


# ---- spawn mover: commuters crossing ----
def spawn_mover(position):
    return obj("SpawnMover", position, [
        {"type": "SpawnMover", "moveableTemplate": "templates/Commuter", "spawnPoint": "moverSpawn",
         "despawnPoint": "moverDespawn", "pausePoint": "moverPause", "spawnDelayRange": [2.5, 3.5],
         "moveSpeedRange": [2, 3], "spawnDespawnSpread": 0.8, "pauseDuration": 1.5}],
        [obj("Spawn", (-10, 0, 0), [], id="moverSpawn"), obj("Pause", (-2.6, 0, 0), [], id="moverPause"),
         obj("Despawn", (10, 0, 0), [], id="moverDespawn")])


write("templates/SpawnMover.json", spawn_mover((0, 0, 0)))


# ---- compartment: a carriage with sliding doors, lamps and the lit multiplier sign over its door ----
def compartment_lamp(side, x):
    return obj(f"Lamp{side}", (x, 2.95, -1.36), [{"type": "MeshFilter", "primitive": "Sphere"},
                                                  {"type": "MeshRenderer", "id": f"compartmentLamp{side[0]}",
                                                   "materials": ["materials/Lamp"], "castShadows": False}],
               scale=[0.2, 0.2, 0.2])


compartment = obj("Compartment", (0, 0, 0), [
    {"type": "Compartment", "doorOpen": "sounds/door_open.wav", "doorClose": "sounds/door_close.wav",
     "multiplierSign": "compartmentSign", "leftDoor": "compartmentDoorL", "rightDoor": "compartmentDoorR",
     "xMoveBy": 0.8, "doorOpenTime": 0.5, "alertIndicator": "compartmentLights"},
    {"type": "AlertIndicator", "id": "compartmentLights", "indicatorRenderers": ["compartmentLampL", "compartmentLampR"]}], [
    obj("Body", (0, 0, 0), model("Carriage")),
    obj("DoorLeft", (-0.4, 1.7, -1.36), model("TrainDoor", shadows=False), id="compartmentDoorL"),
    obj("DoorRight", (0.4, 1.7, -1.36), model("TrainDoor", shadows=False), id="compartmentDoorR"),
    compartment_lamp("Left", -1.05), compartment_lamp("Right", 1.05),
    # the sign faces the platform (-z): the sprite's quad lies in the object's x/y plane
    obj("Sign", (0, 2.95, -1.38), [{"type": "SpriteRenderer", "id": "compartmentSign", "sprite": "textures/signs/X1.png"}],
        scale=[1.4, 0.7, 1])])
write("templates/Compartment.json", compartment)

write("templates/SoundPlayer.json", obj("SoundPlayer", (0, 0, 0), [
    {"type": "AudioSource", "id": "soundSource", "playOnAwake": False},
    {"type": "SoundPlayer", "source": "soundSource"}]))
write("settings/SoundPlayerInstaller.json", {"type": "SoundPlayerInstaller", "soundPlayerTemplate": "templates/SoundPlayer",
                                             "poolSize": 8})


# ---- track pieces (BlockSections with their nodes) ----
def node(name, z, trigger=None):
    c = {"type": "NodeComplex"}
    if trigger is not None:
        c.update({"isTrigger": True, "triggerIndex": trigger})
    return obj(name, (0, 0, z), [c])


def piece(name, length, nodes, look="Lane", material="Atlas"):
    # The footprint box (no renderer) gives the block its lengths; the model beside it is what shows.
    floor = obj("Floor", (0, -0.05, length / 2), [{"type": "MeshFilter", "primitive": "Box", "size": [4, 0.1, length]}])
    shown = obj("Look", (0, 0, 0), model(look, material, shadows=False), scale=[1, 1, length / 12])
    return obj(name, (0, 0, 0), [{"type": "BlockSection", "lengthX": 4, "lengthZ": length}], [floor, shown] + nodes)


def treads(speed):
    # arrows flowing along the walkway's treads, its way
    return obj("Treads", (0, 0.04, 0), [{"type": "Conveyor", "speed": speed, "length": 12}],
               [obj(f"Arrow{i}", (0, 0, 1.5 + 3 * i), model("Chevron", shadows=False)) for i in range(4)])


PIECES = {
    "Start": piece("Start", 12, [node("N0", 0), node("N1", 6)]),
    "Walkway": piece("Walkway", 12, [node("In", 1, trigger=1), node("Mid", 6), node("Out", 11, trigger=0), treads(1.5)],
                     "Walkway", "Walkway"),
    "Hall": piece("Hall", 12, [node("N0", 0), node("N1", 6)]),
    "End": piece("End", 6, [node("N0", 0), node("N1", 4), node("Last", 5.5)]),
}
for name, data in PIECES.items():
    write(f"templates/track/{name}.json", data)

TRACK = ["Start", "Walkway", "Hall", "Hall", "Hall", "End"]  # start, middle blocks, end


def track():
    blocks, z = [], 0.0
    for name in TRACK:
        block = copy.deepcopy(PIECES[name])
        block["name"] = f"{name} {len(blocks)}"
        block["transform"]["position"] = [0, 0, z]
        blocks.append(block)
        z += block["components"][0]["lengthZ"]
    return blocks, z


def station(length):
    # The floor's collider catches what falls (ragdolls, pieces); what shows is the dressing
    # (tools/art/dressing.py) and, past the platform's edge, the track bed and the rails.
    wall_len = length + 16
    items = [
        obj("Floor", (0, -0.15, wall_len / 2 - 6), [{"type": "BoxCollider", "size": [24, 0.2, wall_len]}]),
        obj("PlatformEdge", (0, 0, length + 1.2), model("EdgeLine", shadows=False)),
        obj("TrackBed", (0, -0.6, length + 3.6), mesh("Box", "Rail", [60, 0.4, 4])),
        obj("RailNear", (0, -0.35, length + 2.9), mesh("Box", "Steel", [60, 0.1, 0.12])),
        obj("RailFar", (0, -0.35, length + 4.3), mesh("Box", "Steel", [60, 0.1, 0.12])),
    ]
    for i, z in enumerate(range(4, int(length), 10)):
        items.append(obj(f"PillarL{i}", (-6, 0, z), model("Pillar")))
        items.append(obj(f"PillarR{i}", (6, 0, z), model("Pillar")))
    return obj("Station", (0, 0, 0), [], items)


def place(template, name, position):
    o = copy.deepcopy(template)
    o["name"] = name
    o["transform"]["position"] = list(position)
    return o


def test_level():
    blocks, length = track()
    path = obj("Path", (0, 0, 0), [
        {"type": "Path", "resolution": 6},
        {"type": "LinearPathCreator", "start": "templates/track/Start", "end": "templates/track/End",
         "middleBlocks": [f"templates/track/{n}" for n in TRACK[1:-1]]}], blocks, id="path")
    stop_z = length + 3.6
    train = obj("Train", (0, 0, stop_z), [
        {"type": "CompartmentSpawner", "id": "spawner", "compartmentTemplate": "templates/Compartment",
         "spawnPoint": "trainSpawn", "unspawnPoint": "trainUnspawn", "stopPoint": "trainStop"}],
        [obj("Spawn", (40, 0, 0), [], id="trainSpawn"), obj("Stop", (0, 0, 0), [], id="trainStop"),
         obj("Unspawn", (-40, 0, 0), [], id="trainUnspawn")])
    # The cameras: the player rig frames the next hazards below the HUD strip with a little look-ahead
    # (CameraFollowRig), the train camera shows the train at the start (CommuterCamera, "Train Camera"),
    # then the pass camera glides from the first hazards back to the commuter (CameraPass).
    cameras = obj("Cameras", (0, 0, 0), [{"type": "CameraControllerBase", "playerCam": "playerCam"},
                                         {"type": "CameraPass", "passCam": "passCam", "rig": "playerRig",
                                          "hazardCount": 3, "startDelay": 1, "passTime": 3}], [
        obj("PlayerCam", (0, 5.5, -5.5), [{"type": "VirtualCamera", "id": "playerCam", "priority": 1},
                                          {"type": "CameraFollowRig", "id": "playerRig", "target": "player",
                                           "height": 5.5, "distance": 5.5, "lookAhead": 5.5}]),
        obj("TrainCam", (0, 6, length - 6), [{"type": "VirtualCamera", "id": "trainCam", "priority": 0,
                                              "offset": [-6, 5, -11]}]),
        obj("PassCam", (0, 5.5, -5.5), [{"type": "VirtualCamera", "id": "passCam", "priority": 0}])])
    # The level's own canvas keeps the confetti's trigger; the HUD strip itself (multiplier, power
    # bar, score, progress) is the level HUD template's (templates/ui/LevelHud.json).
    hud = obj("HUD", (0, 0, 0), [{"type": "Canvas", "sortingOrder": 5}, {"type": "RectTransform"},
                                 {"type": "ConfettiManager", "confetti": "confetti", "playConfettiEvent": "LevelWin"}])
    confetti = obj("Confetti", (0, 2.5, stop_z - 2), [{"type": "ParticleSystem", "id": "confetti", "playOnAwake": False,
                                                       "looping": False, "duration": 1, "rateOverTime": 0,
                                                       "bursts": [{"time": 0, "count": 60}], "startLifetime": 2,
                                                       "startSpeed": 4, "startSize": 0.15, "gravityModifier": 0.5,
                                                       "startColors": CONFETTI,
                                                       "shape": {"shapeType": "Sphere", "radius": 0.5}}],
                   rotation=(-90, 0, 0))
    objects = [
        obj("Level", (0, 0, 0), [
            {"type": "SoundsInstaller", "installer": "settings/SoundPlayerInstaller"},
            {"type": "LevelInstaller", "gameConfig": "settings/GameConfig"},
            {"type": "LevelManager"}]),
        obj("Sounds", (0, 0, 0), [{"type": "SoundManager"}]),
        dressing.music_object(1),
        obj("Light", (0, 8, 0), [{"type": "Light", "intensity": 1.1}], rotation=(55, -25, 0)),
        obj("Main Camera", (0, 6, -8), [{"type": "Camera", "isMain": True, "fieldOfView": 55},
                                        {"type": "CameraBrain", "id": "brain"}, {"type": "AudioListener"}]),
        obj("Train Camera", (0, 0, 0), [{"type": "CommuterCamera", "brain": "brain", "trainCam": "trainCam",
                                         "showTrainTime": 1}]),
        cameras,
        station(length),
        dressing.station(1, "u" + "h" * (len(TRACK) - 3), PIECES["Start"]["components"][0]["lengthZ"],
                         length - PIECES["End"]["components"][0]["lengthZ"]),
        path,
        player("path"),
        place(gate((0, 0, 0)), "Gate", (0, 0, 30)),
        place(spawn_mover((0, 0, 0)), "SpawnMover", (0, 0, 41)),
        place(gate_queue((0, 0, 0)), "GateQueue", (0, 0, 53)),
        train,
        hud,
        # the level's HUD canvas (score, progress, popups, messages), made by the framework's UIManager
        obj("UI", (0, 0, 0), [{"type": "UIManager", "mainCanvas": "templates/ui/LevelHud"}], [
            # the strip's multiplier and power bar (tools/make-ui.py lays both canvases out)
            obj("GameHud", (0, 0, 0), [{"type": "UIManager", "mainCanvas": "templates/ui/GameHud"}])]),
        confetti,
    ]
    return {"objects": objects}


write("scenes/TestLevel.json", test_level())
print("wrote the station kit and scenes/TestLevel.json")
import make_power  # noqa: E402,F401  the power-up, gloves and feedback join the test level
