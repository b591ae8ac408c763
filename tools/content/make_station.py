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

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")


def write(relative, data):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# ---- materials: flat colours ----
MATERIALS = {
    "Floor": [0.62, 0.62, 0.60], "Tile": [0.80, 0.78, 0.72], "Wall": [0.90, 0.86, 0.76],
    "Pillar": [0.55, 0.58, 0.62], "EdgeLine": [0.98, 0.82, 0.10], "Walkway": [0.20, 0.21, 0.24],
    "Rail": [0.35, 0.30, 0.28], "Train": [0.16, 0.38, 0.70], "TrainStripe": [0.93, 0.93, 0.95],
    "TrainDoor": [0.70, 0.72, 0.76], "Steel": [0.50, 0.53, 0.57], "GateDoor": [0.85, 0.20, 0.18],
    "Lamp": [1.0, 0.0, 0.0], "PlayerJacket": [0.96, 0.55, 0.12], "PlayerTrousers": [0.18, 0.22, 0.40],
    "Skin": [0.93, 0.74, 0.60], "Board": [0.85, 0.10, 0.35], "CommuterCoat": [0.30, 0.50, 0.35],
    "CommuterTrousers": [0.25, 0.25, 0.28], "Sign": [0.10, 0.30, 0.60],
}
for name, rgb in MATERIALS.items():
    write(f"materials/{name}.json", {"type": "Material", "shader": "Standard",
                                     "colors": [{"name": "_Color", "value": rgb + [1.0]}]})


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
            v = math.sin(2 * math.pi * freq * t) * math.exp(-t * decay) * 0.5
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
    write("clips/CommuterRun.json", {"name": "CommuterRun", "length": 0.7, "loop": True, "curves": [
        swing("LegL", 0, 30, 0.7), swing("LegR", 0, 30, 0.7, math.pi),
        swing("ArmL", 0, 25, 0.7, math.pi), swing("ArmR", 0, 25, 0.7)]})
    write("clips/CommuterIdle.json", {"name": "CommuterIdle", "length": 2.5, "loop": True, "curves": [
        swing("Body", 2, 1.5, 2.5)]})


player_clips()


# ---- the player: model with a ragdoll rig of twelve parts ----
def rig():
    # Parts keep unit scale so that their children and joints are not squashed; the visible
    # primitive of each part is a scaled child ("Shape").
    def p(pid, name, pos, primitive, material, shape_scale, shape_offset, collider, parent_body=None, children=()):
        comps = [dict(collider, isTrigger=True), {"type": "Rigidbody", "id": pid + "Body", "mass": 2, "isKinematic": True}]
        if parent_body:
            comps.append({"type": "CharacterJoint", "connectedBody": parent_body, "axis": [1, 0, 0],
                          "swingAxis": [0, 0, 1], "lowTwistLimit": -30, "highTwistLimit": 30,
                          "swing1Limit": 40, "swing2Limit": 40})
        shape = obj("Shape", shape_offset, mesh(primitive, material), scale=shape_scale)
        return obj(name, pos, comps, [shape] + list(children), id=pid)

    def leg(side, x):
        lower = p(f"lowerLeg{side}", f"LowerLeg{side}", (0, -0.45, 0), "Capsule", "PlayerTrousers",
                  [0.16, 0.22, 0.16], (0, -0.22, 0),
                  {"type": "CapsuleCollider", "radius": 0.08, "height": 0.44, "center": [0, -0.22, 0]},
                  parent_body=f"upperLeg{side}Body")
        return p(f"upperLeg{side}", f"UpperLeg{side}", (x, -0.05, 0), "Capsule", "PlayerTrousers",
                 [0.18, 0.22, 0.18], (0, -0.22, 0),
                 {"type": "CapsuleCollider", "radius": 0.09, "height": 0.44, "center": [0, -0.22, 0]},
                 parent_body="hipsBody", children=[lower])

    def arm(side, x):
        lower = p(f"lowerArm{side}", f"LowerArm{side}", (0, -0.3, 0), "Capsule", "Skin",
                  [0.11, 0.15, 0.11], (0, -0.15, 0),
                  {"type": "CapsuleCollider", "radius": 0.055, "height": 0.3, "center": [0, -0.15, 0]},
                  parent_body=f"upperArm{side}Body")
        return p(f"upperArm{side}", f"UpperArm{side}", (x, 0.22, 0), "Capsule", "PlayerJacket",
                 [0.13, 0.16, 0.13], (0, -0.15, 0),
                 {"type": "CapsuleCollider", "radius": 0.065, "height": 0.3, "center": [0, -0.15, 0]},
                 parent_body="chestBody", children=[lower])

    head = p("head", "Head", (0, 0.42, 0), "Sphere", "Skin", [0.26, 0.28, 0.26], (0, 0.02, 0),
             {"type": "SphereCollider", "radius": 0.14}, parent_body="chestBody")
    chest = p("chest", "Chest", (0, 0.22, 0), "Box", "PlayerJacket", [0.42, 0.3, 0.24], (0, 0.12, 0),
              {"type": "BoxCollider", "size": [0.42, 0.3, 0.24], "center": [0, 0.12, 0]},
              parent_body="spineBody", children=[head, arm("L", -0.27), arm("R", 0.27)])
    spine = p("spine", "Spine", (0, 0.1, 0), "Box", "PlayerJacket", [0.36, 0.22, 0.2], (0, 0.08, 0),
              {"type": "BoxCollider", "size": [0.36, 0.22, 0.2], "center": [0, 0.08, 0]},
              parent_body="hipsBody", children=[chest])
    hips = p("hips", "Hips", HIPS, "Box", "PlayerTrousers", [0.36, 0.18, 0.22], (0, 0, 0),
             {"type": "BoxCollider", "size": [0.36, 0.18, 0.22]}, children=[spine, leg("L", -0.1), leg("R", 0.1)])
    return hips


def player(path_id):
    model = obj("Model", (0, 0, 0), [
        {"type": "AnimationPlayer", "id": "playerAnimPlayer"},
        {"type": "PlayerAnimation",
         "idle": {"clip": "clips/PlayerIdle", "fadeDuration": 0.2},
         "run": {"clip": "clips/PlayerRun", "fadeDuration": 0.15},
         "powerIdle": {"clip": "clips/PlayerBoardIdle", "fadeDuration": 0.2},
         "powerRun": {"clip": "clips/PlayerBoardRun", "fadeDuration": 0.2}},
        {"type": "PlayerRagdoll"}], [rig()], id="playerModel")
    board = obj("Board", (0, 0.05, 0), mesh("Box", "Board", [0.5, 0.06, 1.3]), active=False, id="playerBoard")
    root = obj("Root", (0, 0, 0), [{"type": "PlayerRoot", "powerUpPos": [0, 0.12, 0], "powerUpRot": [0, 25, 0],
                                    "board": "playerBoard"}], [board, model])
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
def commuter_model(coat):
    return obj("Model", (0, 0, 0), [{"type": "AnimationPlayer"}, {"type": "NpcAnimation", "id": "npcAnim",
                                     "idle": {"clip": "clips/CommuterIdle"}, "run": {"clip": "clips/CommuterRun"}}], [
        obj("Body", (0, 1.15, 0), mesh("Capsule", coat), scale=[0.45, 0.38, 0.3]),
        obj("Head", (0, 1.72, 0), mesh("Sphere", "Skin"), scale=[0.25, 0.27, 0.25]),
        obj("LegL", (-0.11, 0.8, 0), [], [obj("Shape", (0, -0.38, 0), mesh("Capsule", "CommuterTrousers"), scale=[0.15, 0.38, 0.15])]),
        obj("LegR", (0.11, 0.8, 0), [], [obj("Shape", (0, -0.38, 0), mesh("Capsule", "CommuterTrousers"), scale=[0.15, 0.38, 0.15])]),
        obj("ArmL", (-0.3, 1.42, 0), [], [obj("Shape", (0, -0.28, 0), mesh("Capsule", coat), scale=[0.11, 0.28, 0.11])]),
        obj("ArmR", (0.3, 1.42, 0), [], [obj("Shape", (0, -0.28, 0), mesh("Capsule", coat), scale=[0.11, 0.28, 0.11])])])


commuter = obj("Commuter", (0, 0, 0), [
    {"type": "NpcMoveable", "animation": "npcAnim"},
    {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
    {"type": "ResourceDrop", "drop": 1}], [commuter_model("CommuterCoat")], tag="Obstacle")
waiting = obj("WaitingCommuter", (0, 0, 0), [
    {"type": "WaitingNpc", "_animation": "npcAnim"},
    {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
    {"type": "ResourceDrop", "drop": 1}], [commuter_model("Sign")], tag="Obstacle")
write("templates/Commuter.json", commuter)
write("templates/WaitingCommuter.json", waiting)


# ---- gate with lamps ----
def gate(position, swap_delay=3.0):
    door_l = obj("DoorLeft", (-1.5, 0, 0), [{"type": "BoxCollider", "center": [0.75, 0.6, 0], "size": [1.5, 1.2, 0.12]}],
                 [obj("Panel", (0.75, 0.6, 0), mesh("Box", "GateDoor", [1.5, 1.2, 0.1]))], id="gateDoorL", tag="Obstacle")
    door_r = obj("DoorRight", (1.5, 0, 0), [{"type": "BoxCollider", "center": [-0.75, 0.6, 0], "size": [1.5, 1.2, 0.12]}],
                 [obj("Panel", (-0.75, 0.6, 0), mesh("Box", "GateDoor", [1.5, 1.2, 0.1]))], id="gateDoorR", tag="Obstacle")
    lamp_l = obj("LampLeft", (-1.75, 1.45, 0), [{"type": "MeshFilter", "primitive": "Sphere"},
                                                {"type": "MeshRenderer", "id": "gateLampL", "materials": ["materials/Lamp"]}],
                 scale=[0.22, 0.22, 0.22])
    lamp_r = obj("LampRight", (1.75, 1.45, 0), [{"type": "MeshFilter", "primitive": "Sphere"},
                                                {"type": "MeshRenderer", "id": "gateLampR", "materials": ["materials/Lamp"]}],
                 scale=[0.22, 0.22, 0.22])
    posts = [obj("PostLeft", (-1.75, 0.65, 0), mesh("Box", "Steel", [0.2, 1.3, 0.3])),
             obj("PostRight", (1.75, 0.65, 0), mesh("Box", "Steel", [0.2, 1.3, 0.3]))]
    return obj("Gate", position, [
        {"type": "ObstacleGate", "doorLeft": "gateDoorL", "doorRight": "gateDoorR", "swapDelay": swap_delay,
         "doorLeftOpenRotation": [0, 0, 0], "doorRightOpenRotation": [0, 0, 0],
         "doorLeftCloseRotation": [0, -90, 0], "doorRightCloseRotation": [0, 90, 0], "alertIndicator": "gateLights"},
        {"type": "AlertIndicator", "id": "gateLights", "indicatorRenderers": ["gateLampL", "gateLampR"]}],
        posts + [door_l, door_r, lamp_l, lamp_r])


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
                  obj("SideGate", (1.6, 0.6, 0), mesh("Box", "Steel", [0.15, 1.2, 1.2]))],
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


# ---- compartment with doors, lamps and label ----
compartment = obj("Compartment", (0, 0, 0), [
    {"type": "Compartment", "doorOpen": "sounds/door_open.wav", "doorClose": "sounds/door_close.wav",
     "multiplierText": "compartmentLabel", "leftDoor": "compartmentDoorL", "rightDoor": "compartmentDoorR",
     "xMoveBy": 0.8, "doorOpenTime": 0.5, "alertIndicator": "compartmentLights"},
    {"type": "AlertIndicator", "id": "compartmentLights", "indicatorRenderers": ["compartmentLampL", "compartmentLampR"]}], [
    obj("Body", (0, 1.7, 0.2), mesh("Box", "Train", [7.6, 3.0, 3.0])),
    obj("Stripe", (0, 1.2, -1.31), mesh("Box", "TrainStripe", [7.6, 0.25, 0.02])),
    obj("Window", (2.6, 2.2, -1.31), mesh("Box", "TrainStripe", [1.6, 0.8, 0.02])),
    obj("DoorLeft", (-0.4, 1.3, -1.36), mesh("Box", "TrainDoor", [0.8, 2.2, 0.08]), id="compartmentDoorL"),
    obj("DoorRight", (0.4, 1.3, -1.36), mesh("Box", "TrainDoor", [0.8, 2.2, 0.08]), id="compartmentDoorR"),
    obj("LampLeft", (-1.0, 2.65, -1.36), [{"type": "MeshFilter", "primitive": "Sphere"},
                                          {"type": "MeshRenderer", "id": "compartmentLampL", "materials": ["materials/Lamp"]}],
        scale=[0.2, 0.2, 0.2]),
    obj("LampRight", (1.0, 2.65, -1.36), [{"type": "MeshFilter", "primitive": "Sphere"},
                                          {"type": "MeshRenderer", "id": "compartmentLampR", "materials": ["materials/Lamp"]}],
        scale=[0.2, 0.2, 0.2]),
    obj("Label", (-2.6, 2.3, -1.4), [{"type": "Canvas"}, {"type": "RectTransform", "sizeDelta": [2, 1]},
                                     {"type": "Text", "id": "compartmentLabel", "text": "X1", "fontSize": 48}])])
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


def piece(name, length, nodes, material="Tile", extra=()):
    floor = obj("Floor", (0, -0.05, length / 2), mesh("Box", material, [4, 0.1, length]))
    return obj(name, (0, 0, 0), [{"type": "BlockSection", "lengthX": 4, "lengthZ": length}], [floor] + nodes + list(extra))


PIECES = {
    "Start": piece("Start", 12, [node("N0", 0), node("N1", 6)]),
    "Walkway": piece("Walkway", 12, [node("In", 1, trigger=1), node("Mid", 6), node("Out", 11, trigger=0)], "Walkway",
                     [obj("RailL", (-2.1, 0.5, 6), mesh("Box", "Steel", [0.15, 1.0, 12])),
                      obj("RailR", (2.1, 0.5, 6), mesh("Box", "Steel", [0.15, 1.0, 12]))]),
    "Hall": piece("Hall", 12, [node("N0", 0), node("N1", 6)]),
    "End": piece("End", 6, [node("N0", 0), node("N1", 4), node("Last", 5.5)], "EdgeLine"),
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
    wall_len = length + 16
    items = [
        obj("Floor", (0, -0.15, wall_len / 2 - 6), [{"type": "BoxCollider", "size": [24, 0.2, wall_len]}] +
            mesh("Box", "Floor", [24, 0.2, wall_len])),
        obj("WallLeft", (-12, 3, wall_len / 2 - 6), mesh("Box", "Wall", [0.3, 6.5, wall_len])),
        obj("WallRight", (12, 3, wall_len / 2 - 6), mesh("Box", "Wall", [0.3, 6.5, wall_len])),
        obj("Ceiling", (0, 6.2, wall_len / 2 - 6), mesh("Box", "Wall", [24, 0.2, wall_len])),
        obj("PlatformEdge", (0, 0.01, length + 1.2), mesh("Box", "EdgeLine", [24, 0.02, 0.3])),
        obj("TrackBed", (0, -0.6, length + 3.6), mesh("Box", "Rail", [60, 0.4, 4])),
        obj("RailNear", (0, -0.35, length + 2.9), mesh("Box", "Steel", [60, 0.1, 0.12])),
        obj("RailFar", (0, -0.35, length + 4.3), mesh("Box", "Steel", [60, 0.1, 0.12])),
        obj("Sign", (0, 4.6, length - 2), mesh("Box", "Sign", [5, 0.8, 0.1])),
    ]
    for i, z in enumerate(range(4, int(length), 10)):
        items.append(obj(f"PillarL{i}", (-6, 3, z), mesh("Box", "Pillar", [0.7, 6.2, 0.7])))
        items.append(obj(f"PillarR{i}", (6, 3, z), mesh("Box", "Pillar", [0.7, 6.2, 0.7])))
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
                                                       "shape": {"shapeType": "Sphere", "radius": 0.5}}],
                   rotation=(-90, 0, 0))
    objects = [
        obj("Level", (0, 0, 0), [
            {"type": "SoundsInstaller", "installer": "settings/SoundPlayerInstaller"},
            {"type": "LevelInstaller", "gameConfig": "settings/GameConfig"},
            {"type": "LevelManager"}]),
        obj("Sounds", (0, 0, 0), [{"type": "SoundManager"}]),
        obj("Light", (0, 8, 0), [{"type": "Light", "intensity": 1.1}], rotation=(55, -25, 0)),
        obj("Main Camera", (0, 6, -8), [{"type": "Camera", "isMain": True, "fieldOfView": 55},
                                        {"type": "CameraBrain", "id": "brain"}, {"type": "AudioListener"}]),
        obj("Train Camera", (0, 0, 0), [{"type": "CommuterCamera", "brain": "brain", "trainCam": "trainCam",
                                         "showTrainTime": 1}]),
        cameras,
        station(length),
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
