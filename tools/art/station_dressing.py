"""The dressing of one piece of a station level, loaded by tools/make-levels.py: it adds our models
to the shell the level generator builds (floor, walls with passages, ceiling, pillars), in the
piece's own coordinates (the route runs along +z from 0; a straight piece is 12 m long, a turn fills
a 16 m square). Props keep clear of where the piece's hazards stand and walk. `level` (set by the
generator before a level's pieces) picks the level's floor and wall tints (tools/art/dressing.py).
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dressing  # noqa: E402

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
level = 1  # the look (palette number, from 1) of the level being dressed
WALL_X = 7.95  # just inside the generator's walls (at 8), so the pictures show in front of them
STRAIGHT = {"hall", "walkway", "walkway_back", "run"}
TURNS = {"left", "right", "corner_left", "corner_right", "bend_left", "bend_right", "turn_left", "turn_right"}


def thing(name, model, position, material="materials/Atlas", rotation=None, scale=None, shadows=True):
    made = dressing.thing(name, model, position, material, rotation, shadows)
    if scale:
        made["transform"]["scale"] = list(scale)
    return made


def busy(hazards, z0, z1):
    """Whether a hazard stands or walks between z0 and z1 along the piece."""
    return any(z0 - 2.5 <= h["at"] <= z1 + 2.5 for h in hazards)


def passages(hazards):
    return any(h["kind"] in ("cross", "queue", "start_cross") for h in hazards)


def lights(z):
    return [thing("Light %+d" % x, "CeilingLight", (x, dressing.ROOF - 2.0, z), "materials/AtlasLit", shadows=False)
            for x in (-2.6, 2.6)]


SLOPES = {"stairs_up": 3.0, "stairs_down": -3.0, "escalator_up": 3.0, "escalator_down": -3.0}
BONUS = {"run", "bend_left", "bend_right", "turn_left", "turn_right"}
SIDE = {"left": 1, "corner_left": 1, "right": -1, "corner_right": -1}
TURN_LONG = 16 / 12  # a turn's walls are 16 m long: the 12 m wall models stretched along themselves


def turn_lights(side):
    """Two pairs of ceiling lights along the turn's curve, turned with it."""
    made = []
    for t in (0.25, 0.75):
        x, z = side * 8 * t * t, 16 * t * (1 - t) + 8 * t * t
        dx, dz = side * 16 * t, 16 * (1 - t)
        yaw = math.degrees(math.atan2(dx, dz))
        length = math.hypot(dx, dz)
        for across in (-2.6, 2.6):
            made.append(thing("Light %.2f %+d" % (t, across), "CeilingLight",
                              (x + across * dz / length, dressing.ROOF - 2.0, z - across * dx / length),
                              "materials/AtlasLit", rotation=(0, round(yaw, 2), 0), shadows=False))
    return made


def dress_turn(kind, floor, wall):
    """A turn or a corner: tiles over its square, poster walls on its two closed sides, the kiosk in its
    inside corner, lights along the curve and a sign on the far wall pointing the way on."""
    side = SIDE[kind]
    sign = "WallSign" if side > 0 else "WallSignLeft"  # the route leaves towards side * x
    return [thing("Tiles", "TurnFloor", (0, -0.02, 0), floor, shadows=False),
            thing("Posters Outer", "WallA", (-side * WALL_X, 0, 0), wall, scale=(1, 1, TURN_LONG), shadows=False),
            thing("Posters Far", "WallB", (-8, 0, 16 - (8 - WALL_X)), wall, rotation=(0, 90, 0),
                  scale=(1, 1, TURN_LONG), shadows=False),
            thing("Kiosk", "Kiosk", (side * 6, 0, 2)),
            thing("Roof", "Ceiling", (0, dressing.ROOF, 0), wall, scale=(1, 1, TURN_LONG), shadows=False),
            thing("Sign", sign, (0, 4.4, 15.8), "materials/AtlasLit", shadows=False)] + turn_lights(side)


def dress_slope(kind, floor, wall):
    """Stairs and escalators: the walls' pictures climb with the floor, tiles beside an escalator,
    lights over the flight (the steps and treads are the track's own)."""
    rise = SLOPES[kind]
    # the models climb along +z; a flight down is the same turned round from its far, low end
    at, turn = ((0, 0, 0), None) if rise > 0 else ((0, rise, 12), (0, 180, 0))
    made = [thing("Posters L", "SlopeWallA", (at[0] - WALL_X, at[1], at[2]), wall, rotation=turn, shadows=False),
            thing("Posters R", "SlopeWallB", (at[0] + WALL_X, at[1], at[2]), wall, rotation=turn, shadows=False)]
    tilt = -math.degrees(math.atan2(rise, 12))  # the roof follows the flight from its entry
    made.append(thing("Roof", "Ceiling", (0, dressing.ROOF, 0), wall, rotation=(round(tilt, 3), 0, 0),
                      scale=(1, 1, round(math.hypot(12, rise) / 12, 4)), shadows=False))
    if kind.startswith("escalator"):
        made.append(thing("Tiles", "SlopeFloor", (at[0], at[1] - 0.01, at[2]), floor, rotation=turn, shadows=False))
    for z in (3.0, 9.0):
        made += [thing("Light %+d %d" % (x, z), "CeilingLight", (x, dressing.ROOF - 2.0 + rise * z / 12, z),
                       "materials/AtlasLit", shadows=False) for x in (-2.6, 2.6)]
    return made


def dress_block(kind, hazards):
    floor, wall = dressing.level_materials(level)
    if kind in BONUS:
        return []  # the raised track is the path's own (dress_template)
    if kind in TURNS:
        return dress_turn(kind, floor, wall)
    if kind not in STRAIGHT:
        return dress_slope(kind, floor, wall)
    made = [thing("Tiles", "HallFloor", (0, -0.02, 0), floor, shadows=False)] + lights(6)
    if not passages(hazards):  # walls with posters where no commuter comes through
        picture = "WallA" if len(hazards) % 2 == 0 else "WallB"
        made += [thing("Posters L", picture, (-WALL_X, 0, 0), wall, shadows=False),
                 thing("Posters R", picture, (WALL_X, 0, 12), wall, rotation=(0, 180, 0), shadows=False)]
    if not busy(hazards, 0, 2):  # a prop beside the lane where the piece begins
        made.append(thing("Bin near", "Bin", (3.3, 0, 0.8)) if hazards else
                    thing("Advert near", "Advert", (-3.7, 0, 0.8)))
    if not busy(hazards, 9, 12):  # furniture by the walls at the far end
        made += [thing("Bench", "Bench", (7.0, 0, 10.0), rotation=(0, 90, 0)),
                 thing("Bin", "Bin", (-7.1, 0, 10.5))]
    if not hazards:  # beside the lane at eye height: a sign hung high would pass behind the HUD
        made.append(thing("Sign", "SignPylon", (4.6, 0, 10.5), "materials/AtlasLit", shadows=False))
    return made


# ---------------------------------------------------------------- what the generator's boxes become
def visuals_off(box):
    """The box without its drawing: a collider stays a collider."""
    box["components"] = [c for c in box["components"] if c["type"] not in ("MeshFilter", "MeshRenderer")]
    return box


def dress_shell(kind, boxes):
    """The generator's shell of a piece, less what our models draw instead: a turn's and a flight's floor,
    walls, roof and kiosk (the tiles, poster walls, roof and kiosk above); all of a bonus piece's but the floor's
    collider (the bonus track runs in the open air)."""
    if kind in BONUS:
        return [visuals_off(b) for b in boxes if any(c["type"] == "BoxCollider" for c in b["components"])]
    if kind in TURNS or kind in SLOPES:
        return [visuals_off(b) for b in boxes]
    return boxes


# The track pieces' own surfaces: the generator's boxes give way to the models that follow the route.
TRACK = {
    "templates/track/TurnLeft": ("LaneTurnLeft", None), "templates/track/TurnRight": ("LaneTurnRight", None),
    "templates/track/CornerLeft": ("LaneCornerLeft", None), "templates/track/CornerRight": ("LaneCornerRight", None),
    "templates/track/StairsUp": ("Stairs", None), "templates/track/StairsDown": ("Stairs", -3.0),
    "templates/track/EscalatorUp": ("EscalatorUp", None), "templates/track/EscalatorDown": ("EscalatorDown", -3.0),
    "templates/bonus/Run": ("BonusRun", None), "templates/bonus/Start": ("BonusStart", None),
    "templates/bonus/BendLeft": ("BonusBendLeft", None), "templates/bonus/BendRight": ("BonusBendRight", None),
    "templates/bonus/TurnLeft": ("BonusTurnLeft", None), "templates/bonus/TurnRight": ("BonusTurnRight", None),
    "templates/bonus/Platform": ("BonusPlatform", None),
}


def drawn_box(child):
    return any(c.get("primitive") == "Box" for c in child.get("components", [])) and not any(
        c["type"] in ("BoxCollider", "NodeComplex") for c in child.get("components", []))


def dress_template(path, template):
    """A track template with its drawn boxes replaced by its model (a flight down is the model of the
    flight up turned round from its low end)."""
    if path not in TRACK:
        return template
    name, drop = TRACK[path]
    at, turn = ((0, 0, 0), None) if drop is None else ((0, drop, 12), (0, 180, 0))
    kept = [c for c in template["children"] if not drawn_box(c)]
    template["children"] = [thing("Look", name, at, "materials/Atlas", rotation=turn)] + kept
    if name == "BonusPlatform":  # its lit sign, in the frame the model draws
        template["children"].append({"name": "Bonus Sign", "transform": {"position": [0, 4.2, 11.5],
                                                                          "scale": [2.6, 1.3, 1]},
                                     "components": [{"type": "SpriteRenderer", "sprite": "textures/signs/BONUS.png"}]})
    return template


# The bonus runs' props, found by the names the generator gives them: each box drawn as our model
# (colliders, ids and motions stay as they are).
PROPS = {("Cleaning Machine", "Head"): "CleaningMachine", ("Cleaning Machine", "Column"): "MachineColumn",
         ("Sliding Barrier", "Barrier"): "Barrier", ("Swinging Sign", "Sign"): "SwingingSign",
         ("Ticket Machine", "Body"): "TicketMachine", ("Rival Commuter", "Legs"): "RivalLegs",
         ("Rival Commuter", "Coat"): "RivalCoat", ("Rival Commuter", "Head"): "RivalHead"}
DOORS = {"materials/Gold": "StepDoorGold", "materials/bonus/GateGood": "StepDoorGreen",
         "materials/Steel": "StepDoorSteel", "materials/Red": "StepDoorRed"}


def as_model(obj, model):
    for c in obj["components"]:
        if c["type"] == "MeshFilter":
            c.clear()
            c.update({"type": "MeshFilter", "model": "models/%s.glb" % model})
        elif c["type"] == "MeshRenderer":
            c["materials"] = ["materials/Atlas"]


def dress_prop(obj, owner):
    for (prop, part), model in PROPS.items():
        if owner.startswith(prop) and obj["name"] == part:
            as_model(obj, model)
    if owner.startswith("Step Gate") and obj["name"].startswith("Door"):
        renderer = next(c for c in obj["components"] if c["type"] == "MeshRenderer")
        as_model(obj, DOORS[renderer["materials"][0]])
    sign = "textures/signs/%s.png" % obj["name"].split()[-1]
    if obj["name"].startswith("Step Gate") and os.path.exists(os.path.join(CONTENT, sign)):
        # its multiplier as a lit sign over its doors (tools/art/make_models.py draws X0.5 to X5)
        obj["children"].append({"name": "Multiplier Sign", "transform": {
            "position": [0, 2.8, -0.06], "scale": [1.2, 0.6, 1]}, "components": [
            {"type": "SpriteRenderer", "sprite": sign}]})
    if owner.startswith("Coin") and obj["name"] == "Disc":  # a fare token standing up, facing the runner
        obj["transform"] = {"position": obj["transform"]["position"]}
        as_model(obj, "Coin")
    for child in obj.get("children", []):
        dress_prop(child, obj["name"] if obj["name"] not in ("Arm",) else owner)


def dress_props(objects):
    """Every prop of a bonus run drawn as our model."""
    for obj in objects:
        for child in obj.get("children", []):
            dress_prop(child, obj["name"])
