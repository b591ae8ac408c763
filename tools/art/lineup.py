#!/usr/bin/env python3
"""Adds a line-up scene (scenes/Lineup.json, "Lineup" in the build list) to a copy of the content:
the player's model and the board in front of eight commuters dressed by CommuterLook, on the hall's floor, seen from
the front. Used by shoot-references.sh for docs/look/lineup.png; never run it on the shipped content.
    python3 tools/art/lineup.py CONTENT_COPY
"""
import json
import os
import sys

KEEP = {"MeshFilter", "MeshRenderer", "CommuterLook"}  # what draws, and what dresses


def load(root, path):
    with open(os.path.join(root, path)) as f:
        return json.load(f)


def looks_only(o, suffix):
    """The object's drawing and dressing alone (no gameplay, physics or animation), ids suffixed."""
    made = {k: v for k, v in o.items() if k not in ("components", "children")}
    if "id" in made:
        made["id"] += suffix
    comps = []
    for c in o.get("components", []):
        if c["type"] not in KEEP:
            continue
        c = dict(c)
        if "id" in c:
            c["id"] += suffix
        for key in ("coatRenderers", "heads", "extras"):
            if key in c:
                c[key] = [r + suffix for r in c[key]]
        comps.append(c)
    made["components"] = comps
    made["children"] = [looks_only(ch, suffix) for ch in o.get("children", [])]
    return made


def find(o, name):
    if o["name"] == name:
        return o
    for ch in o.get("children", []):
        hit = find(ch, name)
        if hit:
            return hit
    return None


def placed(o, name, position, rotation=(0, 0, 0)):
    o = dict(o)
    o["name"] = name
    o["transform"] = {"position": list(position), "rotation": list(rotation)}
    return o


def kit(root):
    """The station's pieces in one view: a ticket gate on the lane, a walkway, the furniture."""
    glb = lambda name, model, position, rotation=(0, 0, 0), material="materials/Atlas": {
        "name": name, "transform": {"position": list(position), "rotation": list(rotation)},
        "components": [{"type": "MeshFilter", "model": "models/%s.glb" % model},
                       {"type": "MeshRenderer", "materials": [material]}]}
    gate = looks_only(load(root, "templates/Gate.json"), "_gate")
    walkway = looks_only(load(root, "templates/track/Walkway.json"), "_walk")
    lane = looks_only(load(root, "templates/track/Hall.json"), "_lane")
    return [placed(lane, "Lane", (0, 0, -12)), placed(gate, "Gate", (0, 0, 1.5)), placed(walkway, "Walkway", (0, 0, 4)),
            glb("Pillar", "Pillar", (-3.2, 0, 5)), glb("Bench", "Bench", (3.4, 0, 1.0), (0, -90, 0)),
            glb("Bin", "Bin", (3.3, 0, -0.8)), glb("Advert", "Advert", (-3.4, 0, 0.5), (0, 20, 0)),
            glb("Sign", "Sign", (0, 3.6, 6), material="materials/AtlasLit")]


def main(root):
    commuter = find(load(root, "templates/Commuter.json"), "Model")
    player = find(load(root, "templates/Player.json"), "Model")
    objects = [
        {"name": "Main Camera", "transform": {"position": [0, 1.9, -6.5], "rotation": [8, 0, 0]},
         "components": [{"type": "Camera", "isMain": True, "fieldOfView": 40}]},
        {"name": "Light", "transform": {"position": [0, 8, 0], "rotation": [40, 25, 0]},
         "components": [{"type": "Light", "intensity": 0.95}]},
        {"name": "Look", "components": [
            {"type": "FogSetter", "fog": True, "fogColor": [0.93, 0.88, 0.84, 1], "fogMode": "Linear",
             "fogStartDistance": 30, "fogEndDistance": 120},
            {"type": "SkyboxSetter", "skyboxMaterial": "materials/sky/Level1"}]},
        {"name": "Floor", "transform": {"position": [0, 0, -6]},
         "components": [{"type": "MeshFilter", "model": "models/HallFloor.glb"},
                        {"type": "MeshRenderer", "materials": ["materials/levels/Floor1"]}]},
        {"name": "Floor Near", "transform": {"position": [0, 0, -18]},
         "components": [{"type": "MeshFilter", "model": "models/HallFloor.glb"},
                        {"type": "MeshRenderer", "materials": ["materials/levels/Floor1"]}]},
        {"name": "Wall", "transform": {"position": [-6, 0, 3], "rotation": [0, 90, 0]},
         "components": [{"type": "MeshFilter", "model": "models/WallA.glb"},
                        {"type": "MeshRenderer", "materials": ["materials/levels/Wall1"]}]},
    ]
    places = [(-0.8, 0.6), (0.8, 0.6), (-1.5, 1.6), (1.5, 1.6), (-0.45, 2.6), (0.45, 2.6), (-1.2, 3.6), (1.2, 3.6)]
    for i, (x, z) in enumerate(places):
        c = looks_only(commuter, "_%d" % i)
        c["name"] = "Commuter %d" % i
        c["transform"] = {"position": [x, 0, z], "rotation": [0, 180 + 12 * x, 0]}
        objects.append(c)
    objects.append({"name": "Board", "transform": {"position": [1.0, 0.1, -1.0], "rotation": [0, 60, 0]},
                    "components": [{"type": "MeshFilter", "model": "models/Board.glb"},
                                   {"type": "MeshRenderer", "materials": ["materials/Atlas"]}]})
    p = looks_only(player, "_player")
    p["name"] = "Player"
    p["transform"] = {"position": [0, 0, 0], "rotation": [0, 180, 0]}
    objects.append(p)
    with open(os.path.join(root, "scenes/Lineup.json"), "w") as f:
        json.dump({"objects": objects}, f, indent=1)
    with open(os.path.join(root, "scenes/Kit.json"), "w") as f:
        eye = dict(objects[0], transform={"position": [1.5, 4.2, -8.5], "rotation": [20, -8, 0]})
        json.dump({"objects": [eye] + objects[1:5] + kit(root)}, f, indent=1)
    build = load(root, "build.json")
    # without the UI scene: nothing over the line-up
    build["scenes"] = [s for s in build["scenes"] if not (isinstance(s, dict) and s["name"] == "UI")]
    build["scenes"].append({"name": "Lineup", "file": "scenes/Lineup.json"})
    build["scenes"].append({"name": "Kit", "file": "scenes/Kit.json"})
    with open(os.path.join(root, "build.json"), "w") as f:
        json.dump(build, f, indent=1)


if __name__ == "__main__":
    main(sys.argv[1])
