#!/usr/bin/env python3
"""Lays out the game's screens: content/scenes/UI.json (the shared screens) and
content/templates/ui/LevelHud.json (the level's HUD) and content/templates/ui/GameHud.json (the
strip's multiplier and power boxes, whose components are the game's), from one set of measures.

The layout is authored for a 1080 x 1920 portrait reference (both canvases scale with match 0.5):
one strip along the top edge, under the safe area, holds everything the HUD shows while a level
runs:

    row 1   [restart]        [ LEVEL n  (3)====(4) ]        [coin  123]
    row 2   [power bar]            [ score ]               [X5.0 ====]

and nothing else sits over the play area but the pre-game hint. On a landscape screen the play
area is the portrait column in the middle; the strip's boxes move into the columns beside it
(ScreenShapePlacement), so do the pre-game hint (left) and PLAY button (right), and the win and lose
panels shrink to the shorter screen.
Panels are the rounded "ui/panel.png" drawn in nine parts over a soft "ui/shadow.png"; both are
drawn by tools/make-ui-icons.py. Text colours keep a contrast ratio of at least 4.5 to their panel.

Run it after changing a measure: python3 tools/make-ui.py (the output is the same on every run).
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

# ---- measures (layout units of the 1080 x 1920 reference) ----
MARGIN = 24          # from the safe area's edges
ROW1_H = 110
ROW2_H = 96
ROW_GAP = 14
ROW1_Y = -MARGIN
ROW2_Y = -(MARGIN + ROW1_H + ROW_GAP)
ROW3_Y = ROW2_Y - ROW2_H - ROW_GAP  # landscape only: the side column's third box
LANDSCAPE_TITLE_Y = -50  # the pre-game title on a landscape screen (1080 units tall)
LEVEL_W = 420
COINS_W = 230
SCORE_W = 300
SIDE_W = 260         # the power and multiplier boxes
RADIUS = 30          # panel corners

# ---- colours: every text colour against the panel it sits on has a contrast ratio >= 4.5 ----
INK = "#1E2A3A"          # dark panels; text on light panels
PANEL_DARK = "#1E2A3AE6"
PANEL_LIGHT = "#F7F4EE"
WHITE = "#FFFFFF"
GOLD = "#FFC83D"
GREEN_DARK = "#1E7A44"   # buttons and the win title (white on it: 5.4)
RED_DARK = "#B8262B"     # the retry button and the fail title (white on it: 6.2)
GREY_TEXT = "#4A5668"    # secondary text on light panels (7.4)
TRACK = "#0E1620"
GREEN = "#3DBE6B"
SHADOW = "#00000066"

LEVEL_NAMES = [
    "FIRST TRAIN", "MORNING GATES", "PLATFORM TWO", "THE LONG WALK", "BREATHER",
    "NOON CROWD", "TICKET HALL", "CROSSWALK", "LATE SHIFT", "QUIET HOUR",
    "EVENING RUSH", "NIGHT OWLS", "LAST CALL", "DOUBLE GATES", "TERMINUS",
]


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), size=(100, 100), pos=(0, 0)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min),
            "anchorMax": list(anchor_max if anchor_max is not None else anchor_min),
            "pivot": list(pivot), "sizeDelta": list(size), "anchoredPosition": list(pos)}


def stretch(inset=(0, 0)):
    return rect((0, 0), (1, 1), (0.5, 0.5), (-2 * inset[0], -2 * inset[1]), (0, 0))


def obj(name, components, children=(), active=True):
    made = {"name": name, "components": list(components), "children": list(children)}
    if not active:
        made["active"] = False
    return made


def image(color, sprite=None, id=None, raycast=False, **extra):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if id:
        c["id"] = id
    c.update(extra)
    return c


def rounded(color, id=None, raycast=False, radius=RADIUS):
    return image(color, "ui/panel.png", id, raycast, sliceBorder=radius, sliceUv=0.25)


def text(value, size, color=WHITE, align="MiddleCenter", id=None):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
         "raycastTarget": False}
    if id:
        c["id"] = id
    return c


def shadow():
    """The soft shadow under a panel: a little larger and a little lower than its box."""
    return obj("Shadow", [rect((0, 0), (1, 1), (0.5, 0.5), (20, 20), (0, -8)),
                          image(SHADOW, "ui/shadow.png", sliceBorder=RADIUS + 14, sliceUv=0.3)])


def box(name, components, children, color=PANEL_DARK, body_id=None):
    """A rounded panel with its shadow; `components` place it (RectTransform first)."""
    return obj(name, components, [shadow(), obj("Body", [stretch(), rounded(color, body_id)])] + list(children))


def placement(anchor, pivot, pos, scale=1.0):
    return {"type": "ScreenShapePlacement", "landscapeAnchorMin": list(anchor), "landscapeAnchorMax": list(anchor),
            "landscapePivot": list(pivot), "landscapePosition": list(pos), "landscapeScale": scale}


def fade(duration, ease="OutQuad"):
    return {"enabled": True, "duration": duration, "delay": 0.0, "ease": ease}


def view(start_hidden, show=0.25, hide=0.25, id=None, **extra):
    v = {"type": "View", "startHidden": start_hidden, "showAnimation": {"fade": fade(show)},
         "hideAnimation": {"fade": fade(hide)}}
    if id:
        v["id"] = id
    v.update(extra)
    return v


def button(name, components, label, icon, color, id):
    """A rounded button: icon at the left, label in the rest."""
    w, h = components[0]["sizeDelta"]
    icon_size = round(h * 0.6)
    return obj(name, components + [{"type": "Button", "id": id}], [
        shadow(),
        obj("Body", [stretch(), rounded(color, raycast=True)]),
        obj("Icon", [rect((0, 0.5), (0, 0.5), (0, 0.5), (icon_size, icon_size), (round(h * 0.3), 0)),
                     image(WHITE, icon)]),
        obj("Label", [rect((0, 0), (1, 1), (0.5, 0.5), (-h, 0), (h // 2, 0)), text(label, 64)]),
    ])


# ---- the level's HUD ----

def level_box():
    number_size = 64
    return box("LevelBox", [
        rect((0.5, 1), pivot=(0.5, 1), size=(LEVEL_W, ROW1_H), pos=(0, ROW1_Y)),
        placement((0, 1), (0, 1), (MARGIN + ROW1_H + ROW_GAP, ROW1_Y)),
    ], [
        obj("Title", [rect((0, 1), (1, 1), (0.5, 1), (-40, 46), (0, -6)), text("LEVEL 1", 40, GOLD, id="levelTitle")]),
        obj("CurrentLevel", [rect((0, 0), (0, 0), (0, 0), (number_size, number_size - 8), (14, 10)),
                             rounded(GREEN_DARK, radius=18)], [
            obj("Number", [stretch(), text("1", 38, id="currentLevel")])]),
        obj("Bar", [rect((0, 0), (1, 0), (0.5, 0), (-2 * (number_size + 24), 18), (0, 29)),
                    rounded(TRACK, radius=9),
                    {"type": "Progressor", "id": "bar", "fillImage": "barFill", "animateValue": True,
                     "animationDuration": 0.1, "value": 0}], [
            obj("Fill", [rect((0, 0), (1, 1), (0.5, 0.5), (-6, -6), (0, 0)),
                         image(GREEN, id="barFill", imageType="Filled", fillMethod="Horizontal", fillAmount=0)])]),
        obj("NextLevel", [rect((1, 0), (1, 0), (1, 0), (number_size, number_size - 8), (-14, 10)),
                          rounded(INK, radius=18)], [
            obj("Number", [stretch(), text("2", 38, id="nextLevel")])]),
    ])


def score_box():
    return box("ScoreBox", [
        rect((0.5, 1), pivot=(0.5, 1), size=(SCORE_W, ROW2_H), pos=(0, ROW2_Y)),
        placement((0, 1), (0, 1), (MARGIN, ROW2_Y)),
    ], [obj("Score", [stretch((16, 0)), text("0", 70, WHITE, id="score")])])


def multiplier_box():
    return box("Multiplier", [
        rect((1, 1), pivot=(1, 1), size=(SIDE_W, ROW2_H), pos=(-MARGIN, ROW2_Y)),
        {"type": "MultiplierView", "parent": "multiplierRoot", "multiplierText": "multiplierText",
         "filler": "multiplierFill", "bestColor": [0.24, 0.75, 0.42, 1], "worstColor": [0.9, 0.3, 0.25, 1]},
    ], [
        obj("Text", [rect((0, 0), (1, 1), (0.5, 0.5), (-24, -30), (0, 10)), text("X5.0", 52, GOLD, id="multiplierText")]),
        obj("Track", [rect((0, 0), (1, 0), (0.5, 0), (-36, 14), (0, 12)), rounded(TRACK, radius=7)], [
            obj("Fill", [rect((0, 0), (1, 1), (0.5, 0.5), (-4, -4), (0, 0)),
                         image(GREEN, id="multiplierFill", imageType="Filled", fillMethod="Horizontal")])]),
    ]) | {"id": "multiplierRoot"}


def power_box():
    return box("Power", [
        rect((0, 1), pivot=(0, 1), size=(SIDE_W, ROW2_H), pos=(MARGIN, ROW2_Y)),
        placement((0, 1), (0, 1), (MARGIN, ROW3_Y)),
        {"type": "CanvasGroup", "id": "powerGroup", "alpha": 0, "blocksRaycasts": False, "interactable": False},
        {"type": "PowerPanelUI", "backgroundImg": "powerBackground", "fillerImg": "powerFill", "iconImg": "powerIcon",
         "activeSprite": "ui/board.png", "group": "powerGroup"},
    ], [
        obj("Bolt", [rect((0, 0.5), (0, 0.5), (0, 0.5), (56, 56), (14, 0)), image(GOLD, "ui/bolt.png")]),
        obj("Background", [rect((0, 0.5), (1, 0.5), (0, 0.5), (-140, 22), (80, 0)),
                           rounded(TRACK, id="powerBackground", radius=11)], [
            obj("Fill", [rect((0, 0), (1, 1), (0.5, 0.5), (-6, -6), (0, 0)),
                         image(GOLD, id="powerFill", imageType="Filled", fillMethod="Horizontal", fillAmount=0)])]),
        obj("Icon", [rect((1, 0.5), (1, 0.5), (0.5, 0.5), (44, 44), (-36, 0)), image(WHITE, id="powerIcon")]),
    ])


def entities():
    """The entity counter: the game sets no entity total, so it is authored inactive."""
    return obj("Entities", [rect((0, 1), pivot=(0, 0.5), size=(260, 90), pos=(MARGIN, ROW3_Y))], [
        obj("Icon", [rect((0, 0.5), (0, 0.5), (0, 0.5), (80, 80), (0, 0)), image(WHITE, "ui/coin.png", "entityIcon")]),
        obj("Count", [rect((0, 0.5), (0, 0.5), (0, 0.5), (170, 80), (90, 0)),
                      text("0/0", 52, WHITE, "MiddleLeft", "entityText")]),
        obj("Tick", [rect((0, 0.5), (0, 0.5), (0, 0.5), (80, 80), (90, 0)), image(WHITE, "ui/tick.png", "entityTick")]),
    ], active=False) | {"id": "entityPanel"}


def game_hud(canvas):
    """The strip's game boxes, the multiplier and the power bar: a canvas of their own because their
    components are the game's (the UI library's HUD template holds only its own), made in every level
    by the kit's second UIManager; laid out with the same measures and canvas as the HUD."""
    canvas = json.loads(json.dumps(canvas))
    for c in canvas:
        if c["type"] == "Canvas":
            c["sortingOrder"] = 6
    return {"name": "GameHud", "components": [c for c in canvas if c["type"] in ("Canvas", "RectTransform")],
            "children": [obj("SafeArea", [stretch(), {"type": "SafeArea"}], [multiplier_box(), power_box()])]}


POPUP_FONT = 96


def level_hud(old):
    """The level's canvas. The popups, message, countdown and gesture hint keep their components from
    the current file (their behaviour is not layout); the strip is laid out here."""
    keep = {c["name"]: c for c in old["children"]}
    hud = obj("Hud", [
        stretch(),
        {"type": "View", "startHidden": True,
         "showAnimation": {"fade": fade(0.25), "move": fade(0.3), "hiddenOffset": [0, 200]},
         "hideAnimation": {"fade": fade(0.25), "move": fade(0.3), "hiddenOffset": [0, 200]}, "id": "hudView"},
        {"type": "GameUI", "currentLevel": "currentLevel", "nextLevel": "nextLevel", "progressor": "bar",
         "gameView": "hudView", "scoreText": "score", "entityPnl": "entityPanel", "entityImg": "entityIcon",
         "entityText": "entityText", "entityTickImg": "entityTick", "levelTitle": "levelTitle"},
    ], [level_box(), score_box(), entities()])
    restart = obj("Restart", [
        rect((0, 1), pivot=(0, 1), size=(ROW1_H, ROW1_H), pos=(MARGIN, ROW1_Y)),
        image("#FFFFFF00", raycast=True), {"type": "Button"}, {"type": "RestartButton"},
    ], [shadow(), obj("Body", [stretch(), rounded(PANEL_DARK)]),
        obj("Icon", [rect((0, 0), (1, 1), (0.5, 0.5), (-44, -44), (0, 0)), image(WHITE, "ui/retry.png")])])
    safe = obj("SafeArea", [stretch(), {"type": "SafeArea"}], [hud, restart])
    popups = keep["Popups"]
    for child in popups["children"]:
        for c in child["components"]:
            if c["type"] == "Text":  # big enough to read at a glance while walking
                c["color"] = GOLD
                c["fontSize"] = POPUP_FONT
            if c["type"] == "RectTransform":
                c["sizeDelta"] = [700, POPUP_FONT + 40]
    return {"name": "LevelHud", "components": old["components"],
            "children": [safe, popups, keep["Message"], keep["Countdown"], keep["Gesture"]]}


# ---- the shared screens ----

def pre_game():
    title_y = -330
    return obj("PreGame", [
        stretch(), view(False, 0.25, 0.3),
        {"type": "PreGameUI", "levelText": "pregameLevel", "startButton": "startButton"},
        {"type": "PreGameExtendedUI", "shopNotificationImg": "shopBadge"},
        {"type": "LevelNameUI", "nameText": "levelName", "names": LEVEL_NAMES},
    ], [
        box("TitleBox", [rect((0.5, 1), pivot=(0.5, 1), size=(820, 250), pos=(0, title_y + 10)),
                         placement((0.5, 1), (0.5, 1), (0, LANDSCAPE_TITLE_Y + 10))], []),
        obj("Level", [rect((0.5, 1), pivot=(0.5, 1), size=(780, 130), pos=(0, title_y - 10)),
                      placement((0.5, 1), (0.5, 1), (0, LANDSCAPE_TITLE_Y - 10)),
                      text("LEVEL 1", 104, WHITE, id="pregameLevel")]),
        obj("Name", [rect((0.5, 1), pivot=(0.5, 1), size=(780, 80), pos=(0, title_y - 140)),
                     placement((0.5, 1), (0.5, 1), (0, LANDSCAPE_TITLE_Y - 140)),
                     text("FIRST TRAIN", 54, GOLD, id="levelName")]),
        box("Shop", [rect((0, 1), pivot=(0, 1), size=(200, ROW2_H), pos=(MARGIN, ROW2_Y))], [
            obj("Label", [stretch(), text("SHOP", 44)]),
            # off until the stored flag turns it on, so a level's first frame never flashes it
            obj("Badge", [rect((1, 1), pivot=(0.5, 0.5), size=(56, 56), pos=(-18, -18)),
                          image(WHITE, "ui/badge.png", "shopBadge", enabled=False)]),
        ]),
        button("PlayButton", [rect((0.5, 0), pivot=(0.5, 0.5), size=(560, 160), pos=(0, 170)),
                              placement((1, 0), (1, 0), (-MARGIN, MARGIN + 40))],
               "PLAY", "ui/play.png", GREEN_DARK, "startButton"),
    ])


def tutorial():
    """The hint above the commuter (who stands in the lower fifth), the PLAY button below its feet."""
    return obj("Tutorial", [stretch(), view(False, 0.25, 0.3), {"type": "TutorialUI"}], [
        obj("Hand", [rect((0.5, 0), pivot=(0.5, 0.5), size=(170, 170), pos=(0, 1040)),
                     placement((0, 0), (0.5, 0.5), (MARGIN + 300, 300)), image(WHITE, "ui/tap.png")]),
        box("HintBand", [rect((0.5, 0), pivot=(0.5, 0.5), size=(700, 120), pos=(0, 860)),
                         placement((0, 0), (0, 0.5), (MARGIN, 140), 0.85)], []),
        obj("Hint", [rect((0.5, 0), pivot=(0.5, 0.5), size=(660, 100), pos=(0, 860)),
                     placement((0, 0), (0, 0.5), (MARGIN + 17, 140), 0.85), text("HOLD TO WALK", 60)]),
    ])


def currency():
    return obj("Currency", [
        stretch(), view(False, 0.25, 0.25),
        {"type": "CurrencyUI", "currencyText": "currencyAmount", "currencyView": "currency",
         "flyingCurrency": "templates/ui/Coin", "finalCurrencyTransform": "currencyIcon"},
    ], [
        box("Box", [rect((1, 1), pivot=(1, 1), size=(COINS_W, ROW1_H), pos=(-MARGIN, ROW1_Y))], [
            obj("Icon", [rect((0, 0.5), pivot=(0.5, 0.5), size=(72, 72), pos=(54, 0)),
                         image(WHITE, "ui/coin.png")]) | {"id": "currencyIcon"},
            obj("Amount", [rect((0, 0), (1, 1), (0.5, 0.5), (-120, 0), (42, 0)),
                           text("0", 56, WHITE, "MiddleRight", "currencyAmount")]),
        ]),
    ]) | {"id": "currency"}


def star(name, size, pos, id):
    return obj(name, [rect(size=(size, size), pos=pos), {"type": "Star", "id": id, "starGap": id + "Gap",
                                                         "starFill": id + "Fill"}], [
        obj("Gap", [stretch(), image(WHITE, "ui/star_gap.png", id + "Gap")]),
        obj("Fill", [stretch(), image(WHITE, "ui/star_fill.png", id + "Fill", imageType="Filled",
                                      fillMethod="Vertical", fillAmount=0)]),
    ])


def win():
    victory = obj("Victory", [
        rect(size=(860, 1000)), placement((0.5, 0.5), (0.5, 0.5), (0, 0), 0.92),
    ], [
        shadow(), obj("Body", [stretch(), rounded(PANEL_LIGHT)]),
        obj("Level", [rect((0.5, 1), pivot=(0.5, 1), size=(800, 120), pos=(0, -50)),
                      text("LEVEL 1 COMPLETE", 70, GREEN_DARK, id="winLevel")]),
        obj("Stars", [rect((0.5, 1), pivot=(0.5, 1), size=(600, 200), pos=(0, -180)),
                      {"type": "StarManager", "id": "starManager", "_stars": ["star0", "star1", "star2"]},
                      {"type": "StarRating", "stars": "starManager"}], [
            star("Star0", 150, (-190, -20), "star0"), star("Star1", 190, (0, 10), "star1"),
            star("Star2", 150, (190, -20), "star2")]),
        obj("FinalScore", [rect(size=(760, 360), pos=(0, -90)),
                           {"type": "FinalScoreUI", "scoreText": "finalScore", "coinText": "finalCoins",
                            "currencyTransform": "coinSource", "finalCurrencyTransform": "currencyIcon",
                            "flyingCurrency": "templates/ui/Coin"}], [
            obj("ScoreLabel", [rect((0.5, 1), pivot=(0.5, 1), size=(700, 70), pos=(0, 0)),
                               text("SCORE", 48, GREY_TEXT)]),
            obj("Score", [rect(size=(700, 150), pos=(0, 30)), text("0", 140, INK, id="finalScore")]),
            obj("CoinSource", [rect((0.5, 0), pivot=(0.5, 0), size=(80, 80), pos=(-90, 10)),
                               image(WHITE, "ui/coin.png")]) | {"id": "coinSource"},
            obj("Coins", [rect((0.5, 0), pivot=(0, 0), size=(260, 80), pos=(-30, 10)),
                          text("+0", 56, GREY_TEXT, "MiddleLeft", "finalCoins")]),
        ]),
        button("ContinueButton", [rect(size=(600, 160), pos=(0, -385))], "CONTINUE", "ui/play.png", GREEN_DARK,
               "continueButton"),
    ]) | {"id": "victory"}
    return obj("Win", [
        stretch(), view(True, 0.2, 0.25),
        {"type": "WinUI", "levelText": "winLevel", "winButton": "continueButton", "victoryPnl": "victory",
         "victoryPnlOpenDuration": 0.5},
    ], [obj("Dim", [stretch(), image("#000000A0", raycast=True)]), victory])


def lose():
    return obj("Lose", [
        rect(size=(860, 760)), placement((0.5, 0.5), (0.5, 0.5), (0, 0), 0.92),
        {"type": "View", "startHidden": True,
         "showAnimation": {"scale": {"enabled": True, "duration": 0.35, "ease": "OutBack"}, "fade": fade(0.2),
                           "hiddenScale": [0, 0, 1]},
         "hideAnimation": {"fade": fade(0.25)}},
        {"type": "LoseUI", "losePnl": "lose", "levelCompleteText": "failText", "loadNextButton": "retryButton"},
    ], [
        obj("Dim", [rect(size=(4000, 4000)), image("#000000A0", raycast=True)]),
        shadow(), obj("Panel", [stretch(), rounded(PANEL_LIGHT)]),
        obj("Fail", [rect((0.5, 1), pivot=(0.5, 1), size=(800, 140), pos=(0, -70)),
                     text("LEVEL 1 FAIL", 84, RED_DARK, id="failText")]),
        obj("Message", [rect(size=(800, 90), pos=(0, 50)), text("WATCH THE DOORS", 50, GREY_TEXT)]),
        button("RetryButton", [rect(size=(560, 160), pos=(0, -220))], "RETRY", "ui/retry.png", RED_DARK, "retryButton"),
    ]) | {"id": "lose"}


def loading():
    return obj("Loading", [
        stretch(), image(INK, raycast=True),
        view(True, 0.25, 0.4, autoHideAfterShow=True, autoHideAfterShowDelay=0.6), {"type": "LoadUI"},
    ], [obj("Label", [rect(size=(800, 120)), text("LOADING...", 72)])])


def ui_scene(old):
    root = old["objects"][0]
    safe = obj("SafeArea", [stretch(), {"type": "SafeArea"}], [pre_game(), tutorial(), currency()])
    return {"objects": [{"name": "UI", "components": root["components"],
                         "children": [safe, win(), lose(), loading()]}]}


def read(relative):
    with open(os.path.join(ROOT, relative)) as f:
        return json.load(f)


def write(relative, data):
    path = os.path.join(ROOT, relative)
    with open(path, "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")
    print("wrote", os.path.relpath(path))


def main():
    old = read("templates/ui/LevelHud.json")
    write("templates/ui/LevelHud.json", level_hud(old))
    write("templates/ui/GameHud.json", game_hud(old["components"]))
    write("scenes/UI.json", ui_scene(read("scenes/UI.json")))


if __name__ == "__main__":
    main()
