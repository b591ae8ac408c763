"""The models of the route's own shapes and of the bonus runs, registered with make_models.py.

The station's turns, corners, stairs and escalators get a lane that follows the route (the same
blue-grey band with its yellow guide lines as on a straight hall), steps with nosings and hand rails,
escalators with treads and side panels; the piece around them gets a floor and walls that
follow its shape. The bonus runs are a deck in the open air: the lane on a raised track with its
railings, and the kit's props dressed as the station's own machines.

Piece coordinates are those of tools/make-levels.py: the route enters at the origin heading +z; a
turn fills a 16 m square and leaves at (side * 8, 0, 8) heading along side * x (side 1 is left); a
flight of stairs or an escalator climbs 3 m over 12 m.
"""
import math

from atlas import swatch as S, region as R
from glb import cross, normalize

RADIUS = 8.0  # a turn's radius: half the corridor's width
HALF_LANE = 2.0
RISE = 3.0
RUN = 12.0  # a flight's length along the route
DECK = 3.4  # half the bonus deck's width (the track is 5 m, the runner steers 2 m each way)


def sub(uv, a0, b0, a1, b1):
    u0, v0, u1, v1 = uv
    return (u0 + (u1 - u0) * a0, v0 + (v1 - v0) * b0, u0 + (u1 - u0) * a1, v0 + (v1 - v0) * b1)


def face(m, corners, uvs, normal=None):
    """A quad of any four corners (in order round it; the face looks along (b - a) x (d - a))."""
    a, b, _, d = corners
    if normal is None:
        normal = normalize(cross(tuple(q - p for p, q in zip(a, b)), tuple(q - p for p, q in zip(a, d))))
    base = len(m.positions)
    for p, t in zip(corners, uvs):
        m.positions.append(tuple(p))
        m.normals.append(normal)
        m.uvs.append(t)
    m.indices += [base, base + 1, base + 2, base, base + 2, base + 3]


def shear(m, start, rise=RISE, run=RUN):
    """Tilts what was drawn since `start` up the flight: y grows by rise / run with z."""
    k = rise / run
    # normals take the inverse transpose: (x, y, z - k y)
    m.transformed(start, lambda p: (p[0], p[1] + k * p[2], p[2]), lambda n: (n[0], n[1], n[2] - k * n[1]))


# ---------------------------------------------------------------- the lane round a turn
def bezier(side, t):
    """The turn's route: a quadratic curve from the origin to (side * R, R), its control at (0, R)."""
    x = side * RADIUS * t * t
    z = 2 * RADIUS * t * (1 - t) + RADIUS * t * t
    dx, dz = side * 2 * RADIUS * t, 2 * RADIUS * (1 - t)
    n = math.hypot(dx, dz)
    return (x, z), (dx / n, dz / n)


def curved_strip(m, side, half, y, uv, steps=12, edge=None):
    """A band `half` each side of the turn's route, the picture's length (u) along it."""
    u0, v0, u1, v1 = uv
    points = [bezier(side, i / steps) for i in range(steps + 1)]
    length = [0.0]
    for (p, _), (q, _) in zip(points, points[1:]):
        length.append(length[-1] + math.hypot(q[0] - p[0], q[1] - p[1]))
    for i in range(steps):
        (p, tp), (q, tq) = points[i], points[i + 1]
        # the right of the heading (x, z) is (z, -x)
        rp, rq = (tp[1], -tp[0]), (tq[1], -tq[0])
        a, b = length[i] / length[-1], length[i + 1] / length[-1]
        left_p = (p[0] - rp[0] * half, y, p[1] - rp[1] * half)
        left_q = (q[0] - rq[0] * half, y, q[1] - rq[1] * half)
        right_p = (p[0] + rp[0] * half, y, p[1] + rp[1] * half)
        right_q = (q[0] + rq[0] * half, y, q[1] + rq[1] * half)
        ua, ub = u0 + (u1 - u0) * a, u0 + (u1 - u0) * b
        face(m, [left_p, left_q, right_q, right_p], [(ua, v1), (ub, v1), (ub, v0), (ua, v0)], (0, 1, 0))
    return points


def turn_lane(m, side):
    curved_strip(m, side, HALF_LANE, 0.0, R("lane"))
    # the joints along both edges, as the straight lane has them
    curved_strip(m, side, HALF_LANE + 0.05, -0.01, S("slate"))


def corner_lane(m, side):
    """The lane round a square corner: up to the corner's square, the square, out to the side."""
    uv = R("lane")
    leg = RADIUS - HALF_LANE  # 6 m each way
    u0, v0, u1, v1 = uv
    half_u = u0 + (u1 - u0) * 0.5
    face(m, [(-2, 0, 0), (-2, 0, leg), (2, 0, leg), (2, 0, 0)], [(u0, v1), (half_u, v1), (half_u, v0), (u0, v0)],
         (0, 1, 0))
    # out along side * x: the lane's left edge is on the far (+z) side
    x0, x1 = side * HALF_LANE, side * RADIUS
    far, near = RADIUS + HALF_LANE, RADIUS - HALF_LANE
    left, right = (far, near) if side > 0 else (near, far)
    face(m, [(x0, 0, left), (x1, 0, left), (x1, 0, right), (x0, 0, right)],
         [(half_u, v1), (u1, v1), (u1, v0), (half_u, v0)], (0, 1, 0))
    # the square where the lane turns: the lane's plain tiles and the guide lines round its outside
    plain = sub(uv, 0.45, 0.3, 0.55, 0.7)
    m.quad((-2, 0, near), (0, 0, 4), (4, 0, 0), plain, (0, 1, 0))
    m.box((0, 0.005, far - 0.08), (4.0, 0.01, 0.16), S("yellow"))
    m.box((-side * 1.92, 0.005, RADIUS), (0.16, 0.01, 4.0), S("yellow"))
    for x, z, w, d in ((0, far, 4.1, 0.06), (-side * HALF_LANE, RADIUS, 0.06, 4.1)):
        m.box((x, -0.05, z), (w, 0.1, d), S("slate"))


# ---------------------------------------------------------------- floors and walls of a turn
def turn_floor(m):
    """The turn's 16 m square of tiles: the hall's picture for 12 m, its first third again for 4."""
    u0, v0, u1, v1 = sub(R("hallfloor"), 1 / 6, 0, 5 / 6, 1)
    m.quad((-8, 0, 0), (16, 0, 0), (0, 0, 12), (u0, v1, u1, v0), (0, 1, 0))
    third = v1 - (v1 - v0) / 3
    m.quad((-8, 0, 12), (16, 0, 0), (0, 0, 4), (u0, v1, u1, third), (0, 1, 0))


def kiosk(m):
    """The shop in a turn's inside corner, 4 x 4 m: lit windows below, adverts and a roof sign above."""
    m.box((0, 0.15, 0), (4.1, 0.3, 4.1), S("charcoal"))
    m.box((0, 1.65, 0), (4.0, 2.7, 4.0), S("paper"))
    for a in range(4):  # a lit counter window on every face, a wooden ledge under it
        start = len(m.positions)
        m.box((0, 1.8, -2.01), (3.0, 1.5, 0.02), S("windowlit"))
        m.box((0, 1.0, -2.1), (3.2, 0.08, 0.25), S("wood"), top=S("wood"))
        m.rotate_y(start, 90 * a)
    m.box((0, 3.2, 0), (4.5, 0.35, 4.5), S("trainblue"), top=S("steel"))  # the awning
    m.box((0, 3.05, 0), (4.52, 0.06, 4.52), S("yellow"))
    m.box((0, 4.8, 0), (3.6, 2.9, 3.6), S("paper"))
    for a, picture in enumerate(("poster", "poster2", "poster", "poster2")):
        start = len(m.positions)
        m.quad((-0.9, 3.7, -1.82), (1.8, 0, 0), (0, 2.2, 0), R(picture), (0, 0, -1))
        m.rotate_y(start, 90 * a)
    m.box((0, 6.3, 0), (3.8, 0.2, 3.8), S("stone"))


# ---------------------------------------------------------------- stairs and escalators
def steps(m, x0, x1, count=8, tread="stone"):
    """A flight of `count` steps from x0 to x1 climbing RISE over RUN, each with a yellow nosing."""
    depth, height = RUN / count, RISE / count
    width = x1 - x0
    cx = (x0 + x1) / 2
    for i in range(count):
        top = height * (i + 1)
        z = depth * (i + 0.5)
        m.box((cx, top - height - 0.15, z), (width, height * 2 + 0.3, depth), S("concrete"), top=S(tread),
              sides=S("concrete"))
        m.box((cx, top + 0.005, depth * i + 0.1), (width, 0.02, 0.2), S("yellow"))


def hand_rail(m, x, height=0.95):
    """A rail up the flight on posts."""
    for z in (0.6, 4.2, 7.8, 11.4):
        m.box((x, height / 2 + RISE * z / RUN, z), (0.06, height, 0.06), S("steeldark"))
    start = len(m.positions)
    m.box((x, height, RUN / 2), (0.1, 0.08, RUN + 0.6), S("rubber"))
    shear(m, start)


def stairs(m):
    """Station stairs across the hall (16 m), the lane's colour up their middle, rails beside it and by
    the walls."""
    steps(m, -8, -2.3)
    steps(m, -2.3, 2.3, tread="steeldark")
    steps(m, 2.3, 8)
    for x in (-2.3, 2.3, -7.5, 7.5):
        hand_rail(m, x)


def slope_floor(m):
    """The hall's tiles tilted up a flight (what lies beside an escalator)."""
    u0, v0, u1, v1 = sub(R("hallfloor"), 1 / 6, 0, 5 / 6, 1)
    m.quad((-8, 0, 0), (16, 0, 0), (0, RISE, RUN), (u0, v1, u1, v0), normalize((0, RUN, -RISE)))


def escalator(m, up):
    """An escalator along the route: treads, steel side panels, glass, black hand rails, comb plates
    at both ends. The arrows that flow up or down its treads are the template's (a Conveyor)."""
    start = len(m.positions)
    u0, v0, u1, v1 = R("walkway")
    treads = (u0, v0, u1, v1) if up else (u1, v0, u0, v1)
    m.quad((-1.8, 0.03, 0), (0, 0, RUN), (3.6, 0, 0), treads, (0, 1, 0))
    for z in (0.0, RUN):
        m.box((0, 0.04, z), (3.6, 0.06, 0.4), S("yellow"))
    for x in (-2.15, 2.15):
        m.box((x, -0.1, RUN / 2), (0.5, 1.3, RUN), S("steel"), top=S("steeldark"))  # the side panel
        m.box((x, 1.05, RUN / 2), (0.06, 1.0, RUN - 0.4), S("glass"))
        m.box((x, 1.6, RUN / 2), (0.18, 0.12, RUN), S("rubber"))
    m.box((0, -0.6, RUN / 2), (4.8, 0.6, RUN), S("steeldark"))  # the truss under the treads
    shear(m, start)
    for z, y in ((-0.6, 0.0), (RUN + 0.6, RISE)):  # the newels where the rails turn down
        for x in (-2.15, 2.15):
            m.box((x, y + 0.55, z), (0.5, 1.1, 1.2), S("steel"), top=S("steeldark"))
            m.box((x, y + 1.6, z), (0.18, 0.12, 1.2), S("rubber"))


def slope_wall(m, picture):
    """The hall's wall beside a flight: the picture climbs with the floor."""
    uv = R(picture)
    start = len(m.positions)
    m.quad((0.15, 0, 0), (0, 0, RUN), (0, 6.5, 0), uv, (1, 0, 0))
    m.quad((-0.15, 0, RUN), (0, 0, -RUN), (0, 6.5, 0), uv, (-1, 0, 0))
    m.box((0, 0.1, RUN / 2), (0.36, 0.2, RUN), S("charcoal"))
    m.box((0, 6.6, RUN / 2), (0.36, 0.2, RUN), S("stone"))
    top = 12.0 - 6.7 + RISE
    m.quad((0.15, 6.7, 0), (0, 0, RUN), (0, top, 0), S("paper"), (1, 0, 0))
    m.quad((-0.15, 6.7, RUN), (0, 0, -RUN), (0, top, 0), S("paper"), (-1, 0, 0))
    shear(m, start)


def wall_sign(m):
    """A lit direction sign on a wall, 3 x 0.4 m, facing -z; the hall's sign picture."""
    m.box((0, 0, 0.04), (3.1, 0.48, 0.08), S("ink"))
    m.quad((-1.5, -0.2, 0), (3.0, 0, 0), (0, 0.4, 0), R("signTrains"), (0, 0, -1))


def wall_sign_left(m):
    """The same sign with its arrow at the other end, pointing left."""
    uv = R("signTrains")
    m.box((0, 0, 0.04), (3.1, 0.48, 0.08), S("ink"))
    m.quad((-1.5, -0.2, 0), (2.625, 0, 0), (0, 0.4, 0), sub(uv, 0.125, 0, 1, 1), (0, 0, -1))
    m.quad((1.125, -0.2, 0), (0.375, 0, 0), (0, 0.4, 0), sub(uv, 0.125, 0, 0, 1), (0, 0, -1))


def sign_pylon(m):
    """A free-standing direction sign beside the lane: a post and a 2.4 x 0.3 m lit panel at eye
    height (the picture towards the oncoming walker, the exit on its back), low enough to stay in
    the picture under the HUD as the walker comes nearer."""
    m.box((0, 1.1, 0.06), (0.14, 2.2, 0.14), S("steeldark"))
    m.box((0, 0.04, 0.06), (0.5, 0.08, 0.5), S("charcoal"))
    m.box((0, 2.45, 0), (2.56, 0.42, 0.1), S("ink"))
    m.quad((-1.2, 2.3, -0.06), (2.4, 0, 0), (0, 0.3, 0), R("signTrains"), (0, 0, -1))
    m.quad((1.2, 2.3, 0.06), (-2.4, 0, 0), (0, 0.3, 0), R("signExit"), (0, 0, 1))


# ---------------------------------------------------------------- the bonus runs
def bonus_run(m):
    """12 m of the raised track: the lane in the middle, a light deck each side, railings, lamps."""
    u0, v0, u1, v1 = R("lane")
    m.quad((-2.5, 0.0, 0), (0, 0, RUN), (5.0, 0, 0), (u0, v1, u1, v0), (0, 1, 0))
    for x in (-1, 1):
        m.box((x * 2.95, -0.02, RUN / 2), (0.9, 0.04, RUN), S("paper"))
        m.box((x * 2.52, 0.0, RUN / 2), (0.06, 0.03, RUN), S("yellow"))
        rail(m, x * DECK, RUN)
    m.box((0, -0.45, RUN / 2), (2 * DECK + 0.2, 0.8, RUN), S("steel"), top=S("concrete"))
    m.box((0, -0.86, RUN / 2), (2 * DECK + 0.24, 0.06, RUN), S("trainblue"))
    m.box((0, -4.0, RUN / 2), (1.2, 7.0, 1.2), S("concrete"))  # a pier into the fog below
    lamp_post(m, -DECK, RUN / 2)


def rail(m, x, length, z0=0.0):
    for z in range(0, int(length) + 1, 3):
        m.box((x, 0.45, z0 + z), (0.08, 0.9, 0.08), S("steeldark"))
    m.box((x, 0.55, z0 + length / 2), (0.04, 0.5, length), S("glass"))
    m.box((x, 0.92, z0 + length / 2), (0.12, 0.08, length), S("rubber"))


def lamp_post(m, x, z):
    m.box((x, 1.6, z), (0.12, 3.2, 0.12), S("steeldark"))
    m.box((x * 0.85, 3.2, z), (abs(x) * 0.3 + 0.2, 0.1, 0.14), S("steeldark"))
    m.box((x * 0.7, 3.1, z), (0.5, 0.12, 0.3), S("light"))


def bonus_bend(m, side):
    """The raised track round a bend: the lane, the deck, railings at both edges."""
    curved_strip(m, side, 2.5, 0.0, R("lane"), steps=12)
    curved_strip(m, side, DECK, -0.02, S("paper"), steps=12)
    curved_strip(m, side, DECK + 0.1, -0.05, S("steel"), steps=12)
    points = [bezier(side, i / 8) for i in range(9)]
    for (p, t), (q, u) in zip(points, points[1:]):
        for x in (-1, 1):
            a = (p[0] + t[1] * x * DECK, p[1] - t[0] * x * DECK)
            b = (q[0] + u[1] * x * DECK, q[1] - u[0] * x * DECK)
            mid, length = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2), math.hypot(b[0] - a[0], b[1] - a[1])
            yaw = math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))
            start = len(m.positions)
            m.box((0, 0.45, 0), (0.08, 0.9, 0.08), S("steeldark"))
            m.box((0, 0.92, 0), (0.12, 0.08, length + 0.05), S("rubber"))
            m.box((0, 0.55, 0), (0.04, 0.5, length), S("glass"))
            m.rotate_y(start, yaw)
            m.transformed(start, lambda v, mid=mid: (v[0] + mid[0], v[1], v[2] + mid[1]), lambda n: n)
    m.box((side * RADIUS / 2, -4.0, RADIUS / 2), (1.2, 7.0, 1.2), S("concrete"))


def bonus_corner(m, side):
    """The raised track round a square corner."""
    u0, v0, u1, v1 = R("lane")
    far, near = RADIUS + 2.5, RADIUS - 2.5
    m.quad((-2.5, 0, 0), (0, 0, far), (5.0, 0, 0), (u0, v1, u1, v0), (0, 1, 0))
    x0, x1 = side * 2.5, side * RADIUS
    lo, hi = (x0, x1) if side > 0 else (x1, x0)
    m.quad((lo, 0, near), (hi - lo, 0, 0), (0, 0, 5.0), sub(R("lane"), 0, 0, 0.5, 1), (0, 1, 0))
    deck = DECK + 0.1
    m.box((0, -0.45, (RADIUS + deck) / 2), (2 * deck, 0.8, RADIUS + deck), S("steel"), top=S("paper"))
    m.box((side * (RADIUS + deck) / 2, -0.45, RADIUS), (RADIUS - deck, 0.8, 2 * deck), S("steel"), top=S("paper"))
    rail(m, -side * DECK, RADIUS + DECK)
    rail(m, side * DECK, RADIUS - DECK)
    start = len(m.positions)
    rail(m, 0, RADIUS + DECK)  # the far edge, along x
    m.rotate_y(start, side * 90)
    m.transformed(start, lambda v: (v[0] - side * DECK, v[1], v[2] + RADIUS + DECK), lambda n: n)
    start = len(m.positions)
    rail(m, 0, RADIUS - DECK)  # the near edge, after the corner
    m.rotate_y(start, side * 90)
    m.transformed(start, lambda v: (v[0] + side * DECK, v[1], v[2] + RADIUS - DECK), lambda n: n)
    m.box((0, -4.0, RADIUS), (1.2, 7.0, 1.2), S("concrete"))


def bonus_start(m):
    """Where the run leaves the station: the track's first 12 m with a yellow start line."""
    bonus_run(m)
    m.box((0, 0.01, 1.0), (5.0, 0.02, 0.5), S("yellow"))
    for i in range(10):
        m.box((-2.25 + i * 0.5, 0.02, 1.0), (0.25, 0.02, 0.25), S("ink"))


def bonus_platform(m):
    """The bonus platform: a wide deck with the lane running on to a gold podium, a yellow frame
    round it, and the frame of the lit sign at its end (the sign's picture is a sprite)."""
    m.box((0, -0.45, 6), (8.2, 0.8, 12), S("steel"), top=S("paper"))
    u0, v0, u1, v1 = R("lane")
    m.quad((-2.5, 0.0, 0), (0, 0, 8.0), (5.0, 0, 0), (u0, v1, u0 + (u1 - u0) * 2 / 3, v0), (0, 1, 0))
    for x in (-3.4, 3.4):
        m.box((x, 0.01, 6), (0.3, 0.02, 11.6), S("yellow"))
    m.box((0, 0.01, 11.7), (7.1, 0.02, 0.3), S("yellow"))
    for x in (-1, 1):
        rail(m, x * 4.0, 12)
    m.box((0, 0.2, 9.4), (3.6, 0.4, 2.4), S("white"), top=S("yellow"))  # the podium
    m.box((0, 0.42, 9.4), (2.6, 0.04, 1.4), S("orange"))
    for x in (-1.4, 1.4):
        m.box((x, 2.3, 11.5), (0.14, 4.6, 0.14), S("steeldark"))
    m.box((0, 4.2, 11.56), (2.9, 1.4, 0.1), S("ink"))
    m.box((0, -4.0, 6), (1.6, 7.0, 1.6), S("concrete"))


def cleaning_machine(m):
    """The hammer's head: a floor scrubber's heavy block, 1.3 m square, stripes and a beacon (centred
    as the head's collider is)."""
    m.box((0, 0, 0), (1.3, 0.9, 1.3), S("orange"))
    m.box((0, -0.35, 0), (1.36, 0.2, 1.36), S("ink"))
    for x in (-0.4, 0.0, 0.4):  # warning stripes over its top, what the runner sees of it
        m.box((x, 0.455, 0), (0.16, 0.01, 1.3), S("ink"))
    for z in (-0.66, 0.66):
        m.box((0, 0.17, z), (1.1, 0.16, 0.02), S("yellow"))
    m.lathe((0, 0.45, 0), [(0.14, 0), (0.14, 0.16), (0.0, 0.2)], 6, S("lampred"))


def machine_column(m):
    """The column the cleaning machine's head drops from: a steel mast with a warning band."""
    m.box((0, 0, 0), (0.4, 3.0, 0.4), S("steel"))
    for y in (-1.2, -0.6, 0.0, 0.6, 1.2):
        m.box((0, y, 0), (0.42, 0.22, 0.42), S("yellow"))
    m.box((0, 1.6, 0), (0.9, 0.3, 0.9), S("steeldark"))


def barrier(m):
    """The sliding barrier: a red and white crowd barrier, 1 x 1.2 m, centred as its collider is."""
    for y, colour in ((-0.3, "red"), (0.0, "white"), (0.3, "red")):
        m.box((0, y, 0), (0.9, 0.26, 0.12), S(colour))
    for x in (-0.47, 0.47):
        m.box((x, 0.0, 0), (0.06, 1.2, 0.14), S("ink"))
        m.box((x, -0.56, 0), (0.1, 0.08, 0.3), S("charcoal"))


def swinging_sign(m):
    """The pendulum's sign: a warning board in a frame, 1.4 x 0.8 m."""
    m.box((0, 0, 0), (1.4, 0.8, 0.2), S("ink"))
    for z in (-0.11, 0.11):
        m.box((0, 0, z), (1.28, 0.68, 0.02), S("orange"))
        m.box((0, 0, z * 1.1), (0.9, 0.14, 0.02), S("white"))


def coin(m):
    """A collectible: a gold fare token with a rim, standing up, facing along z."""
    m.lathe((0, 0, 0), [(0.25, -0.04), (0.25, 0.04)], 10, S("yellow"), axis="z")
    m.lathe((0, 0, 0), [(0.16, -0.05), (0.16, 0.05)], 10, S("playercap"), axis="z")


def ticket_machine(m):
    """A ticket machine by the track (what the runner turns his head to), 0.8 x 2 x 0.6 m."""
    m.box((0, 0, 0), (0.8, 2.0, 0.6), S("trainblue"), top=S("steel"))
    m.box((0, 0.35, -0.31), (0.5, 0.35, 0.02), S("screen"))
    m.box((0, -0.2, -0.32), (0.3, 0.12, 0.04), S("ink"))
    m.box((0, 0.85, -0.31), (0.7, 0.2, 0.02), S("yellow"))


def step_door(m, colour):
    """A step gate's door: a coloured panel in a dark frame, 1.1 x 2 m."""
    m.box((0, 0, 0), (1.1, 2.0, 0.1), S("ink"))
    m.box((0, 0, 0), (0.96, 1.86, 0.12), S(colour))
    m.box((0, 0.5, 0), (0.7, 0.12, 0.14), S("white"))


def rival_part(m, part):
    if part == "legs":
        m.box((0, 0, 0), (0.36, 0.9, 0.24), S("denim"))
    elif part == "coat":
        m.box((0, 0, 0), (0.5, 0.65, 0.3), S("leather"))
        m.box((0, 0.05, -0.22), (0.34, 0.4, 0.14), S("bagblack"))
    else:
        m.ball((0, 0, 0), 0.14, S("skin2"), rings=4, segments=8)
        m.ball((0, 0.04, -0.01), 0.145, S("hairbrown"), rings=3, segments=8, squash=(1, 0.8, 1))


def register(model):
    """Adds this file's models to make_models.py's list."""
    recipes = {
        "LaneTurnLeft": lambda m: turn_lane(m, 1), "LaneTurnRight": lambda m: turn_lane(m, -1),
        "LaneCornerLeft": lambda m: corner_lane(m, 1), "LaneCornerRight": lambda m: corner_lane(m, -1),
        "TurnFloor": turn_floor, "Kiosk": kiosk, "Stairs": stairs, "SlopeFloor": slope_floor,
        "EscalatorUp": lambda m: escalator(m, True), "EscalatorDown": lambda m: escalator(m, False),
        "SlopeWallA": lambda m: slope_wall(m, "wallA"), "SlopeWallB": lambda m: slope_wall(m, "wallB"),
        "WallSign": wall_sign, "WallSignLeft": wall_sign_left, "SignPylon": sign_pylon,
        "BonusRun": bonus_run, "BonusStart": bonus_start, "BonusPlatform": bonus_platform,
        "BonusBendLeft": lambda m: bonus_bend(m, 1), "BonusBendRight": lambda m: bonus_bend(m, -1),
        "BonusTurnLeft": lambda m: bonus_corner(m, 1), "BonusTurnRight": lambda m: bonus_corner(m, -1),
        "CleaningMachine": cleaning_machine, "MachineColumn": machine_column, "Barrier": barrier,
        "SwingingSign": swinging_sign, "Coin": coin, "TicketMachine": ticket_machine,
        "StepDoorGold": lambda m: step_door(m, "yellow"), "StepDoorGreen": lambda m: step_door(m, "green"),
        "StepDoorSteel": lambda m: step_door(m, "chrome"), "StepDoorRed": lambda m: step_door(m, "red"),
        "RivalLegs": lambda m: rival_part(m, "legs"), "RivalCoat": lambda m: rival_part(m, "coat"),
        "RivalHead": lambda m: rival_part(m, "head"),
    }
    for name, recipe in recipes.items():
        model(name)(recipe)
