#!/usr/bin/env python3
"""Writes the game's models and textures: content/models/*.glb and content/textures/*.png.

Every model is one low-poly mesh coloured by the station atlas (atlas.py), so the whole kit draws
with a few shared materials. Sizes follow the templates that place them (tools/content/make_station.py):
a hall block is 24 x 12 m, the walking lane 4 m wide, a carriage 7.6 m long. Run it again after
changing a recipe (it writes the same bytes every time):
    python3 tools/art/make_models.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atlas  # noqa: E402
from atlas import swatch as S, region as R  # noqa: E402
from glb import Mesh, write_glb  # noqa: E402

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
MODELS = {}


def model(name):
    def register(fn):
        MODELS[name] = fn
        return fn
    return register


def flipped(uv):
    """The same rect read the other way round along u (a picture seen from its back)."""
    return (uv[2], uv[1], uv[0], uv[3])


def sub(uv, a0, b0, a1, b1):
    """Part (a0..a1 along u, b0..b1 along v, in 0..1) of an atlas rect."""
    u0, v0, u1, v1 = uv
    return (u0 + (u1 - u0) * a0, v0 + (v1 - v0) * b0, u0 + (u1 - u0) * a1, v0 + (v1 - v0) * b1)


# ---------------------------------------------------------------- station
@model("HallFloor")
def hall_floor(m):
    # the top face only (the level's collider does the rest): x -8..8, z 0..12; 16 of the picture's
    # 24 tile columns, the middle ones; picture x runs along world x, its rows along world +z
    u0, v0, u1, v1 = sub(R("hallfloor"), 1 / 6, 0, 5 / 6, 1)
    m.quad((-8, 0, 0), (16, 0, 0), (0, 0, 12), (u0, v1, u1, v0), (0, 1, 0))


@model("PlatformFloor")
def platform_floor(m):
    # the last 7.2 m before the platform's edge: the hall's tiles, x -8..8, z 0..7.2
    u0, v0, u1, v1 = sub(R("hallfloor"), 1 / 6, 0.4, 5 / 6, 1)
    m.quad((-8, 0, 0), (16, 0, 0), (0, 0, 7.2), (u0, v1, u1, v0), (0, 1, 0))


@model("Lane")
def lane(m):
    u0, v0, u1, v1 = R("lane")
    base = len(m.positions)
    m.quad((-2, 0.0, 0), (0, 0, 12), (4, 0, 0), (u0, v1, u1, v0), (0, 1, 0))
    m.box((-2.0, -0.05, 6), (0.06, 0.1, 12), S("slate"))
    m.box((2.0, -0.05, 6), (0.06, 0.1, 12), S("slate"))


def walkway(m, reverse):
    u0, v0, u1, v1 = R("walkway")
    uv = (u1, v0, u0, v1) if reverse else (u0, v0, u1, v1)
    m.quad((-1.8, 0.02, 0), (0, 0, 12), (3.6, 0, 0), uv, (0, 1, 0))
    for x in (-2.0, 2.0):  # balustrades: a steel skirt, a glass-coloured panel, the black handrail
        m.box((x, 0.15, 6), (0.3, 0.3, 12), S("steel"), top=S("steeldark"))
        m.box((x, 0.6, 6), (0.06, 0.6, 11.6), S("glass"))
        m.box((x, 0.95, 6), (0.16, 0.1, 12), S("rubber"))
    for z in (0.0, 12.0):  # comb plates at both ends
        m.box((0, 0.03, z), (3.6, 0.06, 0.3), S("yellow"))


@model("Walkway")
def walkway_up(m):
    walkway(m, False)


@model("WalkwayDown")
def walkway_down(m):
    walkway(m, True)


HALL_HEIGHT = 12.0  # high enough that a camera over the player's shoulder never meets the roof


def chevron(m, colour):
    # an arrow painted on the treads, pointing +z: two bars meeting at the tip
    for side in (-1, 1):
        start = len(m.positions)
        m.box((side * 0.42, 0.0, 0.0), (0.95, 0.02, 0.26), S(colour))
        m.rotate_y(start, side * 38, pivot=(0, 0, 0))


@model("Chevron")
def chevron_up(m):
    chevron(m, "arrowup")


@model("ChevronDown")
def chevron_down(m):
    chevron(m, "arrowdown")


def wall(m, picture):
    # 12 m along z, 0.3 m thick; the picture (6.5 m high) on both faces reads left to right, plain
    # paint above it up to the roof with a trim between
    uv = R(picture)
    m.quad((0.15, 0, 0), (0, 0, 12), (0, 6.5, 0), uv, (1, 0, 0))          # +x face, seen from +x
    m.quad((-0.15, 0, 12), (0, 0, -12), (0, 6.5, 0), uv, (-1, 0, 0))      # -x face
    m.box((0, 0.1, 6), (0.36, 0.2, 12), S("charcoal"))                    # skirting
    m.box((0, 6.6, 6), (0.36, 0.2, 12), S("stone"))                       # trim
    top = HALL_HEIGHT - 6.7
    m.quad((0.15, 6.7, 0), (0, 0, 12), (0, top, 0), S("paper"), (1, 0, 0))
    m.quad((-0.15, 6.7, 12), (0, 0, -12), (0, top, 0), S("paper"), (-1, 0, 0))


@model("WallA")
def wall_a(m):
    wall(m, "wallA")


@model("WallB")
def wall_b(m):
    wall(m, "wallB")


@model("Ceiling")
def ceiling(m):
    m.quad((-8, 0, 12), (16, 0, 0), (0, 0, -12), S("concrete"), (0, -1, 0))
    for x in (-6, 6):  # beams over the pillars
        m.box((x, -0.2, 6), (0.6, 0.4, 12), S("stone"))


@model("CeilingLight")
def ceiling_light(m):
    m.box((0, 0.06, 0), (1.4, 0.12, 3.2), S("steel"))
    m.quad((-0.6, -0.01, 1.5), (1.2, 0, 0), (0, 0, -3.0), R("lightpanel"), (0, -1, 0))
    m.box((0, 1.0, 0), (0.04, 1.9, 0.04), S("steeldark"))  # hangs 2 m below the roof


@model("Pillar")
def pillar(m):
    h = HALL_HEIGHT
    m.lathe((0, 0, 0), [(0.5, 0), (0.5, 0.35), (0.38, 0.45), (0.36, h - 0.6), (0.5, h - 0.3), (0.5, h)], 8, S("paper"))
    m.lathe((0, 0, 0), [(0.505, 0.35), (0.505, 0.5)], 8, S("yellow"), caps=False)
    m.box((0, 2.4, 0), (0.78, 0.5, 0.78), S("trainblue"), top=S("trainblue"))  # a line-colour band


@model("Bench")
def bench(m):
    for z in (-0.16, 0.0, 0.16):
        m.box((0, 0.46, z), (1.8, 0.05, 0.12), S("wood"), top=S("wood"))
    for z in (0.26,):
        m.box((0, 0.8, z), (1.8, 0.22, 0.05), S("wood"))
    for x in (-0.75, 0.75):
        m.box((x, 0.22, 0), (0.08, 0.44, 0.44), S("steeldark"))
        m.box((x, 0.62, 0.24), (0.06, 0.4, 0.06), S("steeldark"))


@model("Bin")
def bin_(m):
    m.lathe((0, 0, 0), [(0.26, 0), (0.3, 0.8), (0.3, 0.86)], 8, S("bin"))
    m.lathe((0, 0, 0), [(0.32, 0.86), (0.32, 0.94), (0.0, 0.98)], 8, S("charcoal"))
    m.box((0, 0.55, -0.29), (0.2, 0.16, 0.04), S("white"))


@model("Sign")
def station_sign(m):
    # a sign hanging from the ceiling, the picture on both faces; 4 x 0.5 m
    m.box((0, 0, 0), (4.1, 0.58, 0.08), S("ink"))
    m.quad((-2, -0.25, -0.05), (4, 0, 0), (0, 0.5, 0), R("signTrains"), (0, 0, -1))
    m.quad((2, -0.25, 0.05), (-4, 0, 0), (0, 0.5, 0), R("signTrains"), (0, 0, 1))
    for x in (-1.6, 1.6):
        m.box((x, 0.8, 0), (0.04, 1.1, 0.04), S("steeldark"))


@model("PlatformSign")
def platform_sign(m):
    m.box((0, 0, 0), (4.1, 0.58, 0.08), S("ink"))
    m.quad((-2, -0.25, -0.05), (4, 0, 0), (0, 0.5, 0), R("signPlatform"), (0, 0, -1))
    m.quad((2, -0.25, 0.05), (-4, 0, 0), (0, 0.5, 0), R("signMind"), (0, 0, 1))


@model("Advert")
def advert(m):
    # a free-standing advert on two feet, 1 x 2 m, a poster on each face
    m.box((0, 1.3, 0), (1.1, 2.0, 0.12), S("steel"))
    m.quad((-0.5, 0.35, -0.07), (1, 0, 0), (0, 1.9, 0), R("poster"), (0, 0, -1))
    m.quad((0.5, 0.35, 0.07), (-1, 0, 0), (0, 1.9, 0), R("poster2"), (0, 0, 1))
    for x in (-0.45, 0.45):
        m.box((x, 0.15, 0), (0.1, 0.3, 0.5), S("steeldark"))


@model("EdgeLine")
def edge_line(m):
    # the platform's edge: a yellow line of tactile paving and the white nosing over the drop
    m.box((0, 0.01, 0), (16, 0.02, 0.5), S("yellow"))
    for i in range(16):
        m.box((-7.5 + i, 0.03, 0), (0.5, 0.02, 0.3), S("orange"))
    m.box((0, -0.3, 0.35), (16, 0.6, 0.2), S("white"))


# ---------------------------------------------------------------- gates
@model("GatePost")
def gate_post(m):
    # a ticket gate's cabinet: 0.3 wide, 1.3 high, 1.2 deep, with a reader on top and a stripe
    m.box((0, 0.6, 0), (0.3, 1.2, 1.2), S("steel"), top=S("charcoal"))
    m.box((0, 1.25, 0), (0.32, 0.1, 1.24), S("charcoal"))
    m.box((0, 1.31, -0.3), (0.22, 0.04, 0.3), S("screen"))
    m.box((0, 0.9, 0), (0.31, 0.12, 1.21), S("orange"))
    m.box((0, 0.03, 0), (0.34, 0.06, 1.26), S("ink"))


@model("GateDoor")
def gate_door(m):
    # a door panel of the gate: tinted glass in a dark frame, 1.5 x 1.2 m, hinge at its middle's origin
    uv = R("gateglass")
    m.quad((-0.72, -0.56, -0.04), (1.44, 0, 0), (0, 1.12, 0), uv, (0, 0, -1))
    m.quad((0.72, -0.56, 0.04), (-1.44, 0, 0), (0, 1.12, 0), uv, (0, 0, 1))
    for y in (-0.58, 0.58):
        m.box((0, y, 0), (1.5, 0.05, 0.1), S("ink"))
    for x in (-0.73, 0.73):
        m.box((x, 0, 0), (0.05, 1.2, 0.1), S("ink"))


@model("LampHousing")
def lamp_housing(m):
    m.lathe((0, 0, 0), [(0.12, 0), (0.14, 0.06), (0.14, 0.1)], 8, S("charcoal"))


# ---------------------------------------------------------------- the train
@model("Carriage")
def carriage(m):
    # 7.6 m long (x), the platform side at z = -1.3; floor at 0.2, roof at 3.2; a door opening
    # 1.6 m wide in the middle of the platform side shows the lit inside.
    L, zf, zb = 7.6, -1.3, 1.7
    m.box((0, 0.35, 0.2), (L - 0.4, 0.3, 2.8), S("traindark"))  # underframe
    # platform side, around the door opening (x -0.8..0.8, y 0.5..2.7)
    for x0, x1 in ((-L / 2, -0.8), (0.8, L / 2)):
        w = x1 - x0
        cx = (x0 + x1) / 2
        m.box((cx, 0.95, zf), (w, 0.9, 0.06), S("trainwhite"))          # below the windows
        m.box((cx, 1.2, zf - 0.01), (w, 0.22, 0.06), S("trainblue"))    # the line's stripe
        m.box((cx, 2.95, zf), (w, 0.5, 0.06), S("trainwhite"))          # above the windows
        m.box((cx, 2.1, zf - 0.005), (w, 0.8, 0.05), S("trainwhite"))
        for wx in (cx - w / 4, cx + w / 4):                              # two windows each side
            m.box((wx, 2.1, zf - 0.03), (w / 2 - 0.35, 0.75, 0.02), S("windowlit"))
    m.box((0, 0.6, zf), (1.6, 0.2, 0.06), S("traindark"))  # door sill
    m.box((0, 2.95, zf), (1.6, 0.5, 0.06), S("trainwhite"))  # over the door (the sign hangs here)
    for x in (-0.82, 0.82):
        m.box((x, 1.7, zf - 0.03), (0.06, 2.2, 0.08), S("traindark"))
    # the far side and the ends: plain body with windows
    m.box((0, 1.7, zb), (L, 3.0, 0.06), S("trainwhite"))
    m.box((0, 1.2, zb + 0.01), (L, 0.22, 0.06), S("trainblue"))
    for x in (-L / 2, L / 2):
        m.box((x, 1.7, 0.2), (0.06, 3.0, 3.0), S("traindark"))
    # the roof, rounded by two slopes
    m.box((0, 3.25, 0.2), (L, 0.12, 3.0), S("chrome"), top=S("steel"))
    m.box((0, 3.42, 0.2), (L - 0.2, 0.22, 2.2), S("steel"))
    # the lit inside behind the door: floor, back wall, ceiling light, seats
    m.box((0, 0.62, 0.2), (L - 0.2, 0.04, 2.9), S("stone"))
    m.box((0, 3.12, 0.2), (L - 0.2, 0.06, 2.9), S("light"))
    for x in (-2.2, 2.2):
        m.box((x, 0.95, 1.2), (2.4, 0.5, 0.6), S("trainblue"))
        m.box((x, 1.4, 1.5), (2.4, 0.7, 0.12), S("trainblue"))
    for x in (-1.2, 1.2):
        m.box((x, 2.0, 0.2), (0.05, 2.6, 0.05), S("yellow"))  # grab poles
    # the rest of the train: the cab leads (the train comes in from +x and leaves towards -x), a
    # carriage follows; gangways between them
    closed_car(m, -7.8, nose=-1)
    closed_car(m, 7.8)
    for x in (-3.9, 3.9):
        m.box((x, 1.8, 0.2), (0.3, 2.4, 2.2), S("charcoal"))


def closed_car(m, cx, nose=0):
    """A neighbouring carriage, doors shut; `nose` -1 or 1 makes it the cab at that end."""
    L, zf, zb = 7.6, -1.3, 1.7
    m.box((cx, 0.35, 0.2), (L - 0.4, 0.3, 2.8), S("traindark"))
    for z, sign in ((zf, -1), (zb, 1)):
        m.box((cx, 1.7, z), (L, 3.0, 0.06), S("trainwhite"))
        m.box((cx, 1.2, z + 0.03 * sign), (L, 0.22, 0.04), S("trainblue"))
        for wx in (-2.4, 2.4):
            m.box((cx + wx, 2.1, z + 0.04 * sign), (2.0, 0.75, 0.02), S("windowlit"))
        m.box((cx, 1.75, z + 0.04 * sign), (1.5, 2.1, 0.02), S("steel"))  # its shut door
        m.box((cx, 1.75, z + 0.05 * sign), (0.03, 2.1, 0.02), S("traindark"))
    m.box((cx, 3.25, 0.2), (L, 0.12, 3.0), S("chrome"), top=S("steel"))
    m.box((cx, 3.42, 0.2), (L - 0.2, 0.22, 2.2), S("steel"))
    if nose:
        x = cx + nose * L / 2
        m.box((x + nose * 0.4, 1.5, 0.2), (0.8, 2.6, 3.0), S("trainblue"))          # the cab's nose
        m.box((x + nose * 0.82, 2.2, 0.2), (0.04, 0.9, 2.4), S("window"))         # its windscreen
        for z in (-0.6, 1.0):
            m.box((x + nose * 0.82, 0.9, z), (0.04, 0.2, 0.4), S("light"))       # headlights
        m.box((x + nose * 0.6, 0.45, 0.2), (0.5, 0.3, 3.0), S("yellow"))         # the warning front
    else:
        m.box((cx, 1.7, 0.2), (L, 3.0, 2.9), S("trainwhite"))


@model("TrainDoor")
def train_door(m):
    uv = R("traindoor")
    m.box((0, 0, 0), (0.8, 2.2, 0.06), S("trainwhite"))
    m.quad((-0.4, -1.1, -0.035), (0.8, 0, 0), (0, 2.2, 0), uv, (0, 0, -1))


# ---------------------------------------------------------------- the player (rigid ragdoll parts)
def limb(m, radius, length, material, tip=None):
    """A tapered limb hanging from its joint at the origin down to -length."""
    m.lathe((0, -length, 0), [(radius * 0.6, 0), (radius * 0.9, 0.05), (radius, length * 0.5),
                              (radius * 0.95, length - 0.03), (radius * 0.6, length)], 6, S(material))
    if tip:
        tip(m)


@model("PlayerHips")
def player_hips(m):
    m.box((0, 0, 0), (0.36, 0.18, 0.22), S("playerdark"))
    m.box((0, 0.06, 0), (0.37, 0.05, 0.23), S("ink"))  # belt


@model("PlayerSpine")
def player_spine(m):
    m.box((0, 0.08, 0), (0.36, 0.22, 0.2), S("player"))


@model("PlayerChest")
def player_chest(m):
    m.box((0, 0.12, 0), (0.44, 0.3, 0.25), S("player"))
    m.box((0, 0.12, 0.13), (0.06, 0.28, 0.01), S("white"))  # zip
    m.box((0, 0.28, 0), (0.2, 0.06, 0.18), S("playerdark"))  # collar
    # the backpack: the player's silhouette from behind
    m.box((0, 0.1, -0.22), (0.34, 0.38, 0.18), S("playerpack"))
    m.box((0, 0.02, -0.32), (0.24, 0.16, 0.04), S("orange"))
    for x in (-0.12, 0.12):
        m.box((x, 0.14, 0.0), (0.05, 0.3, 0.27), S("ink"))


@model("PlayerHead")
def player_head(m):
    m.ball((0, 0.02, 0), 0.14, S("skin1"), rings=5, segments=8, squash=(0.93, 1.0, 0.93))
    # cap, the brim forward, worn a little back
    m.ball((0, 0.07, -0.01), 0.145, S("playercap"), rings=3, segments=8, squash=(1, 0.75, 1))
    m.box((0, 0.07, 0.15), (0.22, 0.025, 0.14), S("playercap"))
    m.box((0, 0.12, 0.0), (0.3, 0.012, 0.3), S("playercap"))
    for x in (-0.05, 0.05):
        m.box((x, 0.03, 0.128), (0.03, 0.04, 0.01), S("ink"))  # eyes


@model("PlayerUpperLeg")
def player_upper_leg(m):
    limb(m, 0.095, 0.44, "playerdark")


@model("PlayerLowerLeg")
def player_lower_leg(m):
    limb(m, 0.08, 0.42, "playerdark", tip=lambda m: (m.box((0, -0.44, 0.04), (0.14, 0.09, 0.28), S("sneaker")),
                                                     m.box((0, -0.475, 0.04), (0.145, 0.025, 0.29), S("orange"))))


@model("PlayerUpperArm")
def player_upper_arm(m):
    limb(m, 0.07, 0.3, "player")


@model("PlayerLowerArm")
def player_lower_arm(m):
    limb(m, 0.06, 0.27, "player", tip=lambda m: m.ball((0, -0.3, 0), 0.055, S("skin1"), rings=3, segments=6))


@model("Board")
def board(m):
    uv = R("deck")
    m.box((0, 0, 0), (0.5, 0.05, 1.3), S("ink"))
    m.quad((-0.25, 0.027, -0.65), (0, 0, 1.3), (0.5, 0, 0), (uv[0], uv[3], uv[2], uv[1]), (0, 1, 0))
    for z in (-0.45, 0.45):
        m.box((0, -0.05, z), (0.36, 0.04, 0.06), S("steel"))
        for x in (-0.18, 0.18):
            m.lathe((x, -0.07, z), [(0.045, -0.04), (0.045, 0.04)], 6, S("boardlight"), axis="x")


# ---------------------------------------------------------------- commuters
# The torso and the arms are drawn in the coat swatch (white) so each commuter's coat material tints
# them; heads, legs and accessories keep the atlas' colours.
@model("CommuterTorso")
def commuter_torso(m):
    # from the hips (origin) up to the shoulders; the head sits at y 0.57
    m.lathe((0, 0, 0), [(0.16, -0.02), (0.21, 0.12), (0.22, 0.4), (0.2, 0.6), (0.1, 0.66)], 7, S("coat"))
    m.box((0, 0.02, 0), (0.36, 0.1, 0.24), S("coat"))


@model("CommuterArm")
def commuter_arm(m):
    limb(m, 0.065, 0.58, "coat")


@model("CommuterLeg")
def commuter_leg(m):
    limb(m, 0.085, 0.76, "navy", tip=lambda m: m.box((0, -0.77, 0.04), (0.13, 0.08, 0.26), S("shoe")))


def head(m, skin, hair, style):
    m.ball((0, 0, 0), 0.13, S(skin), rings=5, segments=8, squash=(0.95, 1.05, 0.95))
    if style == "short":
        m.ball((0, 0.04, -0.015), 0.135, S(hair), rings=3, segments=8, squash=(1, 0.8, 1))
    elif style == "bun":
        m.ball((0, 0.03, -0.02), 0.138, S(hair), rings=3, segments=8, squash=(1, 0.9, 1))
        m.ball((0, 0.13, -0.1), 0.07, S(hair), rings=3, segments=6)
    elif style == "hat":
        m.lathe((0, 0.05, 0), [(0.2, 0), (0.2, 0.02), (0.12, 0.03), (0.12, 0.14), (0.0, 0.15)], 8, S(hair))
    for x in (-0.045, 0.045):
        m.box((x, 0.0, 0.12), (0.025, 0.035, 0.01), S("ink"))


@model("CommuterHeadShort")
def head_short(m):
    head(m, "skin2", "hairblack", "short")


@model("CommuterHeadBun")
def head_bun(m):
    head(m, "skin1", "hairblond", "bun")


@model("CommuterHeadHat")
def head_hat(m):
    head(m, "skin4", "charcoal", "hat")


@model("CommuterHeadRed")
def head_red(m):
    head(m, "skin3", "hairred", "bun")


@model("Backpack")
def backpack(m):
    m.box((0, 0.35, -0.27), (0.3, 0.36, 0.14), S("bagblack"))
    m.box((0, 0.28, -0.35), (0.22, 0.14, 0.04), S("bagred"))


@model("ShoulderBag")
def shoulder_bag(m):
    m.box((0.24, 0.06, 0.0), (0.1, 0.26, 0.34), S("leather"))
    base = len(m.positions)
    m.box((0.0, 0.35, 0.0), (0.04, 0.7, 0.05), S("leather"))
    m.transformed(base, lambda p: (p[0] - (p[1] - 0.35) * 0.5, p[1], p[2]), lambda n: n)


@model("Phone")
def phone(m):
    # held in front of the hand at the arm's end
    m.box((0, -0.6, 0.08), (0.08, 0.14, 0.02), S("ink"))
    m.box((0, -0.6, 0.09), (0.065, 0.12, 0.005), S("screen"))
    m.ball((0, -0.6, 0.0), 0.05, S("skin2"), rings=3, segments=6)


# the route's own shapes (turns, stairs, escalators) and the bonus runs' deck and props
import route_models  # noqa: E402

route_models.register(model)


def write_textures():
    folder = os.path.join(CONTENT, "textures")
    os.makedirs(os.path.join(folder, "signs"), exist_ok=True)
    atlas.draw().save(os.path.join(folder, "Station.png"))
    for k in range(1, 6):
        atlas.multiplier_sign("X%d" % k).save(os.path.join(folder, "signs", "X%d.png" % k))
    for text in ("X0.5", "X1.5", "X2.5", "X3.5", "X4.5"):  # the bonus runs' step gates have halves too
        atlas.multiplier_sign(text).save(os.path.join(folder, "signs", text + ".png"))
    atlas.multiplier_sign("BONUS").save(os.path.join(folder, "signs", "BONUS.png"))  # over the bonus platform


def main():
    folder = os.path.join(CONTENT, "models")
    os.makedirs(folder, exist_ok=True)
    total = 0
    for name, fn in MODELS.items():
        m = Mesh()
        fn(m)
        write_glb(os.path.join(folder, name + ".glb"), m, name)
        total += m.triangles()
        print("%-18s %5d triangles" % (name, m.triangles()))
    write_textures()
    print("wrote %d models (%d triangles) and the textures" % (len(MODELS), total))


if __name__ == "__main__":
    main()
