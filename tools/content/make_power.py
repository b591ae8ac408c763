#!/usr/bin/env python3
"""Writes the close calls, power-up, glove stack and feedback parts of the content and adds them to the
test level that make_station.py writes. make_station.py runs this at its end, and this takes the
station's own helpers (write, obj, mesh, place, tone) from it, so the two write content the same way:
    python3 tools/content/make_station.py

Writes: the glove model and pickup, the glove resource, the commuter pieces, the effects (collect, hit,
power), the feedback bundles (settings/fx), the power-up sounds, and the templates of the parts the
player carries (templates/power/*: the stack, the sensors, the board). Then, in scenes/TestLevel.json
(never edit it by hand): the player gets its glove stack, pickup, close-call, punch and power sensors
and the power-up; gloves lie on the first stretch with a commuter to punch after them; three commuters
stand beside the path past the gate for the close calls, and one stands in the path for the ride to
knock away; a "Feedback"
object directs haptics, sounds and bundles. The crossing and queuing commuters get their reactions
(they break apart, or vanish) in their templates.
"""
import copy
import json
import math
import os
import struct
import sys
import wave


def _station():
    """The station's generator, which imports this module at its end (run as a script or imported)."""
    for name in ("make_station", "__main__"):
        module = sys.modules.get(name)
        if module is not None and os.path.basename(getattr(module, "__file__", "") or "") == "make_station.py":
            return module
    raise SystemExit("make_power: run tools/content/make_station.py; it writes the station, then runs this")


_kit = _station()
ROOT = _kit.ROOT
write, obj, mesh, place, tone = _kit.write, _kit.obj, _kit.mesh, _kit.place, _kit.tone

# Where things lie along the path (z; the path runs along x = 0 from z = 0).
GLOVES_Z = [3.0, 5.0, 7.0]
PUNCH_Z = 11.0
CLOSE_CALLS = [(1.25, 33.5), (-1.25, 35.5), (1.25, 37.5)]
KNOCKED_Z = 47.0  # in the path: only the ride that the close calls start gets past it


def read(relative):
    with open(os.path.join(ROOT, relative)) as f:
        return json.load(f)


def sweep(relative, freq, seconds, decay, rise):
    """A tone whose pitch moves by `rise` Hz a second (the station's tones hold theirs)."""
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
            v = math.sin(2 * math.pi * (freq + rise * t) * t) * math.exp(-t * decay) * 0.38
            frames += struct.pack("<h", int(v * 32767))
        w.writeframes(bytes(frames))


def burst(pid, count, color, speed=3.0, lifetime=0.6, size=0.12, destroy=True, radius=0.2):
    c = {"type": "ParticleSystem", "looping": False, "playOnAwake": destroy, "duration": 0.5, "rateOverTime": 0,
         "bursts": [{"time": 0, "count": count}], "startLifetime": lifetime, "startSpeed": speed,
         "startSize": size, "startColor": color, "maxParticles": count,
         "shape": {"shapeType": "Sphere", "radius": radius}}
    if pid:
        c["id"] = pid
    if destroy:
        c["stopAction"] = "Destroy"
    return c


# ---- materials, sounds ----
write("materials/Glove.json", {"type": "Material", "shader": "Standard",
                               "colors": [{"name": "_Color", "value": [0.86, 0.12, 0.10, 1.0]}]})
tone("sounds/glove_collect.wav", 880, 0.15, 18)
tone("sounds/glove_punch.wav", 140, 0.18, 22)
sweep("sounds/power_spawn.wav", 300, 0.45, 5, 900)
sweep("sounds/power_despawn.wav", 700, 0.45, 5, -700)

# ---- effects and bundles ----
# The glove pick-up's pop: a quick bright ring of sparks.
write("templates/fx/GloveCollect.json", obj("GloveCollectFx", components=[
    burst(None, 16, [1, 0.9, 0.3, 1], speed=4.5, lifetime=0.45, size=0.18, radius=0.3)]))
write("templates/fx/PunchHit.json", obj("PunchHitFx", components=[burst(None, 24, [1, 1, 1, 1], speed=4)]))
write("templates/fx/CommuterPieces.json", obj("CommuterPieces", components=[], children=[
    obj(f"Piece{i}", (0.25 * (i % 2) - 0.12, 0.4 + 0.35 * (i // 2), 0), mesh("Box", "CommuterCoat", [0.3, 0.3, 0.3]),
        rotation=(15 * i, 30 * i, 0)) for i in range(4)]))
write("settings/fx/GlovePunch.json", {"type": "FeedbackBundle",
                                      "cameraShakes": [{"amplitude": 0.12, "duration": 0.2, "frequency": 30}]})
write("settings/fx/Power.json", {"type": "FeedbackBundle",
                                 "flashes": [{"color": [1.0, 0.95, 0.6, 0.45], "duration": 0.3}],
                                 "cameraShakes": [{"amplitude": 0.08, "duration": 0.3, "frequency": 20}]})
# A close call: a warm flash and a spray of gold sparks at the commuter passed, with the rising "+10".
write("settings/fx/CloseCall.json", {"type": "FeedbackBundle",
                                     "flashes": [{"color": [1, 0.82, 0.3, 0.4], "duration": 0.3}],
                                     "particleBursts": [{"particles": "templates/fx/GloveCollect", "count": 14}]})
write("settings/fx/Win.json", {"type": "FeedbackBundle", "flashes": [{"color": [1, 1, 1, 0.5], "duration": 0.4}]})
write("settings/fx/Lose.json", {"type": "FeedbackBundle",
                                "flashes": [{"color": [0.9, 0.1, 0.1, 0.45], "duration": 0.35}],
                                "cameraShakes": [{"amplitude": 0.3, "duration": 0.35, "frequency": 28}]})

# ---- gloves: the carried model, the pickup and the resource ----
glove_model = obj("Glove", components=[{"type": "PunchGlove", "trail": "gloveTrail"}], children=[
    obj("Fist", (0, 0.1, 0), mesh("Box", "Glove", [0.26, 0.18, 0.3])),
    obj("Trail", (0, 0.1, 0), [{"type": "ParticleSystem", "id": "gloveTrail", "playOnAwake": False, "looping": True,
                                "duration": 0.3, "rateOverTime": 60, "startLifetime": 0.25, "startSpeed": 0.2,
                                "startSize": 0.08, "startColor": [1, 0.6, 0.4, 1], "maxParticles": 40,
                                "shape": {"shapeType": "Sphere", "radius": 0.05}}])])
write("templates/Glove.json", glove_model)
write("settings/resources/Glove.json", {"type": "ResourceData", "id": 1, "preview": "glove",
                                        "preview3d": "templates/Glove"})
pickup = obj("GlovePickup", components=[
    {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.6, 0], "size": [0.7, 1.2, 0.7]},
    {"type": "ResourceGainCollectible", "resourceData": "settings/resources/Glove", "gain": 1,
     "destroyOnCollect": True}], children=[
    obj("Fist", (0, 0.55, 0), mesh("Box", "Glove", [0.3, 0.22, 0.34]), rotation=(0, 35, 20))], tag="Resource")
write("templates/GlovePickup.json", pickup)


# ---- commuters: one that stands (punched or passed close by) and the reactions of the others ----
def standing_commuter(name, position, reaction, key):
    # The station kit's commuter (tools/art models), standing still; its look is picked like the others'.
    heads = ["CommuterHeadShort", "CommuterHeadBun", "CommuterHeadHat", "CommuterHeadRed"]
    coats = [f"materials/Coat{i}" for i in range(1, 7)]
    glb = lambda part: {"type": "MeshFilter", "model": f"models/{part}.glb"}
    atlas = {"type": "MeshRenderer", "materials": ["materials/Atlas"]}
    body_children = [obj(h, (0, 0.72, 0), [glb(h), dict(atlas)], id=f"{key}{h}") for h in heads]
    body_children.append(obj("ShoulderBag", (0, 0, 0), [glb("ShoulderBag"), dict(atlas, castShadows=False)],
                             id=f"{key}Bag"))
    model = obj("Model", components=[
        {"type": "CommuterLook", "seed": 23, "coats": coats, "coatRenderers": [f"{key}Body", f"{key}ArmL", f"{key}ArmR"],
         "heads": [f"{key}{h}" for h in heads], "extras": [f"{key}Bag"], "heightRange": [0.92, 1.08]}], children=[
        obj("Body", (0, 0.8, 0), [glb("CommuterTorso"),
                                  {"type": "MeshRenderer", "id": f"{key}Body", "materials": [coats[0]]},
                                  {"type": "BoxCollider", "isTrigger": True, "size": [0.5, 0.8, 0.4], "center": [0, 0.4, 0]},
                                  {"type": "Rigidbody", "mass": 5, "isKinematic": True},
                                  {"type": "PlayerRagdoll", "id": f"{key}Ragdoll"}], children=body_children),
        obj("ArmL", (-0.27, 1.42, 0), [glb("CommuterArm"), {"type": "MeshRenderer", "id": f"{key}ArmL",
                                                            "materials": [coats[0]]}], rotation=(0, 0, -6)),
        obj("ArmR", (0.27, 1.42, 0), [glb("CommuterArm"), {"type": "MeshRenderer", "id": f"{key}ArmR",
                                                           "materials": [coats[0]]}], rotation=(0, 0, 6)),
        obj("LegL", (-0.1, 0.8, 0), [glb("CommuterLeg"), dict(atlas)]),
        obj("LegR", (0.1, 0.8, 0), [glb("CommuterLeg"), dict(atlas)])])
    comps = [{"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0]},
             {"type": "ResourceDrop", "resourceData": "settings/resources/Glove", "drop": 1, "maxDrop": 1}]
    if reaction == "ragdoll":
        comps.append({"type": "ResourceDropRagdoll", "_renderer": f"{key}Body", "ragdoll": f"{key}Ragdoll"})
    else:
        comps.append({"type": "ResourceDropFracture", "fracturedObject": "templates/fx/CommuterPieces"})
    return obj(name, position, comps, [model], tag="Obstacle")


write("templates/StandingCommuter.json", standing_commuter("StandingCommuter", (0, 0, 0), "ragdoll", "standing"))

for template, reaction in (("templates/Commuter.json", {"type": "ResourceDropFracture",
                                                        "fracturedObject": "templates/fx/CommuterPieces"}),
                           ("templates/WaitingCommuter.json", {"type": "ResourceDropDestroy"})):
    data = read(template)
    data["components"] = [c for c in data["components"] if not c["type"].startswith("ResourceDrop") or
                          c["type"] == "ResourceDrop"]
    for c in data["components"]:
        if c["type"] == "ResourceDrop":
            c["resourceData"] = "settings/resources/Glove"
            c["maxDrop"] = 1
    data["components"].append(reaction)
    write(template, data)


# ---- what the player carries ----
def player_parts():
    stack_root = obj("StackRoot", (0, 1.45, -0.32), [], id="stackRoot")
    pickup_sensor = obj("PickupSensor", (0, 0, 0), [
        {"type": "SphereCollider", "isTrigger": True, "radius": 0.5, "center": [0, 0.8, 0]},
        {"type": "ResourceTriggerGain"}])
    close_call = obj("CloseCallSensor", (0, 0, 0), [
        {"type": "SphereCollider", "isTrigger": True, "radius": 1.6, "center": [0, 1.0, 0]},
        {"type": "CloseCallSensor", "id": "closeCallSensor"},
        {"type": "FeedbackPlayer", "bundle": "settings/fx/CloseCall"}])
    punch = obj("PunchSensor", (0, 0, 0), [
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 1.0, 2.4], "size": [1.0, 2.0, 1.8]},
        {"type": "PlayerPunchSensor", "id": "punchSensor"}])
    # The ride's trail: sparks left behind the board while the power sensor is on (the ride only);
    # they are emitted where the board is and stay there, so they stream out behind it.
    trail = obj("Trail", (0, 0.12, -0.6), [
        {"type": "ParticleSystem", "looping": True, "playOnAwake": True, "duration": 1, "rateOverTime": 50,
         "startLifetime": 0.45, "startSpeed": 0.3, "startSize": 0.16, "startColor": [1, 0.82, 0.3, 1],
         "maxParticles": 40, "additive": True, "shape": {"shapeType": "Sphere", "radius": 0.18}}])
    power = obj("PowerSensor", (0, 0, 0), [
        {"type": "SphereCollider", "isTrigger": True, "radius": 1.2, "center": [0, 1.0, 0.6]},
        {"type": "PlayerPowerSensor", "id": "powerSensor"}], [trail], active=False)
    spawn_fx = obj("PowerSpawnFx", (0, 0.5, 0), [burst("powerSpawnFx", 40, [1, 0.9, 0.4, 1], speed=5, destroy=False,
                                                        radius=0.5)])
    despawn_fx = obj("PowerDespawnFx", (0, 0.5, 0), [burst("powerDespawnFx", 30, [0.6, 0.8, 1, 1], speed=4,
                                                          destroy=False, radius=0.5)])
    components = [
        {"type": "LinearStackModule", "stackRoot": "stackRoot", "stackGap": 0.2},
        {"type": "PlayerResource", "collectEffect": "templates/fx/GloveCollect", "punchHitEffect": "templates/fx/PunchHit"},
        {"type": "PlayerPowerup", "closeCallSensor": "closeCallSensor", "punchSensor": "punchSensor",
         "powerSensor": "powerSensor", "spawnEffect": "powerSpawnFx", "despawnEffect": "powerDespawnFx",
         "closeCallToPower": 3, "powerupDuration": 5}]
    children = [stack_root, pickup_sensor, close_call, punch, power, spawn_fx, despawn_fx]
    return components, children


components, children = player_parts()
write("templates/power/PlayerPowerParts.json", obj("PlayerPowerParts", components=components, children=children))
write("templates/power/Board.json", obj("Board", (0, 0.1, 0), [{"type": "MeshFilter", "model": "models/Board.glb"},
                                                              {"type": "MeshRenderer", "materials": ["materials/Atlas"]}]))


def feedback():
    return obj("Feedback", components=[
        {"type": "FeedbackPlayer", "id": "feedbackPlayer"},
        {"type": "FeedbackManager", "feedbackPlayer": "feedbackPlayer",
         "glovePunchFb": "settings/fx/GlovePunch", "powerFb": "settings/fx/Power",
         "winFb": "settings/fx/Win", "winSound": "sounds/win.wav", "loseFb": "settings/fx/Lose",
         "glovePunchSound": "sounds/glove_punch.wav", "gloveCollectSound": "sounds/glove_collect.wav",
         "powerSpawnSound": "sounds/power_spawn.wav", "powerDespawnSound": "sounds/power_despawn.wav"}])


def find(objects, name):
    for o in objects:
        if o["name"] == name:
            return o
    raise SystemExit(f"make_power: scenes/TestLevel.json has no object '{name}'")


def add_to_test_level():
    level = read("scenes/TestLevel.json")
    objects = level["objects"]
    if any(o["name"] == "Feedback" for o in objects):
        raise SystemExit("make_power: scenes/TestLevel.json has its power parts already; run make_station.py first")
    player = find(objects, "Player")
    player["components"] += copy.deepcopy(components)
    player.setdefault("children", []).extend(copy.deepcopy(children))
    gloves = [place(pickup, f"Glove {i}", (0, 0, z)) for i, z in enumerate(GLOVES_Z)]
    punched = standing_commuter("Punched Commuter", (0, 0, PUNCH_Z), "ragdoll", "punched")
    passed = [standing_commuter(f"Close Call {i}", (x, 0, z), "fracture", f"closeCall{i}") for i, (x, z) in enumerate(CLOSE_CALLS)]
    knocked = standing_commuter("Knocked Commuter", (0, 0, KNOCKED_Z), "fracture", "knocked")
    objects += [feedback()] + gloves + [punched] + passed + [knocked]
    write("scenes/TestLevel.json", level)


add_to_test_level()
print("wrote the power-up, glove and feedback parts and added them to scenes/TestLevel.json")
