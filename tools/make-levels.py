#!/usr/bin/env python3
"""Builds the game's levels (content/scenes/Level<N>.json, content/scenes/Bonus<N>.json) from one
function a level.

A station level is a list of track pieces (halls, walkways, turns, corners, stairs and escalators),
each with the hazards that stand on it; the pieces are laid end to end, so a turn or a flight of
stairs carries everything after it round the corner or up a floor. The shared pieces (the level's
installers, the light, the cameras, the commuter we play, the HUD, the train) come from the kit scene
content/scenes/TestLevel.json, so a fix there reaches every level the next time this runs.

A bonus run is the runner kit at work: the commuter runs on his own along the route, the player
steers him by dragging, he collects coins, runs through step gates that multiply them, dodges
cleaning machines (hammers), sliding barriers and swinging signs, looks at what a block points him
to, and ends on a bonus platform with confetti.

The train's timetable follows the route: the compartment a prompt run is meant to board (x5, or x4
on the harder levels) leaves `walk time + slack` seconds in, where the walk time is the route's
length at the commuter's walking speed and the slack is what the level allows for waiting at its
hazards; each next compartment is `drop` lower. So a prompt, flawless commuter boards the best one
and one who dawdles rides at x1 or x2 whatever the route's length.

Run it after changing a level or the kit, then check the result with farebolt-lint and farebolt-bot:
    python3 tools/make-levels.py && build/debug/app/farebolt-lint && build/debug/app/farebolt-bot --all
It also writes the track templates it lays (turns, corners, stairs, escalators), content/build.json
(the boot scene, the levels in play order, the kit scene as "TestLevel", the UI scene) and the level
settings in content/settings/GeneralSettings.json.
"""
import copy
import importlib.util
import json
import math
import os
import sys
from collections import namedtuple

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "art", "station_dressing.py")
KIT = "scenes/TestLevel.json"
KIT_END_Z = 60.0  # where the kit's end block starts
WALK_SPEED = 5.0  # the commuter's walking speed (PlayerMover.moveSpeed)
FIRST_TOUCH = 10 / 60.0  # a player takes a moment before the first touch (as the bot does)
HALL_WIDTH = 16.0  # between the walls of a corridor
TURN_RADIUS = HALL_WIDTH / 2  # a turn fills a square of the corridor's width
RISE = 3.0  # height climbed by a flight of stairs or an escalator
ROOF = 12.0  # the halls' height: a camera over the commuter's shoulder, up a flight of stairs, stays under it

# ---------------------------------------------------------------- pieces and hazards
# A piece of track: its kind (a key of PIECES) and the hazards standing on it. A hazard is (kind,
# offset along the piece, fields); the offset is in units from the piece's start.
Piece = namedtuple("Piece", "kind hazards")
Hazard = namedtuple("Hazard", "kind at fields")


def piece(kind):
    return lambda *hazards: Piece(kind, list(hazards))


hall = piece("hall")  # plain floor
walkway = piece("walkway")  # a moving walkway that carries you on
walkway_back = piece("walkway_back")  # one that runs against you: stopping on it pushes you back
left, right = piece("left"), piece("right")  # a curved turn (a Bezier node at its middle)
corner_left, corner_right = piece("corner_left"), piece("corner_right")  # a sharp corner
stairs_up, stairs_down = piece("stairs_up"), piece("stairs_down")  # a floor up or down on foot
escalator_up, escalator_down = piece("escalator_up"), piece("escalator_down")  # carried up or down


def gate(swap, at=6.0):
    """A ticket gate whose doors swing shut and open every `swap` seconds."""
    return Hazard("gate", at, dict(swapDelay=swap))


def cross(delay, speed, at=6.0):
    """Commuters crossing the way every `delay` (min, max) seconds at `speed` (min, max)."""
    return Hazard("cross", at, dict(spawnDelayRange=list(delay), moveSpeedRange=list(speed)))


def queue(timer, at=8.0):
    """A queue at a side gate that empties across the way when you come near."""
    return Hazard("queue", at, dict(gateTimer=timer))


def gloves(count, at=2.0):
    """Punch gloves to pick up; commuters standing ahead are then punched aside."""
    return Hazard("gloves", at, dict(count=count))


def punch(at):
    """A commuter standing in the way, for the gloves."""
    return Hazard("punch", at, {})


def closecalls(at=2.0):
    """Three commuters to pass closely: the third starts the board ride."""
    return Hazard("closecalls", at, {})


def knock(at):
    """A commuter in the way that the board ride knocks over."""
    return Hazard("knock", at, {})


def start_cross(delay, speed):
    """Commuters crossing right where the walk begins: whoever stands there is run into."""
    return Hazard("start_cross", 0.2, dict(spawnDelayRange=list(delay), moveSpeedRange=list(speed)))


Station = namedtuple("Station", "pieces slack look best drop", defaults=(5, 1))


# ---------------------------------------------------------------- the station levels
# One function a level, in play order. The train: `best` is the compartment a prompt, flawless run
# boards (x5 on the first levels and the breathers, x4 on the harder ones), `drop` how much lower
# each next compartment is (2: a train of x5, x3, x1), and `slack` the seconds that compartment
# waits beyond a flawless walk, for the waits at the level's gates and crossings. They are tuned
# with farebolt-bot so that the fastest safe run boards `best`, the careful one x3 or x4 and the
# hesitant one x1 or x2, each with a few seconds to spare (docs/levels.md).
def level_1():
    """Hold to walk, let go to stop: one slow gate."""
    return Station([hall(), hall(), hall(), hall(), hall(), hall(gate(2.6, at=2.0)), hall(), hall()],
                   slack=7.1, look=0, drop=2)


def level_2():
    """A walkway that carries you, a first bend, and two gates."""
    return Station([hall(), hall(gate(3.0)), walkway(), hall(), left(), hall(gate(2.8, at=2.0)), right(), hall()],
                   slack=7.7, look=1, drop=2)


def level_3():
    """A walkway that runs against you: stopping on it pushes you back. The route bends both ways."""
    return Station([hall(gate(2.8)), walkway_back(), right(), hall(gate(2.6)), left(), walkway(),
                    hall(gate(2.6)), hall()], slack=10.2, look=2, drop=2)


def level_4():
    """Commuters crossing the hall, alone first, then just round a corner before a gate."""
    return Station([hall(), hall(cross((3.0, 4.0), (2, 2.5))), hall(), corner_left(),
                    hall(cross((2.5, 3.5), (2, 3)), gate(2.4, at=11.0)), corner_right(), hall(), hall()],
                   slack=9, best=4, look=3)


def level_5():
    """A breather: up a flight of stairs to the platform, a slow gate on either floor."""
    return Station([hall(gate(2.8, at=10.0)), hall(), stairs_up(), hall(), hall(gate(3.0, at=2.0)), hall(), hall()],
                   slack=6.3, look=4, drop=2)


def level_6():
    """A queue at a side gate empties across the way when you come near; a turn hides the next gate."""
    return Station([hall(), hall(queue(3.0)), hall(), right(), hall(gate(2.6, at=3.0)), walkway(),
                    hall(cross((2.5, 3.5), (2, 3))), left(), hall(gate(2.8)), hall()], slack=10.9, best=4, look=5)


def level_7():
    """Gloves: pick them up, and the commuters standing in the way are punched aside."""
    return Station([hall(gloves(3)), hall(punch(8)), hall(gate(2.6)), escalator_up(), hall(),
                    hall(gloves(2)), hall(punch(6)), hall(punch(6)), hall(gate(2.2))], slack=6.3, look=6,
                   drop=2)


def level_8():
    """Close calls: pass three commuters closely, ride the board and knock the next ones over."""
    return Station([hall(), hall(closecalls()), hall(), hall(knock(2), knock(9)), left(),
                    hall(cross((2.5, 3.2), (2.5, 3))), hall(gate(2.6)), right(), hall(closecalls()), hall(),
                    hall(gate(2.2))], slack=3.4, best=4, look=7)


def level_9():
    """Down the stairs and round an S-bend: walkways both ways with gates and crossings."""
    return Station([hall(gate(2.5)), stairs_down(), walkway(), left(), hall(cross((2.5, 3.5), (2, 3))),
                    right(), walkway_back(), hall(gate(2.6)), hall(gloves(2)), hall(punch(6))],
                   slack=9.9, best=4, look=8)


def level_10():
    """A breather: a straight run of gates, each in its own rhythm."""
    return Station([hall(gate(2.6)), hall(), hall(gate(2.4)), hall(), hall(gate(2.6)), hall()],
                   slack=9.8, look=9, drop=2)


def level_11():
    """Two queues, a crossing and gates, with a corner that hides the second queue."""
    return Station([hall(queue(2.5)), hall(cross((2.2, 3.0), (2.5, 3))), hall(gate(2.4)), corner_right(),
                    hall(cross((2.2, 3.0), (2.5, 3.2))), hall(queue(2.5)), corner_left(), hall(gate(2.4)),
                    hall(gate(2.2))], slack=16.9, best=4, look=10)


def level_12():
    """Close calls between crossings and gates, up an escalator and round the bend."""
    return Station([hall(cross((2.5, 3.2), (2.5, 3))), hall(gate(2.4)), hall(closecalls()),
                    hall(knock(4), knock(10)), escalator_up(), left(), hall(gate(2.3, at=3.0)), right(),
                    hall(cross((2.2, 3.0), (2.5, 3.2))), hall(gate(2.2))], slack=13.4, best=4, look=11)


def level_13():
    """The long commute: a bit of everything, down and up a floor on the way."""
    return Station([hall(gloves(2)), hall(punch(6)), walkway(), hall(gate(2.3)), stairs_down(),
                    hall(queue(2.5)), walkway_back(), hall(cross((2.2, 3.0), (2.5, 3))), right(),
                    hall(gate(2.2, at=3.0)), left(), hall(closecalls()), stairs_up(), hall(knock(4)), hall()],
                   slack=6.9, best=4, look=12)


def level_14():
    """Rush hour: crossings on both sides of a corner, and walkways against you between fast gates."""
    return Station([hall(cross((2.4, 3.0), (2.6, 3.0))), hall(gate(2.1)), walkway_back(), corner_left(),
                    hall(cross((2.4, 3.0), (2.6, 3.0)), gate(2.0, at=11.0)), corner_right(), hall(gloves(3)),
                    hall(punch(6)), walkway_back(), hall(gate(2.0)), hall(gate(2.2))], slack=25.6, best=4, look=13)


def level_15():
    """A breather before the last train: a long walkway ride with a gate at each end."""
    return Station([hall(gate(2.4, at=10.0)), walkway(), walkway(), hall(), left(), walkway(), right(),
                    hall(gate(2.6, at=2.0)), hall()], slack=9.7, look=14, drop=2)


STATION_LEVELS = [level_1, level_2, level_3, level_4, level_5, level_6, level_7, level_8, level_9, level_10,
                  level_11, level_12, level_13, level_14, level_15]


# ---------------------------------------------------------------- the bonus runs
# A bonus run is a list of runner blocks, each with what stands on it; lanes are offsets across the
# track (the runner steers between -STEER and +STEER). `builder` names the kit's track builder that
# the route is recorded with (the designer's command that lays such a route), `follow` the runner's
# turning mode along it.
STEER = 2.0  # how far the runner steers to either side (SwerveInputMovement.moveMax)
RUN_WIDTH = 5.0  # the bonus track's width
# The confetti's colours, the station levels' own (tools/content/make_station.py)
CONFETTI = [[1.0, 0.25, 0.45, 1.0], [1.0, 0.8, 0.1, 1.0], [0.2, 0.8, 0.4, 1.0], [0.2, 0.6, 1.0, 1.0],
            [0.7, 0.35, 1.0, 1.0], [1.0, 0.55, 0.15, 1.0]]
RUN_SPEED = 8.0  # the runner's speed along the route

Bonus = namedtuple("Bonus", "pieces builder follow look")
run, bend_left, bend_right = piece("run"), piece("bend_left"), piece("bend_right")
turn_left, turn_right = piece("turn_left"), piece("turn_right")


def coins(lane, count=5, at=1.5, gap=1.8):
    """A line of coins to collect, `count` of them `gap` apart along the lane."""
    return Hazard("coins", at, dict(lane=lane, count=count, gap=gap))


def steps(left_multiplier, right_multiplier, at=6.0, title="FARE"):
    """A pair of step gates: running through one multiplies the coins by its multiplier."""
    return Hazard("steps", at, dict(left=left_multiplier, right=right_multiplier, title=title))


def hammer(lane, at=6.0, delay=0.5):
    """A cleaning machine pounding its lane (the kit's hammer drop)."""
    return Hazard("hammer", at, dict(lane=lane, dropTime=delay))


def slider(at=6.0, span=0.8, duration=1.0):
    """A barrier sliding across the middle of the track: pass it at a side."""
    return Hazard("slider", at, dict(span=span, duration=duration))


def pendulum(side, at=6.0, swing=35.0, duration=1.0):
    """A sign swinging from a post at one side (-1 left, 1 right) across that half of the track."""
    return Hazard("pendulum", at, dict(side=side, swing=swing, duration=duration))


def target(lane, at=6.0):
    """A ticket machine that the runner turns to look at while it is ahead (the block's target)."""
    return Hazard("target", at, dict(lane=lane))


def rival(speed=7.0):
    """Another late commuter running the route ahead of us, on a simple path follower."""
    return Hazard("rival", 0.0, dict(speed=speed))


def bonus_1():
    """Coins in the lanes, a sliding barrier in the middle, one pair of step gates."""
    return Bonus([run(coins(0, 4, at=3)), run(slider(), coins(-STEER, 3, at=3.5)), run(coins(STEER, 5)),
                  run(steps(2, 1.5), target(-1.2, at=11)), run(coins(-1, 5)), run(slider(span=0.7, duration=0.8))],
                 builder="LinearPathCreator", follow="HardTurn", look=3)


def bonus_2():
    """Round the bends past cleaning machines, with another late commuter running ahead."""
    return Bonus([run(rival(), coins(0, 4)), run(hammer(1.2), coins(-1.5, 4)), bend_left(),
                  run(slider(), coins(STEER, 3, at=3.5)), run(steps(1.5, 3), hammer(-1.2, at=11)), bend_right(),
                  run(coins(-1, 5), target(1.2, at=11)), run(hammer(-1.0, at=4), coins(1.5, 3, at=6))],
                 builder="RunnerCurvedPathCreator", follow="Forward", look=7)


def bonus_3():
    """Swinging signs and square corners: steer to the side the sign is not on."""
    return Bonus([run(coins(0, 4)), run(pendulum(1), coins(-1.5, 4)), turn_right(),
                  run(pendulum(-1), coins(1.5, 4)), run(steps(3, 2)), turn_left(),
                  run(slider(), coins(-STEER, 3, at=3.5)), run(pendulum(1, at=4), target(-1.2, at=11))],
                 builder="RunnerTurnedPathCreator", follow="HardTurn", look=11)


def bonus_4():
    """Everything at once before the last trains: three pairs of gates, one of them a trap."""
    return Bonus([run(coins(0, 5)), run(hammer(-1.2), coins(1.5, 4)), run(steps(2, 0.5)),
                  bend_right(), run(pendulum(-1), coins(1.5, 4)), run(slider(duration=0.8), coins(STEER, 3, at=3.5)),
                  bend_left(), run(steps(1.5, 2.5, title="RUSH"), target(1.2, at=11)), run(hammer(1.2), pendulum(1, at=10)),
                  run(coins(-1.5, 5)), run(steps(3, 2))],
                 builder="RunnerCurvedPathCreator", follow="Forward", look=14)


BONUS_LEVELS = [bonus_1, bonus_2, bonus_3, bonus_4]

# The play order: a bonus run after every few station levels.
PLAY_ORDER = ["level_1", "level_2", "level_3", "bonus_1", "level_4", "level_5", "level_6", "level_7", "bonus_2",
              "level_8", "level_9", "level_10", "bonus_3", "level_11", "level_12", "level_13", "bonus_4",
              "level_14", "level_15"]
REPEAT_FROM = 4  # after the last level, play on at random from this build index on

# Fog and sky per look: (fog colour, fog mode, density, start, end, sky top, horizon, bottom), from the
# palettes of tools/art/dressing.py (look i is palette i + 1), which also give each look its light,
# its music and its floor and wall tints.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "art"))
import dressing as palettes  # noqa: E402


def palette_look(number):
    p = palettes.palette(number)
    return (p["fog"] + [1], "Linear", 0.01, p["fogStart"], p["fogEnd"], p["skyTop"] + [1], p["skyHorizon"] + [1],
            p["skyBottom"] + [1])


LOOKS = [palette_look(n) for n in range(1, len(palettes.PALETTES) + 1)]

# ---------------------------------------------------------------- file helpers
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


def r3(v):
    return [round(x, 3) for x in v]


def box(name, at, size, material, collider=False, tag=None, rotation=None, id=None, extra=()):
    """A box of `size` at `at` (local), drawn with `material`; solid when `collider`."""
    made = {"name": name, "transform": {"position": r3(at)}, "components": []}
    if rotation:
        made["transform"]["rotation"] = r3(rotation)
    if collider:
        made["components"].append({"type": "BoxCollider", "size": r3(size)})
    made["components"] += [{"type": "MeshFilter", "primitive": "Box", "size": r3(size)},
                           {"type": "MeshRenderer", "materials": [material]}]
    made["components"] += list(extra)
    if tag:
        made["tag"] = tag
    if id:
        made["id"] = id
    return made


def node(name, at, bezier=False, trigger=None):
    made = {"type": "NodeComplex"}
    if bezier:
        made["isBezier"] = True
    if trigger is not None:
        made.update(isTrigger=True, triggerIndex=trigger)
    return {"name": name, "transform": {"position": r3(at)}, "components": [made]}


# ---------------------------------------------------------------- frames along the route
class Frame(namedtuple("Frame", "x y z yaw")):
    """Where a piece starts: a point and the heading (degrees about +y; 0 is +z, 90 is +x)."""

    def at(self, lx, ly, lz):
        """A piece-local point in the world."""
        c, s = math.cos(math.radians(self.yaw)), math.sin(math.radians(self.yaw))
        return [round(self.x + lx * c + lz * s, 3), round(self.y + ly, 3), round(self.z - lx * s + lz * c, 3)]

    def then(self, dx, dy, dz, dyaw):
        x, y, z = self.at(dx, dy, dz)
        return Frame(x, y, z, (self.yaw + dyaw) % 360)

    def rotation(self):
        yaw = self.yaw if self.yaw <= 180 else self.yaw - 360
        return [0, round(yaw, 3), 0]


# Each track piece: the template it is made from, its nodes (piece-local), where the next piece
# starts (dx, dy, dz, turn), its length along the route and the walking speed it adds, the shape
# of the station around it. Turns fill a square the corridor's width: they enter at the middle of
# one side and leave at the middle of the next.
R = TURN_RADIUS
TURN_MID = R / 4  # a quadratic Bezier through this point (at t = 0.5) has its control at (0, R)


def turn_nodes(side):
    return [node("In", (0, 0, 0)), node("Bend", (side * TURN_MID, 0, R - TURN_MID), bezier=True)]


def corner_nodes(side):
    return [node("In", (0, 0, 0)), node("Corner", (0, 0, R))]


def slope_nodes(rise):
    return [node("N0", (0, 0, 0)), node("N1", (0, rise / 2, 6))]


def escalator_nodes(rise):
    return [node("In", (0, rise / 12, 1), trigger=1), node("Mid", (0, rise / 2, 6)),
            node("Out", (0, rise * 11 / 12, 11), trigger=0)]


BEZIER_QUARTER = 1.5731 * R  # length of the quadratic quarter turn (control at the square's corner)
PIECES = {
    "hall": dict(template="templates/track/Hall", exit=(0, 0, 12, 0), length=12, carry=0, shell="straight"),
    "walkway": dict(template="templates/track/Walkway", exit=(0, 0, 12, 0), length=12, carry=1, shell="straight"),
    "walkway_back": dict(template="templates/track/WalkwayDown", exit=(0, 0, 12, 0), length=12, carry=-1,
                         shell="straight"),
    "left": dict(template="templates/track/TurnLeft", exit=(R, 0, R, 90), length=BEZIER_QUARTER, carry=0,
                 shell="turn", side=1, nodes=turn_nodes(1)),
    "right": dict(template="templates/track/TurnRight", exit=(-R, 0, R, -90), length=BEZIER_QUARTER, carry=0,
                  shell="turn", side=-1, nodes=turn_nodes(-1)),
    "corner_left": dict(template="templates/track/CornerLeft", exit=(R, 0, R, 90), length=2 * R, carry=0,
                        shell="turn", side=1, nodes=corner_nodes(1)),
    "corner_right": dict(template="templates/track/CornerRight", exit=(-R, 0, R, -90), length=2 * R, carry=0,
                         shell="turn", side=-1, nodes=corner_nodes(-1)),
    "stairs_up": dict(template="templates/track/StairsUp", exit=(0, RISE, 12, 0), length=math.hypot(12, RISE),
                      carry=0, shell="slope", rise=RISE, nodes=slope_nodes(RISE)),
    "stairs_down": dict(template="templates/track/StairsDown", exit=(0, -RISE, 12, 0),
                        length=math.hypot(12, RISE), carry=0, shell="slope", rise=-RISE, nodes=slope_nodes(-RISE)),
    "escalator_up": dict(template="templates/track/EscalatorUp", exit=(0, RISE, 12, 0),
                         length=math.hypot(12, RISE), carry=1, shell="slope", rise=RISE,
                         nodes=escalator_nodes(RISE)),
    "escalator_down": dict(template="templates/track/EscalatorDown", exit=(0, -RISE, 12, 0),
                           length=math.hypot(12, RISE), carry=1, shell="slope", rise=-RISE,
                           nodes=escalator_nodes(-RISE)),
    # the bonus track
    "run": dict(template="templates/bonus/Run", exit=(0, 0, 12, 0), length=12, shell="straight"),
    "bend_left": dict(template="templates/bonus/BendLeft", exit=(R, 0, R, 90), length=BEZIER_QUARTER,
                      shell="turn", side=1, nodes=turn_nodes(1)),
    "bend_right": dict(template="templates/bonus/BendRight", exit=(-R, 0, R, -90), length=BEZIER_QUARTER,
                       shell="turn", side=-1, nodes=turn_nodes(-1)),
    "turn_left": dict(template="templates/bonus/TurnLeft", exit=(R, 0, R, 90), length=2 * R, shell="turn",
                      side=1, nodes=corner_nodes(1)),
    "turn_right": dict(template="templates/bonus/TurnRight", exit=(-R, 0, R, -90), length=2 * R, shell="turn",
                       side=-1, nodes=corner_nodes(-1)),
}
CARRY_SPEED = 2.0  # a walkway's own speed (PlayerMover.elevatorSpeed)
# Pieces that carry the commuter on by themselves: nobody could stand still to wait there.
CARRYING = {"walkway", "escalator_up", "escalator_down"}


def walk_seconds(pieces):
    """How long a flawless walk from the first touch to the end of the route takes: the start and
    end blocks and every piece at the walking speed, plus or minus the walkways' own speed."""
    seconds = FIRST_TOUCH + 12 / WALK_SPEED + 5.5 / WALK_SPEED
    for p in pieces:
        shape = PIECES[p.kind]
        carried = 10.0 if shape["carry"] else 0.0  # a walkway moves between its in and out nodes
        seconds += (shape["length"] - carried) / WALK_SPEED
        seconds += carried / (WALK_SPEED + CARRY_SPEED * shape["carry"])
    return seconds


# ---------------------------------------------------------------- track templates
def block_template(name, length_x, length_z, nodes, floors):
    return {"name": name, "transform": {"position": [0, 0, 0]},
            "components": [{"type": "BlockSection", "lengthX": length_x, "lengthZ": length_z}],
            "children": floors + nodes}


def arc_floors(side, width, material, pieces=4):
    """A curved strip of floor as a few boxes along the quarter circle of the turn."""
    floors = []
    for i in range(pieces):
        a = math.radians(90.0 * (i + 0.5) / pieces)
        cx, cz = side * (R - R * math.cos(a)), R * math.sin(a)
        chord = 2 * R * math.sin(math.radians(90.0 / pieces / 2)) + 0.6
        floors.append(box("Floor%d" % i, (cx, -0.05, cz), (width, 0.1, chord), material,
                          rotation=(0, side * math.degrees(a), 0)))
    return floors


def corner_floors(side, width, material):
    return [box("Floor0", (0, -0.05, (R + width / 2) / 2), (width, 0.1, R + width / 2), material),
            box("Floor1", (side * (R + width / 2) / 2, -0.049, R), (R - width / 2, 0.1, width), material)]


def slope_floor(rise, width, material, steps):
    """A sloping floor; stairs draw their steps on it."""
    tilt = -math.degrees(math.atan2(rise, 12))
    made = [box("Floor", (0, rise / 2 - 0.05, 6), (width, 0.1, math.hypot(12, rise)), material, rotation=(tilt, 0, 0))]
    for i in range(steps):
        top = rise * (i + 1) / steps if rise > 0 else rise * i / steps
        made.append(box("Step%d" % i, (0, top - abs(rise) / steps / 2, 12 * (i + 0.5) / steps),
                        (width, abs(rise) / steps, 12 / steps), material))
    return made


def track_templates():
    """The templates of the pieces the kit has no file for: written so the scenes can name them."""
    made = {}
    for kind, side in (("TurnLeft", 1), ("TurnRight", -1)):
        made["templates/track/" + kind] = block_template(kind, 4, R, turn_nodes(side), arc_floors(side, 4, "materials/Tile"))
        made["templates/bonus/Bend" + kind[4:]] = block_template(
            "Bend" + kind[4:], RUN_WIDTH, R, turn_nodes(side), arc_floors(side, RUN_WIDTH, "materials/Teal"))
    for kind, side in (("CornerLeft", 1), ("CornerRight", -1)):
        made["templates/track/" + kind] = block_template(kind, 4, R, corner_nodes(side),
                                                         corner_floors(side, 4, "materials/Tile"))
        made["templates/bonus/Turn" + kind[6:]] = block_template(
            "Turn" + kind[6:], RUN_WIDTH, R, corner_nodes(side), corner_floors(side, RUN_WIDTH, "materials/Teal"))
    for kind, rise in (("StairsUp", RISE), ("StairsDown", -RISE)):
        made["templates/track/" + kind] = block_template(kind, 4, 12, slope_nodes(rise),
                                                         slope_floor(rise, 4, "materials/Tile", 8))
    for kind, rise in (("EscalatorUp", RISE), ("EscalatorDown", -RISE)):
        tilt = -math.degrees(math.atan2(rise, 12))
        rails = [box("Rail" + s, (x, rise / 2 + 0.5, 6), (0.15, 1.0, math.hypot(12, rise)), "materials/Steel",
                     rotation=(tilt, 0, 0)) for s, x in (("L", -2.1), ("R", 2.1))]
        made["templates/track/" + kind] = block_template(kind, 4, 12, escalator_nodes(rise),
                                                         slope_floor(rise, 4, "materials/Walkway", 0) + rails +
                                                         [escalator_treads(rise, tilt)])
    made["templates/bonus/Run"] = block_template("Run", RUN_WIDTH, 12, [node("N0", (0, 0, 0)), node("N1", (0, 0, 6))],
                                                 [box("Floor", (0, -0.05, 6), (RUN_WIDTH, 0.1, 12), "materials/Teal")])
    made["templates/bonus/Start"] = block_template(
        "Start", RUN_WIDTH, 12, [node("N0", (0, 0, 0)), node("N1", (0, 0, 6))],
        [box("Floor", (0, -0.05, 6), (RUN_WIDTH, 0.1, 12), "materials/EdgeLine")])
    made["templates/bonus/Platform"] = bonus_platform()
    return made


def bonus_platform():
    """The end of a bonus run: the platform with the confetti; entering it is reaching the bonus."""
    confetti = {"name": "Confetti", "transform": {"position": [0, 2.5, 6], "rotation": [-90, 0, 0]},
                "components": [{"type": "ParticleSystem", "id": "bonusConfetti", "playOnAwake": False,
                                "looping": False, "duration": 1, "rateOverTime": 0,
                                "bursts": [{"time": 0, "count": 80}], "startLifetime": 2, "startSpeed": 5,
                                "startSize": 0.15, "gravityModifier": 0.5, "startColors": CONFETTI,
                                "shape": {"shapeType": "Sphere", "radius": 0.8}}]}
    reached = {"name": "Reached", "transform": {"position": [0, 0, 1]},
               "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 0],
                               "size": [RUN_WIDTH + 1, 2, 0.6]},
                              {"type": "BonusPlatform"},
                              {"type": "BonusReachedConfetti", "particle": "bonusConfetti", "clip": "sounds/win.wav"}],
               "tag": "Trigger"}
    floor = box("Floor", (0, -0.05, 6), (RUN_WIDTH + 3, 0.1, 12), "materials/Gold")
    sign = box("Sign", (0, 4.2, 11.5), (6, 1.0, 0.1), "materials/Sign")
    nodes = [node("N0", (0, 0, 0)), node("N1", (0, 0, 6)), node("Last", (0, 0, 10))]
    return block_template("Platform", RUN_WIDTH + 3, 12, nodes, [floor, sign, reached, confetti])


def escalator_treads(rise, tilt):
    """Arrows flowing up or down the escalator's treads the way it carries you (the walkway's Conveyor,
    tilted along the flight); a flight down has the warm ones."""
    chevron = "models/Chevron.glb" if rise > 0 else "models/ChevronDown.glb"
    along = math.hypot(12, rise)
    arrows = [{"name": "Arrow%d" % i, "transform": {"position": [0, 0, round(1.5 + along / 4 * i, 3)]},
               "components": [{"type": "MeshFilter", "model": chevron},
                              {"type": "MeshRenderer", "materials": ["materials/Atlas"], "castShadows": False}]}
              for i in range(4)]
    return {"name": "Treads", "transform": {"position": [0, 0.05, 0], "rotation": [round(tilt, 3), 0, 0]},
            "components": [{"type": "Conveyor", "speed": 1.5, "length": round(along, 3)}], "children": arrows}


def walkway_down():
    """The walkway template that runs against you: trigger 2 starts it, in a colour of its own."""
    made = load("templates/track/Walkway.json")
    made["name"] = "Walkway Down"
    for child in made["children"]:
        for c in child["components"]:
            if c["type"] == "NodeComplex" and c.get("triggerIndex") == 1:
                c["triggerIndex"] = 2
            if c["type"] == "MeshRenderer" and c.get("materials") == ["materials/Walkway"]:
                c["materials"] = ["materials/WalkwayDown"]
            if c["type"] == "MeshFilter" and c.get("model") == "models/Walkway.glb":
                c["model"] = "models/WalkwayDown.glb"  # its arrows point back
        if child["name"] == "Treads":  # its arrows flow back, in the warm colour
            component(child, "Conveyor")["speed"] *= -1
            for arrow in child["children"]:
                arrow["transform"]["rotation"] = [0, 180, 0]
                component(arrow, "MeshFilter")["model"] = "models/ChevronDown.glb"
    save("templates/track/WalkwayDown.json", made)
    material = load("materials/Walkway.json")
    material["colors"] = [{"name": "_Color", "value": [1.0, 0.80, 0.66, 1.0]}]
    save("materials/WalkwayDown.json", material)


# ---------------------------------------------------------------- the station around the track
def openings(hazards):
    """Where commuters come in from the side: the walls leave a passage there."""
    return sorted(h.at for h in hazards if h.kind in ("cross", "queue", "start_cross"))


def wall_run(name, x, z0, z1, gaps, height=ROOF + 0.5, y=ROOF / 2):
    """A wall along z from z0 to z1, broken by a 3-unit passage at each gap."""
    walls, start = [], z0
    for g in gaps + [None]:
        end = z1 if g is None else max(z0, g - 1.5)
        if end - start > 0.05:
            walls.append(box("%s%d" % (name, len(walls)), (x, y, (start + end) / 2), (0.3, height, end - start),
                             "materials/Wall"))
        if g is not None:
            start = min(z1, g + 1.5)
    return walls


def shell(kind, hazards, dressing):
    """The station around one piece, in the piece's own coordinates: floor, walls, ceiling, pillars."""
    shape = PIECES[kind]
    w = HALL_WIDTH
    if shape["shell"] == "straight":
        gaps = openings(hazards)
        made = [box("Floor", (0, -0.15, 6), (w, 0.2, 12), "materials/Floor", collider=True),
                box("Ceiling", (0, ROOF + 0.2, 6), (w, 0.2, 12), "materials/Wall")]
        made += wall_run("WallLeft", -w / 2, 0, 12, gaps) + wall_run("WallRight", w / 2, 0, 12, gaps)
        made += [box("Pillar" + s, (x, ROOF / 2, 6), (0.7, ROOF, 0.7), "materials/Pillar")
                 for s, x in (("L", -5.6), ("R", 5.6))]
    elif shape["shell"] == "turn":
        side = shape["side"]
        made = [box("Floor", (0, -0.15, w / 2), (w, 0.2, w), "materials/Floor", collider=True),
                box("Ceiling", (0, ROOF + 0.2, w / 2), (w, 0.2, w), "materials/Wall"),
                box("WallOuter", (-side * w / 2, ROOF / 2, w / 2), (0.3, ROOF + 0.5, w), "materials/Wall"),
                box("WallFar", (0, ROOF / 2, w), (w, ROOF + 0.5, 0.3), "materials/Wall"),
                # the kiosk in the inside of the turn: what waits round the corner shows late
                box("Kiosk", (side * (w / 2 - 2), 3, 2), (4, 6.2, 4), "materials/Pillar")]
    else:
        rise = shape["rise"]
        tilt = -math.degrees(math.atan2(rise, 12))
        length = math.hypot(12, rise)
        made = [box("Floor", (0, rise / 2 - 0.15, 6), (w, 0.2, length), "materials/Floor", collider=True,
                    rotation=(tilt, 0, 0)),
                box("Ceiling", (0, ROOF + 0.2 + rise / 2, 6), (w, 0.2, length), "materials/Wall", rotation=(tilt, 0, 0))]
        for s, x in (("Left", -w / 2), ("Right", w / 2)):
            made.append(box("Wall" + s, (x, ROOF / 2 + rise / 2, 6), (0.3, ROOF + 0.5 + abs(rise), 12), "materials/Wall"))
    if hasattr(dressing, "shell"):  # the art draws some of these boxes itself
        made = dressing.shell(kind, made)
    return made + dressing(kind, hazards)


def art_dressing():
    """The station dressing of tools/art (signs, benches, kiosks by piece), when it is there."""
    if not os.path.exists(ART):
        return lambda kind, hazards: []
    found = importlib.util.spec_from_file_location("station_dressing", ART)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    def dress(kind, hazards, look=None):
        if look is not None:
            module.level = look + 1
        return module.dress_block(kind, [h._asdict() for h in hazards])

    dress.look = lambda look: setattr(module, "level", look + 1)
    dress.shell, dress.template, dress.props = module.dress_shell, module.dress_template, module.dress_props
    return dress


# ---------------------------------------------------------------- laying a route
def lay(pieces):
    """The frame each piece starts at, and the frame after the last one."""
    frames, frame = [], Frame(0.0, 0.0, 12.0, 0.0)  # after the start block
    for p in pieces:
        frames.append(frame)
        frame = frame.then(*PIECES[p.kind]["exit"])
    return frames, frame


def look_object(number, look):
    fog, mode, density, start, end, top, horizon, bottom = LOOKS[look]
    sky = "materials/sky/Level%d" % (look + 1)
    return {"name": "Look", "components": [
        {"type": "FogSetter", "fog": True, "fogColor": fog, "fogMode": mode, "fogDensity": density,
         "fogStartDistance": start, "fogEndDistance": end},
        {"type": "SkyboxSetter", "skyboxMaterial": sky}]}


def save_skies():
    for i, (fog, mode, density, start, end, top, horizon, bottom) in enumerate(LOOKS):
        save("materials/sky/Level%d.json" % (i + 1), {"type": "Material", "shader": "Sky/Gradient", "colors": [
            {"name": "_TopColor", "value": top}, {"name": "_HorizonColor", "value": horizon},
            {"name": "_BottomColor", "value": bottom}]})


class Route:
    """What station and bonus levels share: pieces laid along frames, the station around them."""

    def __init__(self, kit, pieces, dressing):
        self.kit = {o["name"]: o for o in kit["objects"]}
        self.pieces = pieces
        self.frames, self.end = lay(pieces)
        self.dressing = dressing
        self.objects = []
        self.count = 0

    def suffix(self):
        self.count += 1
        return "_%d" % self.count

    def station(self, start_extra):
        """The shell of every piece (each a child placed at its frame), the start hall and its entrance."""
        parts = [{"name": "Start", "transform": {"position": [0, 0, 0]},
                  "children": shell("hall", [], self.dressing) + start_extra}]
        for i, (p, frame) in enumerate(zip(self.pieces, self.frames)):
            parts.append({"name": "Piece %d %s" % (i + 1, p.kind),
                          "transform": {"position": [frame.x, frame.y, frame.z], "rotation": frame.rotation()},
                          "children": shell(p.kind, p.hazards, self.dressing)})
        return parts

    def block(self, template, name, frame):
        made = load(template + ".json")
        made["name"] = name
        made["transform"] = {"position": [frame.x, frame.y, frame.z], "rotation": frame.rotation()}
        return made

    def put(self, kit_name, frame, lx, lz, name, edit=None, ly=0.0):
        """A copy of a kit object, standing on a piece at (lx, ly, lz) of the piece and turned with it."""
        made = clone(self.kit[kit_name], self.suffix(), name)
        made.setdefault("transform", {})["position"] = frame.at(lx, ly, lz)
        made["transform"]["rotation"] = frame.rotation()
        if edit:
            edit(made)
        self.objects.append(made)
        return made


class StationLevel(Route):
    def __init__(self, kit, number, plan, dressing):
        super().__init__(kit, plan.pieces, dressing)
        self.number = number
        self.plan = plan

    def check(self):
        """The route ends facing the train, and nothing stands where the commuter cannot wait for it."""
        assert self.end.yaw % 360 == 0, "level %d: the route must end heading as it began (%g)" % (
            self.number, self.end.yaw)
        for p in self.pieces:
            for h in p.hazards:
                assert p.kind not in CARRYING, "level %d: %s on a %s" % (self.number, h.kind, p.kind)

    def timetable(self):
        """The train's wait: the compartment a prompt run is meant to board (`best`) leaves the
        level's slack after a flawless walk would arrive; before it come (5 - best) / drop others,
        each pulling in, waiting and shutting its doors (1.5 s besides the wait)."""
        before = (5 - self.plan.best) / self.plan.drop
        assert before == int(before), "level %d: x%g is not a compartment of this train" % (self.number, self.plan.best)
        return round((walk_seconds(self.pieces) + self.plan.slack) / (before + 1) - 1.5, 1)

    def build(self):
        self.check()
        end = self.end
        dx, dy, dz = end.x, end.y, end.z - KIT_END_Z
        for name in ("Level", "Sounds", "Light", "Main Camera", "Train Camera", "Player", "HUD", "UI", "Feedback"):
            self.objects.append(copy.deepcopy(self.kit[name]))
        if hasattr(self.dressing, "look"):  # the look's light, music and tints (tools/art)
            self.dressing.look(self.plan.look)
            palettes.light(self.plan.look + 1, next(o for o in self.objects if o["name"] == "Light"))
            self.objects.append(palettes.music_object(self.plan.look + 1))
        cameras = copy.deepcopy(self.kit["Cameras"])
        for child in cameras["children"]:
            if child["name"] == "TrainCam":
                move(child, dx, dy, dz)
        self.objects.append(cameras)
        for name in ("Train", "Confetti"):
            moved = copy.deepcopy(self.kit[name])
            move(moved, dx, dy, dz)
            self.objects.append(moved)
        component(self.objects[-2], "CompartmentSpawner").update(waitTime=self.timetable(), decreaseBy=self.plan.drop)
        station = {"name": "Station", "transform": {"position": [0, 0, 0]},
                   "children": self.station([box("Entrance", (0, -0.15, -5), (HALL_WIDTH, 0.2, 10), "materials/Floor",
                                                 collider=True)])}
        station["children"].append(self.platform(dx, dy, dz))
        self.objects.append(station)
        self.objects.append(self.path())
        self.objects.append(look_object(self.number, self.plan.look))
        for p, frame in zip(self.pieces, self.frames):
            for h in p.hazards:
                getattr(self, "place_" + h.kind)(frame, h)
        return {"objects": self.objects}

    def platform(self, dx, dy, dz):
        """The kit's platform end (edge, track, sign), moved to where the route ends, in a wider hall."""
        kept = []
        for piece in self.kit["Station"]["children"]:
            if piece["name"] in ("PlatformEdge", "TrackBed", "RailNear", "RailFar", "Sign"):
                made = copy.deepcopy(piece)
                move(made, dx, dy, dz)
                kept.append(made)
        x, y, z = self.end.x, self.end.y, self.end.z
        kept += [box("PlatformFloor", (x, y - 0.15, z + 8), (24, 0.2, 16), "materials/Floor", collider=True),
                 box("PlatformCeiling", (x, y + ROOF + 0.2, z + 8), (24, 0.2, 16), "materials/Wall"),
                 box("PlatformWallLeft", (x - 12, y + ROOF / 2, z + 8), (0.3, ROOF + 0.5, 16), "materials/Wall"),
                 box("PlatformWallRight", (x + 12, y + ROOF / 2, z + 8), (0.3, ROOF + 0.5, 16), "materials/Wall")]
        for s, side in (("Left", -1), ("Right", 1)):
            kept.append(box("PlatformFront" + s, (x + side * 10, y + ROOF / 2, z), (4, ROOF + 0.5, 0.3), "materials/Wall"))
            kept.append(box("PlatformPillar" + s, (x + side * 6, y + ROOF / 2, z + 4), (0.7, ROOF, 0.7),
                            "materials/Pillar"))
        return {"name": "Platform", "transform": {"position": [0, 0, 0]}, "children": kept}

    def path(self):
        path = copy.deepcopy(self.kit["Path"])
        creator = component(path, "LinearPathCreator")
        creator["middleBlocks"] = [PIECES[p.kind]["template"] for p in self.pieces]
        blocks = [self.block("templates/track/Start", "Start 0", Frame(0, 0, 0, 0))]
        for i, (p, frame) in enumerate(zip(self.pieces, self.frames)):
            blocks.append(self.block(PIECES[p.kind]["template"], "%s %d" % (p.kind, i + 1), frame))
        blocks.append(self.block("templates/track/End", "End %d" % len(blocks), self.end))
        path["children"] = blocks
        return path

    # -- hazards: each a copy of the kit's own, standing on its piece
    def place_gate(self, frame, h):
        self.put("Gate", frame, 0, h.at, "Gate %d" % (self.count + 1),
                 edit=lambda g: component(g, "ObstacleGate").update(h.fields))

    def place_cross(self, frame, h):
        self.put("SpawnMover", frame, 0, h.at, "Crossing %d" % (self.count + 1),
                 edit=lambda s: component(s, "SpawnMover").update(h.fields))

    def place_start_cross(self, frame, h):
        self.put("SpawnMover", Frame(0, 0, 0, 0), 0, h.at, "Start Crossing %d" % (self.count + 1),
                 edit=lambda s: component(s, "SpawnMover").update(h.fields))

    def place_queue(self, frame, h):
        # Queue walks take (distance from the queue object to the destination) / moveSpeed seconds, so
        # the object stands off to the side: the front commuter then takes a walk's time to reach the
        # gate in the middle of the way instead of appearing there at once. Its places, gate, exits and
        # trigger zone keep their places in the piece.
        side = 8.0

        def edit(queue):
            component(queue, "GateQueue").update(h.fields)
            for child in queue["children"]:
                position(child)[0] = round(position(child)[0] - side, 3)
            trigger = component(queue, "BoxCollider")
            trigger["center"] = [trigger.get("center", [0, 0, 0])[0] - side] + trigger.get("center", [0, 0, 0])[1:]

        self.put("GateQueue", frame, side, h.at, "Queue %d" % (self.count + 1), edit=edit)

    def place_gloves(self, frame, h):
        for i in range(h.fields["count"]):
            self.put("Glove 0", frame, 0, h.at + 2.0 * i, "Glove %d" % (self.count + 1))

    def place_punch(self, frame, h):
        self.put("Punched Commuter", frame, 0, h.at, "Punched Commuter %d" % (self.count + 1))

    def place_closecalls(self, frame, h):
        for i, (x, dz) in enumerate(((1.25, 0.0), (-1.25, 3.0), (1.25, 6.0))):
            self.put("Close Call %d" % i, frame, x, h.at + dz, "Close Call %d" % (self.count + 1))

    def place_knock(self, frame, h):
        self.put("Knocked Commuter", frame, 0, h.at, "Knocked Commuter %d" % (self.count + 1))


def move(obj, dx, dy, dz):
    p = position(obj)
    p[0], p[1], p[2] = round(p[0] + dx, 3), round(p[1] + dy, 3), round(p[2] + dz, 3)


# ---------------------------------------------------------------- building a bonus run
class BonusLevel(Route):
    def __init__(self, kit, number, plan, dressing):
        super().__init__(kit, plan.pieces, dressing)
        self.number = number
        self.plan = plan

    def build(self):
        for name in ("Sounds", "Light", "Main Camera", "UI", "Feedback"):
            self.objects.append(copy.deepcopy(self.kit[name]))
        if hasattr(self.dressing, "look"):  # the look's light, music and tints (tools/art)
            self.dressing.look(self.plan.look)
            palettes.light(self.plan.look + 1, next(o for o in self.objects if o["name"] == "Light"))
            self.objects.append(palettes.music_object(self.plan.look + 1))
        # No train and no ride on a bonus run: the HUD strip keeps its level box and score, without the
        # multiplier and power boxes of the kit's second UI canvas.
        ui = next(o for o in self.objects if o["name"] == "UI")
        ui["children"] = [c for c in ui.get("children", []) if c["name"] != "GameHud"]
        level = copy.deepcopy(self.kit["Level"])
        level["components"].insert(2, {"type": "BonusInstaller",
                                       "floatingText": "settings/ui/FloatingImageTextInstaller"})
        self.objects.insert(0, level)
        # The station levels' rig rides the route behind the runner's place on it (the follower, not
        # the body that swerves across the track), so it looks down the track round every bend; a
        # little higher and further back, so a runner steering to either side stays in the picture, and
        # without the look-ahead for speed (he runs at full speed all the way: it would put the
        # camera's place ahead of him and, round a square corner, him under the camera). No train
        # shot and no pass over hazards on a bonus run.
        cameras = copy.deepcopy(self.kit["Cameras"])
        cameras["children"] = [c for c in cameras["children"] if c["name"] == "PlayerCam"]
        cameras["components"] = [c for c in cameras["components"] if c["type"] != "CameraPass"]
        player_cam = cameras["children"][0]
        rig = dict(height=6.0, distance=9.0, lookAhead=5.0)
        component(player_cam, "CameraFollowRig").update(target="runner", speedLookAhead=0.0, **rig)
        # The main camera starts where the rig frames the runner at the start: "RUN FOR THE TRAIN!"
        # is put over the runner once, through the camera as it is when the label is created.
        camera = next(o for o in self.objects if o["name"] == "Main Camera")
        pitch = math.degrees(math.atan2(rig["height"], rig["distance"] + rig["lookAhead"]))
        camera["transform"] = {"position": [0, rig["height"], -rig["distance"]], "rotation": [round(pitch, 3), 0, 0]}
        self.objects.append(cameras)
        self.objects.extend(self.hud())
        self.objects.append({"name": "Floating Labels", "components": [{"type": "UI.Floating.FloatingImageTextSpawner",
                                                                        "time": 0.8}]})
        self.objects.append({"name": "Station", "transform": {"position": [0, 0, 0]},
                             "children": self.station([box("Entrance", (0, -0.15, -5), (HALL_WIDTH, 0.2, 10),
                                                           "materials/Floor", collider=True)])})
        self.objects.append(self.path())
        self.objects.append(self.runner())
        self.objects.append(look_object(self.number, self.plan.look))
        self.steps = {"name": "Steps", "components": [{"type": "StepsManager"}], "children": []}
        for p, frame in zip(self.pieces, self.frames):
            for h in p.hazards:
                getattr(self, "place_" + h.kind)(frame, h)
        self.objects.append(self.steps)
        if hasattr(self.dressing, "props"):  # the props drawn as the art's models
            self.dressing.props(self.objects)
        return {"objects": self.objects}

    def hud(self):
        """The coin counter at the top (the kit's resource view) and a word over the runner's head."""
        # In the HUD strip's second row, left (where a station level's power bar goes), on the strip's
        # canvas scale (tools/make-ui.py).
        counter = {"name": "Coins", "id": "coinCounter", "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
             "sizeDelta": [260, 96], "anchoredPosition": [24, -148]},
            {"type": "ResourceUI", "image": "coinIcon", "value": "coinText"}], "children": [
            # the strip's dark rounded panel (ui/panel.png in nine parts), so the count reads on any floor
            {"name": "Body", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                             "sizeDelta": [0, 0]},
                                            {"type": "Image", "sprite": "ui/panel.png", "color": "#1E2A3AE6",
                                             "sliceBorder": 30, "sliceUv": 0.25, "raycastTarget": False}]},
            {"name": "Icon", "components": [{"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                                             "sizeDelta": [64, 64], "anchoredPosition": [40, 0]},
                                            {"type": "Image", "id": "coinIcon", "sprite": "ui/coin.png"}]},
            {"name": "Text", "components": [{"type": "RectTransform", "anchorMin": [0.3, 0], "anchorMax": [1, 1]},
                                            {"type": "Text", "id": "coinText", "text": "0", "fontSize": 56}]}]}
        hurry = {"name": "Hurry", "components": [
            {"type": "RectTransform", "sizeDelta": [420, 60]},
            {"type": "Text", "text": "RUN FOR THE TRAIN!", "fontSize": 36, "color": "#FFC83D",
             "alignment": "MiddleCenter"},
            {"type": "FollowUI", "target": "runner", "offset": [0, 2.6, 0]}]}
        # The counter sits in the HUD strip on the strip's canvas scale; the word over the runner's head
        # stays on a pixel canvas, where FollowUI places it.
        strip = {"name": "HUD Strip", "components": [{"type": "Canvas", "sortingOrder": 5,
                                                      "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0.5},
                                                     {"type": "RectTransform"}],
                 "children": [{"name": "SafeArea", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
                                                                   "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                                                  {"type": "SafeArea"}], "children": [counter]}]}
        return [{"name": "HUD", "components": [{"type": "Canvas", "sortingOrder": 5}, {"type": "RectTransform"}],
                 "children": [hurry]}, strip]

    def path(self):
        blocks = [self.block("templates/bonus/Start", "Start 0", Frame(0, 0, 0, 0))]
        for i, (p, frame) in enumerate(zip(self.pieces, self.frames)):
            blocks.append(self.block(PIECES[p.kind]["template"], "%s %d" % (p.kind, i + 1), frame))
        blocks.append(self.block("templates/bonus/Platform", "Platform %d" % len(blocks), self.end))
        middle = [PIECES[p.kind]["template"] for p in self.pieces]
        creators = {
            "LinearPathCreator": {"type": "LinearPathCreator", "start": "templates/bonus/Start",
                                  "end": "templates/bonus/Platform", "middleBlocks": middle},
            "RunnerCurvedPathCreator": {"type": "RunnerCurvedPathCreator", "start": ["templates/bonus/Start"],
                                        "blocks": sorted(set(middle)), "end": ["templates/bonus/Platform"],
                                        "middleBlocks": len(middle)},
            "RunnerTurnedPathCreator": {"type": "RunnerTurnedPathCreator", "start": "templates/bonus/Start",
                                        "end": "templates/bonus/Platform", "turnRight": "templates/bonus/TurnRight",
                                        "turnLeft": "templates/bonus/TurnLeft", "unitBlock": "templates/bonus/Run",
                                        "unitLength": 12, "cornerOffset": R, "turns": 3,
                                        "preTurnUnitsMin": 2, "preTurnUnitsMax": 2},
        }
        return {"name": "Path", "id": "path", "transform": {"position": [0, 0, 0]},
                "components": [{"type": "Path", "resolution": 6}, creators[self.plan.builder]], "children": blocks}

    def runner(self):
        """The commuter on his own: the path runner moves him, dragging steers his body sideways."""
        model = clone(self.kit["Player"]["children"][0]["children"][1], "_runner")
        model["components"] = [c for c in model["components"] if c["type"] != "PlayerAnimation"]
        player = next(c for c in model["components"] if c["type"] == "AnimationPlayer")["id"]
        run = lambda x: {"clip": "clips/PlayerRun", "position": [x, 1]}
        model["components"] += [
            {"type": "PlayerRunAnimationBase", "animationPlayer": player, "idleAnimations": ["clips/PlayerIdle"],
             "winAnimation": "clips/PlayerIdle", "mixerSmoothingSpeed": 4,
             "mixerTransition": {"children": [run(-1), run(0), run(1)], "parameter": [0, 1], "fadeDuration": 0.3}},
            {"type": "PlayerAim", "speed": 4, "distanceAhead": 2}]
        sensor = {"name": "Sensor", "components": [
            {"type": "SphereCollider", "isTrigger": True, "radius": 0.5, "center": [0, 0.9, 0]},
            {"type": "ResourceTriggerGain"},
            {"type": "BonusRunner", "resources": "runnerResources", "ticket": "settings/resources/Coin",
             "counter": "coinCounter", "ticketIcon": "ui/coin.png"}]}
        body = {"name": "Body", "id": "runnerBody", "tag": "Player", "components": [
            {"type": "Qorvex.Runner.SwerveInputMovement", "target": "runnerBody", "moveMax": STEER, "deltaMoveMax": 50},
            {"type": "CapsuleCollider", "radius": 0.3, "height": 1.7, "center": [0, 1.0, 0]},
            {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
            {"type": "PlayerObstacleSensor"},
            {"type": "PlayerResourceBase", "id": "runnerResources"}], "children": [model, sensor]}
        return {"name": "Runner", "id": "runner", "transform": {"position": [0, 0, 0]}, "components": [
            {"type": "ComplexPathFollower", "id": "runnerFollower", "path": "path", "moveSpeed": RUN_SPEED,
             "followRotation": self.plan.follow, "rotationSpeed": 360},
            {"type": "PathRunner"}], "children": [body]}

    # -- what stands on the bonus track
    def add(self, made):
        self.objects.append(made)
        return made

    def place_coins(self, frame, h):
        f = h.fields
        for i in range(f["count"]):
            n = self.suffix()
            self.add({"name": "Coin%s" % n, "tag": "Resource",
                      "transform": {"position": frame.at(f["lane"], 0, h.at + f["gap"] * i), "rotation": frame.rotation()},
                      "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0, 0.8, 0], "size": [0.7, 1.2, 0.7]},
                                     {"type": "ResourceGainCollectible", "resourceData": "settings/resources/Coin",
                                      "gain": 1, "destroyOnCollect": True}],
                      "children": [{"name": "Disc", "transform": {"position": [0, 0.8, 0], "rotation": [90, 0, 0],
                                                                  "scale": [0.5, 0.08, 0.5]},
                                    "components": [{"type": "MeshFilter", "primitive": "Cylinder"},
                                                   {"type": "MeshRenderer", "materials": ["materials/Gold"]},
                                                   {"type": "Spin", "degreesPerSecond": 120}]}]})

    def place_steps(self, frame, h):
        """Two step gates side by side, a post between them: run through the one you choose."""
        f = h.fields
        for side, multiplier in ((-1, f["left"]), (1, f["right"])):
            n = self.suffix()
            lane = side * 1.3
            # The gate's texts (its multiplier, its title) are for the kit to fill; the runtime draws
            # text on screen canvases only, so what the player sees is the doors' colour.
            label = {"name": "Label", "transform": {"position": [0, 2.9, 0]},
                     "components": [{"type": "RectTransform", "sizeDelta": [2, 1]},
                                    {"type": "Text", "id": "stepText" + n, "text": "X1", "fontSize": 48}]}
            title = {"name": "Title", "transform": {"position": [0, 3.6, 0]},
                     "components": [{"type": "RectTransform", "sizeDelta": [2, 0.6]},
                                    {"type": "Text", "id": "stepTitle" + n, "text": "", "fontSize": 28}]}
            icon = {"name": "Icon", "transform": {"position": [0, 2.2, -0.05], "scale": [0.6, 0.6, 0.6]},
                    "components": [{"type": "SpriteRenderer", "id": "stepIcon" + n, "sprite": "ui/coin.png"}]}
            doors = [box("Door" + s, (ds * 0.6, 1.0, 0), (1.1, 2.0, 0.1), gate_colour(multiplier),
                         id="stepDoor%s%s" % (s, n))
                     for s, ds in (("Left", -1), ("Right", 1))]
            self.steps["children"].append({
                "name": "Step Gate%s X%g" % (n, multiplier),
                "transform": {"position": frame.at(lane, 0, h.at), "rotation": frame.rotation()},
                "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 0], "size": [2.3, 2, 0.4]},
                               {"type": "StepGate", "leftGate": "stepDoorLeft" + n, "rightGate": "stepDoorRight" + n,
                                "multiplierText": "stepText" + n, "multiplier": multiplier},
                               {"type": "GateDataLoader", "gateData": "settings/bonus/Gate%s" % f["title"].title(),
                                "titleText": "stepTitle" + n, "gateImg": "stepIcon" + n}],
                "children": doors + [label, title, icon]})
        self.add(box("Step Post%s" % self.suffix(), frame.at(0, 1.5, h.at), (0.3, 3.0, 0.3), "materials/Steel",
                     collider=True, tag="Obstacle", rotation=frame.rotation()))

    def place_hammer(self, frame, h):
        f = h.fields
        n = self.suffix()
        head = box("Head", (0, 0.45, 0), (1.3, 0.9, 1.3), "materials/Red", collider=True, tag="Obstacle",
                   id="hammerHead" + n)
        self.add({"name": "Cleaning Machine%s" % n,
                  "transform": {"position": frame.at(f["lane"], 0, h.at), "rotation": frame.rotation()},
                  "components": [{"type": "HammerDrop", "hammer": "hammerHead" + n, "dropHeightFromNormal": 2.6,
                                  "dropTime": f["dropTime"]}],
                  "children": [head, box("Column", (0, 4.6, 0), (0.4, 3.0, 0.4), "materials/Steel")]})

    def place_slider(self, frame, h):
        f = h.fields
        n = self.suffix()
        barrier = box("Barrier", (0, 0.6, 0), (1.0, 1.2, 0.3), "materials/Red", collider=True, tag="Obstacle",
                      id="sliderBarrier" + n)
        self.add({"name": "Sliding Barrier%s" % n,
                  "transform": {"position": frame.at(0, 0, h.at), "rotation": frame.rotation()},
                  "components": [{"type": "MoveLocalLoop", "target": "sliderBarrier" + n,
                                  "xDistanceFromCenter": f["span"], "moveDuration": f["duration"]}],
                  "children": [barrier, box("Track", (0, 0.02, 0), (2 * f["span"] + 1.0, 0.04, 0.4), "materials/Steel")]})

    def place_pendulum(self, frame, h):
        f = h.fields
        n = self.suffix()
        arm = {"name": "Arm", "id": "pendulumArm" + n, "transform": {"position": [0, 0, 0]}, "components": [],
               "children": [box("Rod", (0, -1.6, 0), (0.12, 3.2, 0.12), "materials/Steel"),
                            box("Sign", (0, -3.4, 0), (1.4, 0.8, 0.2), "materials/Sign", collider=True, tag="Obstacle")]}
        self.add({"name": "Swinging Sign%s" % n,
                  "transform": {"position": frame.at(f["side"] * 2.4, 4.2, h.at), "rotation": frame.rotation()},
                  "components": [{"type": "PendulumMotion", "target": "pendulumArm" + n, "oscillateBy": f["swing"],
                                  "duration": f["duration"]}],
                  "children": [arm, box("Post", (f["side"] * 0.4, -2.1, 0), (0.25, 4.2, 0.25), "materials/Steel")]})

    def place_target(self, frame, h):
        """A ticket machine at the side: a Target of the block it stands on, so the runner looks at it."""
        index = next(i for i, fr in enumerate(self.frames) if fr == frame)
        block = self.objects_path_block(index + 1)
        block["children"].append({"name": "Ticket Machine", "transform": {"position": [h.fields["lane"] * 1.6, 0, h.at]},
                                  "components": [{"type": "Target"}],
                                  "children": [box("Body", (0, 1.0, 0), (0.8, 2.0, 0.6), "materials/Beacon")]})

    def objects_path_block(self, index):
        path = next(o for o in self.objects if o["name"] == "Path")
        return path["children"][index]

    def place_rival(self, frame, h):
        body = [box("Legs", (0, 0.45, 0), (0.36, 0.9, 0.24), "materials/CommuterTrousers"),
                box("Coat", (0, 1.2, 0), (0.5, 0.65, 0.3), "materials/CommuterCoat"),
                box("Head", (0, 1.7, 0), (0.26, 0.28, 0.26), "materials/Skin")]
        self.add({"name": "Rival Commuter", "transform": {"position": frame.at(0, 0, 0)},
                  "components": [{"type": "SimplePathFollower", "path": "path", "speed": h.fields["speed"]}],
                  "children": body})


def gate_colour(multiplier):
    """The better the gate, the warmer its doors: gold from x3, green from x2, steel below, red under x1."""
    if multiplier < 1:
        return "materials/Red"
    return "materials/Gold" if multiplier >= 3 else "materials/bonus/GateGood" if multiplier >= 2 else "materials/Steel"


# ---------------------------------------------------------------- assets of the bonus runs
def bonus_assets():
    save("settings/resources/Coin.json", {"type": "ResourceData", "id": 2, "preview": "ui/coin.png"})
    save("settings/bonus/GateFare.json", {"type": "GateData", "text": "FARE", "sprite": "ui/coin.png"})
    save("settings/bonus/GateRush.json", {"type": "GateData", "text": "RUSH", "sprite": "ui/badge.png"})
    save("materials/bonus/GateGood.json", {"type": "Material", "shader": "Standard",
                                           "colors": [{"name": "_Color", "value": [0.25, 0.8, 0.3, 1.0]}]})


# ---------------------------------------------------------------- the whole game
def test_scenes(folder):
    """Small scenes for the bot's own tests (tests/tools/bot/data): one a careful player wins by
    waiting (a gate), one that standing still loses (commuters cross where the walk begins), and a
    bonus run that only steering wins (a barrier sliding across the middle, a better gate to the right)."""
    kit = load(KIT)
    plans = {"WaitWins": Station([hall(), hall(gate(3.0)), hall()], slack=3.0, look=0),
             "HoldWins": Station([hall(), hall(), hall()], slack=3.0, look=1),
             "SteerWins": Bonus([run(coins(-STEER, 3)), run(slider()), run(steps(0.5, 2))], builder="LinearPathCreator",
                                follow="HardTurn", look=2)}
    plans["HoldWins"].pieces[0].hazards.append(start_cross((1.0, 1.2), (3, 3)))
    for name, plan in plans.items():
        level = StationLevel if isinstance(plan, Station) else BonusLevel
        scene = level(kit, 100, plan, lambda kind, hazards: []).build()
        with open(os.path.join(folder, name + ".json"), "w") as f:
            json.dump(scene, f, indent=1)
            f.write("\n")


def main():
    import sys
    if len(sys.argv) == 3 and sys.argv[1] == "--test-scenes":
        return test_scenes(sys.argv[2])
    kit = load(KIT)
    dressing = art_dressing()
    walkway_down()
    for path, template in track_templates().items():
        save(path + ".json", dressing.template(path, template) if hasattr(dressing, "template") else template)
    bonus_assets()
    save_skies()
    levels = {f.__name__: f for f in STATION_LEVELS + BONUS_LEVELS}
    assert sorted(PLAY_ORDER) == sorted(levels), "every level is played once"
    scenes = [{"name": "Boot", "file": "scenes/Boot.json"}]
    for index, name in enumerate(PLAY_ORDER, start=1):
        kind, number = name.split("_")
        plan = levels[name]()
        if kind == "level":
            scene, file = StationLevel(kit, index, plan, dressing).build(), "scenes/Level%s.json" % number
        else:
            scene, file = BonusLevel(kit, index, plan, dressing).build(), "scenes/Bonus%s.json" % number
        save(file, scene)
        scenes.append({"name": str(index), "file": file})
    scenes.append({"name": "TestLevel", "file": KIT})
    if os.path.exists(os.path.join(ROOT, "scenes/Demo.json")):
        scenes.append({"name": "Demo", "file": "scenes/Demo.json"})
    if os.path.exists(os.path.join(ROOT, "scenes/UI.json")):
        scenes.append({"name": "UI", "file": "scenes/UI.json"})
    save("build.json", {"scenes": scenes})
    general = load("settings/GeneralSettings.json")
    general["levelSettings"].update(levelLoadType="SequenceThenRandom", totalLevels=len(PLAY_ORDER),
                                    repeatFrom=REPEAT_FROM)
    save("settings/GeneralSettings.json", general)


if __name__ == "__main__":
    main()
