"""The station around the track: walls with posters, the tiled hall floor, the ceiling and its
lights, benches, bins, adverts and signs, laid out block by block, and each level's palette (its
time of day, fog, sky, floor and wall tints, the light).

The level generator (tools/make-levels.py) takes its looks from `PALETTES` (fog and sky, and per
level `light` and `music_object`) and dresses each piece with tools/art/station_dressing.py, which
uses `thing` and `level_materials` from here; the kit generator (tools/content/make_station.py)
dresses the kit scene's straight track with `station` (`block` for each block, `ends` for the
stretch before the start and the platform). Everything is placed from the level's number and the
block's index only, so the output is the same on every run.
"""
import json
import os

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
BLOCK = 12.0
ROOF = 12.0  # the hall's height (the walls' and pillars' models reach it)
HALF = 7.7  # the hall's half width: walls close enough to frame a portrait screen

# Per level: name, time of day, sky (top, horizon, bottom), fog (colour, start, end), floor and
# wall tints (calm, light), the light (colour, intensity). Hazards keep their own warm colours.
PALETTES = [
    ("First Train", "morning", [0.38, 0.62, 0.95], [1.00, 0.86, 0.70], [0.70, 0.76, 0.86], [0.93, 0.88, 0.84], 30, 120,
     [0.69, 0.85, 1.00], [0.65, 0.82, 1.00], [1.00, 0.95, 0.88], 0.95),
    ("Moving Walk", "morning", [0.45, 0.70, 0.98], [0.98, 0.90, 0.78], [0.72, 0.78, 0.88], [0.94, 0.91, 0.86], 30, 120,
     [0.78, 1.00, 0.87], [0.69, 0.96, 0.82], [1.00, 0.96, 0.90], 0.95),
    ("Push Back", "noon", [0.20, 0.56, 0.98], [0.78, 0.90, 1.00], [0.66, 0.76, 0.90], [0.84, 0.91, 0.98], 32, 125,
     [1.00, 0.91, 0.69], [1.00, 0.89, 0.65], [1.00, 1.00, 0.98], 1.0),
    ("Crossing Crowd", "noon", [0.18, 0.62, 0.92], [0.80, 0.94, 0.98], [0.66, 0.80, 0.86], [0.86, 0.94, 0.97], 32, 125,
     [0.89, 0.82, 1.00], [0.85, 0.78, 1.00], [1.00, 1.00, 0.98], 1.0),
    ("Side Gate", "evening", [0.36, 0.30, 0.66], [1.00, 0.66, 0.46], [0.62, 0.50, 0.56], [0.96, 0.76, 0.64], 28, 115,
     [1.00, 0.82, 0.69], [1.00, 0.74, 0.56], [1.00, 0.86, 0.72], 0.9),
    ("Glove Up", "rush hour", [0.96, 0.62, 0.30], [1.00, 0.86, 0.60], [0.80, 0.66, 0.52], [1.00, 0.90, 0.74], 26, 110,
     [0.74, 0.87, 1.00], [0.78, 0.87, 1.00], [1.00, 0.94, 0.82], 0.95),
    ("Close Call", "noon", [0.10, 0.66, 0.86], [0.74, 0.96, 0.96], [0.60, 0.80, 0.82], [0.82, 0.96, 0.96], 32, 125,
     [1.00, 0.87, 0.78], [1.00, 0.82, 0.74], [1.00, 1.00, 0.98], 1.0),
    ("Both Ways", "evening", [0.44, 0.24, 0.60], [1.00, 0.58, 0.50], [0.58, 0.44, 0.56], [0.96, 0.72, 0.70], 28, 115,
     [0.78, 0.96, 0.91], [0.74, 0.96, 0.91], [1.00, 0.84, 0.74], 0.9),
    ("Two Queues", "night", [0.06, 0.08, 0.26], [0.30, 0.30, 0.58], [0.20, 0.20, 0.34], [0.40, 0.40, 0.62], 24, 100,
     [0.82, 0.87, 1.00], [0.69, 0.78, 1.00], [0.86, 0.90, 1.00], 0.85),
    ("Quick Gates", "morning", [0.50, 0.72, 1.00], [1.00, 0.92, 0.80], [0.74, 0.80, 0.90], [0.96, 0.93, 0.88], 30, 125,
     [1.00, 0.82, 0.87], [1.00, 0.78, 0.82], [1.00, 0.96, 0.90], 0.95),
    ("Near Miss", "rush hour", [1.00, 0.52, 0.36], [1.00, 0.80, 0.62], [0.80, 0.60, 0.54], [1.00, 0.86, 0.74], 26, 110,
     [0.74, 0.91, 1.00], [0.69, 0.91, 1.00], [1.00, 0.92, 0.80], 0.95),
    ("Long Commute", "evening", [0.28, 0.30, 0.70], [1.00, 0.70, 0.52], [0.58, 0.52, 0.62], [0.96, 0.80, 0.70], 28, 130,
     [0.87, 1.00, 0.78], [0.82, 1.00, 0.74], [1.00, 0.88, 0.76], 0.9),
    ("Rush Hour", "rush hour", [0.98, 0.46, 0.24], [1.00, 0.76, 0.50], [0.76, 0.56, 0.46], [1.00, 0.84, 0.66], 24, 105,
     [0.82, 0.82, 1.00], [0.78, 0.78, 1.00], [1.00, 0.90, 0.78], 0.95),
    ("Night Shift", "night", [0.04, 0.10, 0.24], [0.22, 0.40, 0.56], [0.16, 0.24, 0.32], [0.32, 0.48, 0.62], 24, 100,
     [0.78, 1.00, 0.91], [0.69, 1.00, 0.87], [0.82, 0.94, 1.00], 0.85),
    ("Last Train", "night", [0.02, 0.03, 0.14], [0.34, 0.20, 0.50], [0.14, 0.12, 0.26], [0.40, 0.30, 0.58], 22, 100,
     [1.00, 0.87, 0.74], [1.00, 0.82, 0.65], [1.00, 0.86, 0.78], 0.85),
]


def palette(number):
    """The palette of level `number` (from 1); numbers past the list wrap around."""
    p = PALETTES[(number - 1) % len(PALETTES)]
    keys = ("name", "time", "skyTop", "skyHorizon", "skyBottom", "fog", "fogStart", "fogEnd", "floor", "wall",
            "lightColor", "lightIntensity")
    return dict(zip(keys, p))


def save(relative, data):
    full = os.path.join(CONTENT, relative)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def tinted(name, rgb, shader="Toon"):
    save("materials/%s.json" % name, {"type": "Material", "shader": shader, "texture": "textures/Station.png",
                                      "colors": [{"name": "_Color", "value": list(rgb) + [1.0]},
                                                 {"name": "_ShadowColor", "value": [0.62, 0.66, 0.80, 1.0]}]})
    return "materials/" + name


def level_materials(number):
    """Writes the level's floor and wall materials (the atlas under its tints); returns their paths."""
    p = palette(number)
    return (tinted("levels/Floor%d" % number, p["floor"]), tinted("levels/Wall%d" % number, p["wall"]))


def look_object(number):
    """The level's fog and sky setters; writes its sky material."""
    p = palette(number)
    sky = "materials/sky/Level%d" % number
    save(sky + ".json", {"type": "Material", "shader": "Sky/Gradient", "colors": [
        {"name": "_TopColor", "value": p["skyTop"] + [1]}, {"name": "_HorizonColor", "value": p["skyHorizon"] + [1]},
        {"name": "_BottomColor", "value": p["skyBottom"] + [1]}]})
    return {"name": "Look", "components": [
        {"type": "FogSetter", "fog": True, "fogColor": p["fog"] + [1], "fogMode": "Linear", "fogDensity": 0.01,
         "fogStartDistance": p["fogStart"], "fogEndDistance": p["fogEnd"]},
        {"type": "SkyboxSetter", "skyboxMaterial": sky}]}


def music_object(number):
    """The level's music: the loop of its time of day (tools/make-sounds.py), everywhere at once."""
    clip = "sounds/music/%s.wav" % palette(number)["time"].replace(" ", "_")
    return {"name": "Music", "components": [
        {"type": "AudioSource", "clip": clip, "loop": True, "playOnAwake": True, "spatialBlend": 0, "volume": 1}]}


def light(number, light_object):
    """Gives the kit's light the level's colour and strength."""
    p = palette(number)
    for c in light_object["components"]:
        if c["type"] == "Light":
            c["color"] = p["lightColor"] + [1]
            c["intensity"] = p["lightIntensity"]
    return light_object


def thing(name, model, position, material="materials/Atlas", rotation=None, shadows=True):
    o = {"name": name, "transform": {"position": [round(v, 3) for v in position]}}
    if rotation:
        o["transform"]["rotation"] = list(rotation)
    renderer = {"type": "MeshRenderer", "materials": [material]}
    if not shadows:
        renderer["castShadows"] = False
    o["components"] = [{"type": "MeshFilter", "model": "models/%s.glb" % model}, renderer]
    return o


def shell(number, z, tag, roof=True, floor_model="HallFloor", picture=None):
    """Floor, walls and (under the roof) the ceiling with its lights for 12 m from z."""
    floor, wall = "materials/levels/Floor%d" % number, "materials/levels/Wall%d" % number
    picture = picture or ("WallA" if int(z / BLOCK) % 2 == 0 else "WallB")
    items = [thing("Floor " + tag, floor_model, (0, -0.02, z), floor, shadows=False),
             thing("Wall L " + tag, picture, (-HALF, 0, z), wall, shadows=False),
             thing("Wall R " + tag, picture, (HALF, 0, z + BLOCK), wall, rotation=(0, 180, 0), shadows=False)]
    if roof:
        items.append(thing("Ceiling " + tag, "Ceiling", (0, ROOF, z), wall, shadows=False))
        for x in (-2.6, 2.6):
            items.append(thing("Light %s %+d" % (tag, x), "CeilingLight", (x, ROOF - 2.0, z + 6), "materials/AtlasLit",
                               shadows=False))
    return items


def block(number, index, letter, z=0.0, position=None, yaw=0.0):
    """The dressing of block `index` (0 = the first after the start) of level `number`: one object
    whose children are laid out along its local +z from 0 to 12 m, standing at `position` (default
    (0, 0, z)) turned by `yaw` degrees, so a route that turns can place each block on its own."""
    tag = "%d" % (index + 1)
    group = {"name": "Block %s" % tag, "transform": {"position": list(position or (0, 0, z))}, "components": []}
    if yaw:
        group["transform"]["rotation"] = [0, yaw, 0]
    z = 0.0
    items = shell(number, z, tag, picture="WallA" if index % 2 else "WallB")
    # props by the walls, away from the walking lane and the crossings in the block's middle
    side = -1 if (index + number) % 2 else 1
    pick = (index * 7 + number * 3) % 4
    if pick == 0:
        items.append(thing("Bench " + tag, "Bench", (side * 7.0, 0, z + 2.5), rotation=(0, 90 * side, 0)))
        items.append(thing("Bin " + tag, "Bin", (side * 7.1, 0, z + 4.3)))
    elif pick == 1:
        items.append(thing("Advert " + tag, "Advert", (side * 6.9, 0, z + 4.0), rotation=(0, 90, 0)))
    elif pick == 2:
        items.append(thing("Bench " + tag, "Bench", (side * 7.0, 0, z + 9.5), rotation=(0, 90 * side, 0)))
        items.append(thing("Bench B " + tag, "Bench", (-side * 7.0, 0, z + 2.5), rotation=(0, -90 * side, 0)))
    else:
        items.append(thing("Bin " + tag, "Bin", (side * 7.1, 0, z + 10.0)))
    # one prop beside the lane at the block's start, where no hazard of the plans stands or walks
    # (gates, crossings and queues keep to the block's middle and far half)
    near = 1 if (index + number) % 2 else -1
    if index % 2 == 0:
        items.append(thing("Advert near " + tag, "Advert", (near * 3.7, 0, z + 0.8)))
    else:
        items.append(thing("Bin near " + tag, "Bin", (near * 3.3, 0, z + 0.8)))
    if index % 3 == 1:  # a sign towards the trains, over the side of the hall
        items.append(thing("Sign " + tag, "Sign", (-side * 4.8, 4.7, z + 10.5), "materials/AtlasLit", shadows=False))
    group["children"] = items
    return group


def ends(number, end_z):
    """The stretch behind the start (12 m) and the platform past the end: the roof ends over the
    platform's edge, so the sky of the level's time of day shows over the train."""
    items = shell(number, -BLOCK, "back") + shell(number, 0.0, "start")
    items += shell(number, end_z, "platform", roof=False, floor_model="PlatformFloor")
    items.append(thing("Ceiling platform", "Ceiling", (0, ROOF, end_z - 6), "materials/levels/Wall%d" % number,
                       shadows=False))
    for x in (-5.0, 5.0):  # over the platform's sides, clear of the view down the lane
        items.append(thing("Platform Sign %+d" % x, "PlatformSign", (x, 6.2, end_z + 1.0), "materials/AtlasLit",
                           shadows=False))
    items.append(thing("Bench start", "Bench", (-7.0, 0, 3.0), rotation=(0, -90, 0)))
    items.append(thing("Bin start", "Bin", (7.1, 0, 2.0)))
    return items


def station(number, track, start_z, end_z):
    """Every piece of dressing of a level as one object's children."""
    children = ends(number, end_z)
    for i, letter in enumerate(track):
        children.append(block(number, i, letter, start_z + BLOCK * i))
    level_materials(number)
    return {"name": "Dressing", "transform": {"position": [0, 0, 0]}, "components": [], "children": children}
