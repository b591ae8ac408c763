"""The dressing of one piece of a station level, loaded by tools/make-levels.py: it adds our models
to the shell the level generator builds (floor, walls with passages, ceiling, pillars), in the
piece's own coordinates (the route runs along +z from 0; a straight piece is 12 m long, a turn fills
a 16 m square). Props keep clear of where the piece's hazards stand and walk. `level` (set by the
generator before a level's pieces) picks the level's floor and wall tints (tools/art/dressing.py).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import dressing  # noqa: E402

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


def dress_block(kind, hazards):
    floor, wall = dressing.level_materials(level)
    if kind in TURNS:
        return [thing("Tiles", "HallFloor", (0, -0.02, 0), floor, scale=(1, 1, 16 / 12), shadows=False)] + lights(8)
    if kind not in STRAIGHT:
        return lights(6)  # stairs and escalators: their own steps, lit from above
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
    if not hazards:
        made.append(thing("Sign", "Sign", (-4.8, 4.6, 10.5), "materials/AtlasLit", shadows=False))
    return made
