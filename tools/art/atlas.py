"""The station atlas: one 512 x 512 texture that every opaque model samples, so the whole kit
shares one material. The top quarter is a grid of flat colour swatches (a model face samples the
middle of one); the rest holds the pictures: tiled floors, walls with posters, signs, walkway treads.

Floors and walls are drawn light and neutral: each level tints them with its own colour (its floor
and wall materials multiply the atlas), while props keep the atlas' own colours.
"""
from png import Image
from font import draw_text, text_width

SIZE = 512
CELL = 16
COLUMNS = SIZE // CELL

# Swatches, in grid order (row by row). Hazards own the warm, saturated ones.
SWATCHES = [
    ("white", (250, 250, 250)), ("paper", (238, 234, 224)), ("concrete", (200, 200, 196)), ("stone", (160, 162, 164)),
    ("slate", (110, 116, 124)), ("charcoal", (62, 66, 74)), ("ink", (30, 34, 42)), ("steel", (168, 178, 190)),
    ("steeldark", (98, 108, 122)), ("chrome", (214, 222, 230)), ("wood", (204, 146, 90)), ("wooddark", (150, 98, 58)),
    ("yellow", (255, 206, 0)), ("orange", (255, 122, 28)), ("red", (236, 48, 48)), ("lampred", (255, 60, 50)),
    ("green", (60, 200, 110)), ("glass", (170, 226, 244)), ("trainblue", (26, 112, 214)), ("trainwhite", (242, 246, 250)),
    ("traindark", (36, 46, 66)), ("window", (52, 86, 120)), ("windowlit", (170, 214, 240)), ("skin1", (255, 218, 186)),
    ("skin2", (234, 176, 136)), ("skin3", (194, 134, 94)), ("skin4", (126, 84, 58)), ("hairblack", (34, 30, 32)),
    ("hairbrown", (110, 66, 36)), ("hairblond", (236, 196, 110)), ("hairred", (190, 78, 36)), ("hairgrey", (196, 196, 204)),
    ("player", (0, 196, 236)), ("playerdark", (18, 70, 160)), ("playercap", (255, 214, 30)), ("playerpack", (255, 214, 30)),
    ("navy", (40, 52, 92)), ("denim", (70, 104, 156)), ("khaki", (170, 150, 110)), ("shoe", (44, 44, 50)),
    ("sneaker", (246, 246, 246)), ("leather", (132, 80, 46)), ("bagblack", (48, 48, 56)), ("bagred", (206, 60, 70)),
    ("screen", (120, 226, 255)), ("bin", (60, 150, 96)), ("tread", (56, 60, 68)), ("treadlight", (92, 98, 108)),
    ("arrowup", (90, 236, 130)), ("arrowdown", (255, 112, 56)), ("light", (255, 252, 232)), ("poster1", (255, 96, 120)),
    ("poster2", (80, 190, 255)), ("poster3", (255, 196, 60)), ("board", (255, 60, 140)), ("boardlight", (255, 240, 120)),
    ("coat", (255, 255, 255)), ("mint", (120, 220, 190)), ("lilac", (180, 150, 230)), ("rubber", (26, 26, 30)),
]
INDEX = {name: i for i, (name, _) in enumerate(SWATCHES)}
COLOURS = dict(SWATCHES)

# Pictures: name -> (x0, y0, x1, y1) in pixels, y down.
REGIONS = {
    "hallfloor": (0, 128, 256, 256),     # 24 x 12 m of the hall: 1 m tiles, a darker band by the walls
    "wallA": (256, 128, 512, 256),       # 12 m of wall, 6.5 m high: tiles below, a poster, a sign band
    "wallB": (0, 256, 256, 384),
    "lane": (0, 384, 192, 448),          # the 4 x 12 m walking lane (drawn along its length)
    "walkway": (0, 448, 192, 512),       # treads with arrows pointing forward
    "signTrains": (256, 256, 512, 288),  # station signs, 8:1
    "signExit": (256, 288, 512, 320),
    "signPlatform": (256, 320, 512, 352),
    "signMind": (256, 352, 512, 384),
    "deck": (192, 384, 320, 448),        # the board's deck, seen from above
    "lightpanel": (320, 384, 384, 448),
    "poster": (384, 384, 448, 512),      # a free-standing advert
    "poster2": (448, 384, 512, 512),
    "gateglass": (192, 448, 320, 512),
    "traindoor": (320, 448, 384, 512),
}


def swatch(name):
    """The atlas rectangle (in texture coordinates) of a swatch's middle."""
    i = INDEX[name]
    x, y = (i % COLUMNS) * CELL + CELL / 2, (i // COLUMNS) * CELL + CELL / 2
    u, v = x / SIZE, 1 - y / SIZE
    return (u, v, u, v)


def region(name, inset=0.5):
    """A picture's rectangle in texture coordinates: (u0, v0) bottom left, (u1, v1) top right."""
    x0, y0, x1, y1 = REGIONS[name]
    return ((x0 + inset) / SIZE, 1 - (y1 - inset) / SIZE, (x1 - inset) / SIZE, 1 - (y0 + inset) / SIZE)


def shade(rgb, f):
    return tuple(max(0, min(255, int(c * f))) for c in rgb)


def tiles(img, x0, y0, x1, y1, n_across, n_down, base, grout, alt=None):
    img.rect(x0, y0, x1, y1, grout)
    w, h = (x1 - x0) / n_across, (y1 - y0) / n_down
    for j in range(n_down):
        for i in range(n_across):
            c = alt if alt and (i + j) % 2 else base
            img.rect(int(x0 + i * w + 1), int(y0 + j * h + 1), int(x0 + (i + 1) * w), int(y0 + (j + 1) * h), c)


def centred_text(img, rect, text, colour, scale):
    x0, y0, x1, y1 = rect
    w = text_width(text, scale)
    draw_text(img, text, x0 + (x1 - x0 - w) // 2, y0 + (y1 - y0 - 7 * scale) // 2, scale, colour)


def poster(img, rect, background, shapes):
    x0, y0, x1, y1 = rect
    img.rect(x0, y0, x1, y1, (250, 250, 250))
    img.rect(x0 + 3, y0 + 3, x1 - 3, y1 - 3, background)
    for kind, args, colour in shapes:
        if kind == "disc":
            cx, cy, r = args
            img.disc(x0 + cx * (x1 - x0), y0 + cy * (y1 - y0), r * (x1 - x0), colour)
        elif kind == "poly":
            img.polygon([(x0 + px * (x1 - x0), y0 + py * (y1 - y0)) for px, py in args], colour)
        elif kind == "text":
            text, ty, scale = args
            centred_text(img, (x0, y0 + int(ty * (y1 - y0)), x1, y0 + int(ty * (y1 - y0)) + 7 * scale + 2), text, colour,
                         scale)


def wall(img, rect, poster_spec, sign):
    x0, y0, x1, y1 = rect
    # 6.5 m high over 128 px: tiles up to 2.6 m, plain paint above, a trim band.
    img.rect(x0, y0, x1, y1, (214, 214, 210))
    tiles(img, x0, y0 + 77, x1, y1, 48, 10, (226, 226, 224), (176, 176, 176), (210, 214, 220))
    img.rect(x0, y0 + 72, x1, y0 + 77, (150, 156, 166))
    img.rect(x0, y0 + 20, x1, y0 + 24, (190, 196, 206))
    # posters in frames
    for px in (24, 148):
        poster(img, (x0 + px, y0 + 32, x0 + px + 84, y0 + 70), *poster_spec[px == 148])
    sx0, sy0, sx1, sy1 = x0 + 116, y0 + 4, x0 + 140, y0 + 18
    img.rect(sx0, sy0, sx1, sy1, (28, 52, 110))
    centred_text(img, (sx0, sy0, sx1, sy1), sign, (255, 255, 255), 1)


def sign(img, rect, text, background, colour, arrow=None):
    x0, y0, x1, y1 = rect
    img.rect(x0, y0, x1, y1, background)
    img.frame(x0, y0, x1, y1, 2, shade(background, 0.7))
    centred_text(img, (x0 + (24 if arrow else 0), y0, x1, y1), text, colour, 3)
    if arrow == "right":
        img.polygon([(x0 + 8, y0 + 10), (x0 + 22, y0 + 10), (x0 + 22, y0 + 5), (x0 + 32, y0 + 16), (x0 + 22, y0 + 27),
                     (x0 + 22, y0 + 22), (x0 + 8, y0 + 22)], colour)


def draw():
    img = Image(SIZE, SIZE, (255, 255, 255, 255))
    for i, (_, rgb) in enumerate(SWATCHES):
        x, y = (i % COLUMNS) * CELL, (i // COLUMNS) * CELL
        img.rect(x, y, x + CELL, y + CELL, rgb)
    # hall floor: 24 x 12 tiles, light, a darker border row by the walls, a lighter walking band
    x0, y0, x1, y1 = REGIONS["hallfloor"]
    tiles(img, x0, y0, x1, y1, 24, 12, (206, 206, 208), (150, 150, 156), (190, 190, 194))
    img.rect(x0 + 40, y0, x0 + 46, y1, (150, 150, 158))  # darker rows by the walls
    img.rect(x1 - 46, y0, x1 - 40, y1, (150, 150, 158))
    # walls
    wall(img, REGIONS["wallA"], [((255, 96, 120), [("disc", (0.3, 0.5, 0.22), (255, 230, 90)),
                                                   ("text", ("SALE", 0.3, 2), (255, 255, 255))]),
                                  ((80, 190, 255), [("poly", [(0.1, 0.9), (0.5, 0.15), (0.9, 0.9)], (255, 255, 255)),
                                                    ("text", ("GO", 0.55, 2), (30, 60, 140))])], "2")
    wall(img, REGIONS["wallB"], [((255, 196, 60), [("disc", (0.7, 0.45, 0.25), (255, 120, 40)),
                                                   ("text", ("JUICE", 0.3, 1), (90, 40, 10))]),
                                  ((120, 220, 190), [("poly", [(0.15, 0.2), (0.85, 0.5), (0.15, 0.8)], (30, 90, 80)),
                                                     ("text", ("PLAY", 0.6, 1), (255, 255, 255))])], "4")
    # lane: a calm light band along its length (12 m over 192 px) with tile joints
    x0, y0, x1, y1 = REGIONS["lane"]
    tiles(img, x0, y0, x1, y1, 12, 4, (104, 118, 146), (78, 90, 114), (112, 126, 154))
    img.rect(x0, y0, x1, y0 + 3, (255, 206, 0))  # guide lines along both sides
    img.rect(x0, y1 - 3, x1, y1, (255, 206, 0))
    # walkway: treads across, yellow edges (the arrows that show its way are models that move)
    x0, y0, x1, y1 = REGIONS["walkway"]
    img.rect(x0, y0, x1, y1, COLOURS["tread"])
    for xx in range(x0, x1, 6):
        img.rect(xx, y0 + 8, xx + 2, y1 - 8, COLOURS["treadlight"])
    img.rect(x0, y0, x1, y0 + 6, (255, 206, 0))
    img.rect(x0, y1 - 6, x1, y1, (255, 206, 0))
    # signs
    sign(img, REGIONS["signTrains"], "TRAINS", (28, 52, 110), (255, 255, 255), arrow="right")
    sign(img, REGIONS["signExit"], "EXIT", (30, 150, 80), (255, 255, 255))
    sign(img, REGIONS["signPlatform"], "PLATFORM 1", (28, 52, 110), (255, 214, 30))
    sign(img, REGIONS["signMind"], "MIND THE GAP", (255, 206, 0), (30, 34, 42))
    # the board's deck: a bright stripe design
    x0, y0, x1, y1 = REGIONS["deck"]
    img.rect(x0, y0, x1, y1, COLOURS["board"])
    for k in range(0, 128, 32):
        img.polygon([(x0 + k, y0), (x0 + k + 14, y0), (x0 + k + 30, y1), (x0 + k + 16, y1)], COLOURS["boardlight"])
    img.frame(x0, y0, x1, y1, 4, (40, 20, 60))
    # a ceiling light panel: bright with a soft rim
    x0, y0, x1, y1 = REGIONS["lightpanel"]
    img.rect(x0, y0, x1, y1, (200, 204, 210))
    img.rect(x0 + 6, y0 + 6, x1 - 6, y1 - 6, COLOURS["light"])
    poster(img, REGIONS["poster"], (255, 96, 120), [("disc", (0.5, 0.35, 0.3), (255, 230, 90)),
                                                    ("text", ("FAST", 0.7, 2), (255, 255, 255))])
    poster(img, REGIONS["poster2"], (80, 190, 255), [("poly", [(0.2, 0.6), (0.5, 0.15), (0.8, 0.6)], (255, 255, 255)),
                                                     ("text", ("RIDE", 0.7, 2), (30, 60, 140))])
    # gate glass: a light tint with a diagonal sheen and a warm stop stripe
    x0, y0, x1, y1 = REGIONS["gateglass"]
    img.rect(x0, y0, x1, y1, (255, 110, 40))
    img.rect(x0 + 4, y0 + 4, x1 - 4, y1 - 4, (255, 150, 70))
    img.polygon([(x0 + 20, y1 - 4), (x0 + 40, y1 - 4), (x0 + 80, y0 + 4), (x0 + 60, y0 + 4)], (255, 196, 140))
    img.rect(x0 + 4, y0 + 26, x1 - 4, y0 + 38, (255, 255, 255))
    # train door: two panes with windows
    x0, y0, x1, y1 = REGIONS["traindoor"]
    img.rect(x0, y0, x1, y1, COLOURS["trainwhite"])
    img.rect(x0 + 10, y0 + 8, x1 - 10, y0 + 58, COLOURS["windowlit"])
    img.rect(x0 + 30, y0 + 66, x1 - 30, y0 + 120, (200, 206, 214))
    return img


def multiplier_sign(text):
    """A lit compartment sign: the multiplier in big dark figures on a warm panel."""
    img = Image(128, 64, (0, 0, 0, 0))
    img.rect(0, 0, 128, 64, (30, 34, 42))
    img.rect(4, 4, 124, 60, (255, 206, 0))
    scale = 6 if len(text) <= 3 else 4
    centred_text(img, (4, 4, 124, 60), text, (30, 34, 42), scale)
    return img
