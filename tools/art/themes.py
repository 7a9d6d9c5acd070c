"""The lands of the stages: each theme's ground, road and air-lane colours, the tint of its
level buttons in the menu, and its decorations for blocked parcels.

A theme is one atlas (assets/sprites/themes/NAME.png) holding the same sprite names in every
theme, so the level scene swaps lands by loading another atlas. The names and tints here are
mirrored by the game's theme table; a test holds the two together.

Colours keep the battle readable: every ground stays in the middle of the brightness range,
away from the light range rim and the dark frame of the health bar, and roads differ from
their ground by tone as well as hue.
"""

import math
import random

from common import (PPU_UI, PAL, SpriteDef, alpha, circle, crect, dark, fill, fill_linear, glow,
                    hexc, light, lit_object, ngon, poly, stroke)

T = 128
H = T / 2.0

# Order is the order of the stages that first use them (stage 1 grassland, 2 desert, ...).
THEMES = {
    "grassland": {
        "ground": PAL["ground"], "ground_lo": PAL["ground_lo"], "ground_hi": PAL["ground_hi"],
        "grit": PAL["dirt_lo"], "grit2": PAL["leaf"], "tuft": PAL["leaf_hi"],
        "road_edge": PAL["dirt_edge"], "road_lo": PAL["dirt_lo"], "road": PAL["dirt"],
        "road_style": "ruts",
        "air": PAL["air_lane"], "air_rim": PAL["cyan"], "air_dot": PAL["ice"],
        "button": hexc("#2f6f9f"),
    },
    "desert": {
        "ground": hexc("#b8945e"), "ground_lo": hexc("#a9854f"), "ground_hi": hexc("#c6a36c"),
        "grit": hexc("#8a6a40"), "grit2": hexc("#d8bc88"), "tuft": hexc("#7d7a3e"),
        "road_edge": hexc("#6e4f30"), "road_lo": hexc("#80603e"), "road": hexc("#92714a"),
        "road_style": "ruts",
        "air": hexc("#5f6e76"), "air_rim": hexc("#45d0f0"), "air_dot": hexc("#bff2ff"),
        "button": hexc("#b0742e"),
    },
    "snowfield": {
        "ground": hexc("#a9bac6"), "ground_lo": hexc("#9aacb9"), "ground_hi": hexc("#bccbd5"),
        "grit": hexc("#7d90a0"), "grit2": hexc("#e2ebf1"), "tuft": hexc("#6f8797"),
        "road_edge": hexc("#e4ecf1"), "road_lo": hexc("#5f666e"), "road": hexc("#737a82"),
        "road_style": "slush",
        "air": hexc("#3f5f80"), "air_rim": hexc("#1f6fc8"), "air_dot": hexc("#e6f6ff"),
        "button": hexc("#4f8fb8"),
    },
    "industrial": {
        "ground": hexc("#6c6f70"), "ground_lo": hexc("#626566"), "ground_hi": hexc("#76797a"),
        "grit": hexc("#4e5153"), "grit2": hexc("#8a8c8a"), "tuft": hexc("#556048"),
        "road_edge": hexc("#9c9b92"), "road_lo": hexc("#303336"), "road": hexc("#3a3d41"),
        "road_style": "asphalt",
        "air": hexc("#4a5866"), "air_rim": hexc("#f2b53a"), "air_dot": hexc("#ffe7a8"),
        "button": hexc("#6a6f78"),
    },
    "volcanic": {
        "ground": hexc("#3a3234"), "ground_lo": hexc("#322a2c"), "ground_hi": hexc("#453b3c"),
        "grit": hexc("#1f1a1b"), "grit2": hexc("#ff7a2a"), "tuft": hexc("#5a4a46"),
        "road_edge": hexc("#d0561e"), "road_lo": hexc("#5a4c48"), "road": hexc("#6a5a55"),
        "road_style": "ash",
        "air": hexc("#3c3458"), "air_rim": hexc("#c27cff"), "air_dot": hexc("#f0dcff"),
        "button": hexc("#a63c2a"),
    },
}

PROPS_PER_THEME = 6


# --- shared shapes ------------------------------------------------------------------------
def _rocks(ctx, col, seed=7, cracks=None):
    rnd = random.Random(seed)
    boulders = [(-22, -16, 24), (18, -20, 18), (20, 16, 26), (-18, 22, 17), (-2, 2, 14)]
    for x, y, r in boulders:
        pts = []
        n = 7
        for k in range(n):
            a = 2 * math.pi * k / n + rnd.uniform(-0.2, 0.2)
            rr = r * rnd.uniform(0.8, 1.05)
            pts.append((x + rr * math.cos(a), y + rr * math.sin(a) * 0.85))

        def boulder(c, pts=pts, x=x, y=y, r=r):
            poly(c, pts)
            fill(c, col, True, 1.6)
            poly(c, [pts[4], pts[5], (x - r * 0.1, y - r * 0.15)])
            fill(c, alpha(light(col, 0.35), 0.8))
            c.move_to(x - r * 0.3, y + r * 0.1)
            c.line_to(x + r * 0.2, y + r * 0.3)
            stroke(c, alpha(dark(col, 0.4), 0.8), 1.2)
            if cracks:
                c.move_to(x - r * 0.5, y - r * 0.2)
                c.line_to(x, y + r * 0.05)
                c.line_to(x + r * 0.45, y - r * 0.3)
                stroke(c, alpha(cracks, 0.95), 2.0)

        lit_object(ctx, T, T, boulder, shadow_off=(4, 5), blur=3)


def _trees(ctx, leaf, leaf_hi, seed=11, cap=None):
    rnd = random.Random(seed)
    trees = [(-24, -22, 21), (22, -18, 18), (-16, 20, 19), (24, 24, 20), (2, 0, 15)]
    for x, y, r in trees:
        def tree(c, x=x, y=y, r=r, s=rnd.random()):
            for k in range(7):
                a = 2 * math.pi * k / 7 + s
                circle(c, x + r * 0.55 * math.cos(a), y + r * 0.55 * math.sin(a), r * 0.5)
            circle(c, x, y, r * 0.6)
            fill(c, leaf, dark(leaf, 0.5), 1.4)
            for k in range(4):
                a = 2 * math.pi * k / 4 + s * 2
                circle(c, x - r * 0.2 + r * 0.3 * math.cos(a), y - r * 0.2 + r * 0.3 * math.sin(a),
                       r * 0.28)
                fill(c, alpha(cap or leaf_hi, 0.9))

        lit_object(ctx, T, T, tree, shadow_off=(6, 7), blur=4, shadow_strength=0.5)


def _pines(ctx, needle, snow):
    """Conifers from above: stacked star whorls, snow on the upper ones."""
    spots = [(-26, -24, 20), (20, -22, 17), (-18, 18, 22), (24, 22, 19), (0, 0, 13)]
    for x, y, r in spots:
        def pine(c, x=x, y=y, r=r):
            for k, (sc, col) in enumerate(((1.0, needle), (0.7, light(needle, 0.12)),
                                           (0.42, snow))):
                pts = []
                for i in range(16):
                    rr = r * sc * (1.0 if i % 2 == 0 else 0.62)
                    a = 2 * math.pi * i / 16 + k * 0.2
                    pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
                poly(c, pts)
                fill(c, col, dark(col, 0.45) if k < 2 else None, 1.2)

        lit_object(ctx, T, T, pine, shadow_off=(6, 7), blur=4, shadow_strength=0.5)


def _crates(ctx, wood, drum, cap=None):
    def crates(c):
        for x, y, s, rot in ((-18, -16, 34, 0.08), (20, -10, 28, -0.12), (-4, 22, 30, 0.2)):
            c.save()
            c.translate(x, y)
            c.rotate(rot)
            crect(c, 0, 0, s, s, 2)
            fill(c, wood, True, 1.6)
            crect(c, 0, 0, s - 8, s - 8, 1)
            stroke(c, alpha(dark(wood, 0.35), 0.9), 1.2)
            c.move_to(-s / 2 + 4, -s / 2 + 4)
            c.line_to(s / 2 - 4, s / 2 - 4)
            stroke(c, alpha(dark(wood, 0.35), 0.9), 1.2)
            if cap:
                crect(c, -s * 0.12, -s * 0.12, s * 0.7, s * 0.6, s * 0.25)
                fill(c, alpha(cap, 0.95))
            c.restore()
        circle(c, 30, 26, 11)
        fill(c, drum, True, 1.4)
        circle(c, 30, 26, 6)
        stroke(c, alpha(dark(drum, 0.4), 1), 1.2)

    lit_object(ctx, T, T, crates, shadow_off=(5, 6), blur=3)


def _pond(ctx, water, rim, reeds=None, ice=False):
    def pond(c):
        c.save()
        c.scale(1.0, 0.78)
        pts = []
        rnd = random.Random(31)
        for k in range(12):
            a = 2 * math.pi * k / 12
            rr = 44 * rnd.uniform(0.86, 1.0)
            pts.append((rr * math.cos(a), rr * math.sin(a)))
        poly(c, pts)
        c.restore()
        fill(c, rim, True, 2.0)
        c.save()
        c.scale(1.0, 0.78)
        circle(c, 2, 2, 36)
        c.restore()
        fill(c, water)
        # glints: streaks on water, cracks on ice
        for dx, dy, ln in ((-14, -10, 16), (8, 4, 12), (-4, 14, 9)):
            c.move_to(dx, dy)
            c.line_to(dx + ln, dy - (ln * 0.5 if ice else 0))
            stroke(c, alpha((1, 1, 1, 1), 0.55 if ice else 0.4), 1.6)
        if reeds:
            for x, y in ((30, -14), (34, -6), (-32, 14), (-28, 20)):
                for k in range(3):
                    a = -math.pi / 2 + (k - 1) * 0.4
                    c.move_to(x, y)
                    c.line_to(x + 9 * math.cos(a), y + 9 * math.sin(a))
                stroke(c, reeds, 1.6)

    lit_object(ctx, T, T, pond, shadow_off=None, lighting=0.6)


def _blocks(ctx, col, blocks, trim=None):
    """Rectangular masses (walls, containers, roofs): (x, y, w, h, rot)."""
    def draw(c):
        for x, y, w, h, rot in blocks:
            c.save()
            c.translate(x, y)
            c.rotate(rot)
            crect(c, 0, 0, w, h, 2)
            fill(c, col, True, 1.5)
            if trim:
                for k in range(1, int(w // 8)):
                    c.move_to(-w / 2 + k * 8, -h / 2 + 2)
                    c.line_to(-w / 2 + k * 8, h / 2 - 2)
                stroke(c, alpha(trim, 0.7), 1.0)
            c.restore()

    lit_object(ctx, T, T, draw, shadow_off=(6, 7), blur=3)


# --- grassland ----------------------------------------------------------------------------
def _wall(ctx):
    def wall(c):
        for k in range(4):
            crect(c, -44 + k * 24, -26, 22, 16, 2)
            fill(c, PAL["concrete"], True, 1.4)
            c.move_to(-52 + k * 24, -26)
            c.line_to(-36 + k * 24, -26)
            stroke(c, alpha(dark(PAL["concrete"], 0.3), 0.7), 1.0)
        for k in range(3):
            crect(c, 40, -2 + k * 22, 16, 20, 2)
            fill(c, PAL["concrete"], True, 1.4)
        for k in range(5):
            a = math.pi * 0.55 + k * 0.32
            x, y = -12 + 22 * math.cos(a), 24 + 18 * math.sin(a) * 0.9
            c.save()
            c.translate(x, y)
            c.rotate(a + math.pi / 2)
            crect(c, 0, 0, 14, 8, 4)
            c.restore()
            fill(c, PAL["khaki"], True, 1.2)

    lit_object(ctx, T, T, wall, shadow_off=(5, 6), blur=3)


def _bales(ctx):
    def bales(c):
        for x, y, r in ((-22, -18, 15), (12, -24, 13), (24, 8, 15), (-10, 16, 14), (-34, 20, 11)):
            circle(c, x, y, r)
            fill(c, hexc("#c9a955"), True, 1.4)
            for k in (0.65, 0.35):
                circle(c, x, y, r * k)
                stroke(c, alpha(hexc("#8f7534"), 0.8), 1.1)

    lit_object(ctx, T, T, bales, shadow_off=(5, 6), blur=3)


# --- desert -------------------------------------------------------------------------------
def _cacti(ctx):
    green, hi = hexc("#5f8a3e"), hexc("#86b058")
    for x, y, r in ((-24, -20, 14), (20, -24, 11), (22, 18, 15), (-20, 22, 12), (0, -2, 9)):
        def cactus(c, x=x, y=y, r=r):
            # a barrel cactus from above: ribbed star with a flower
            pts = []
            for i in range(20):
                rr = r * (1.0 if i % 2 == 0 else 0.84)
                a = 2 * math.pi * i / 20
                pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
            poly(c, pts)
            fill(c, green, True, 1.3)
            for i in range(10):
                a = 2 * math.pi * i / 10
                c.move_to(x, y)
                c.line_to(x + r * 0.85 * math.cos(a), y + r * 0.85 * math.sin(a))
            stroke(c, alpha(hi, 0.8), 1.0)
            circle(c, x, y, r * 0.22)
            fill(c, hexc("#e86a8a"))

        lit_object(ctx, T, T, cactus, shadow_off=(5, 6), blur=3)


def _palms(ctx):
    frond, hi = hexc("#5f7d34"), hexc("#8aa84a")
    for x, y, r, s in ((-20, -16, 28, 0.2), (22, 14, 26, 1.1), (-14, 26, 18, 2.0)):
        def palm(c, x=x, y=y, r=r, s=s):
            for k in range(7):
                a = s + 2 * math.pi * k / 7
                ex, ey = x + r * math.cos(a), y + r * math.sin(a)
                nx, ny = -math.sin(a) * r * 0.18, math.cos(a) * r * 0.18
                poly(c, [(x, y), (x + (ex - x) * 0.5 + nx, y + (ey - y) * 0.5 + ny), (ex, ey),
                         (x + (ex - x) * 0.5 - nx, y + (ey - y) * 0.5 - ny)])
                fill(c, frond if k % 2 else hi, dark(frond, 0.45), 1.1)
            circle(c, x, y, 4)
            fill(c, hexc("#7a5a34"))

        lit_object(ctx, T, T, palm, shadow_off=(9, 10), blur=4, shadow_strength=0.4)


def _pillars(ctx):
    stone = hexc("#d8c49a")

    def ruins(c):
        for x, y in ((-30, -26), (-2, -30), (26, -26)):
            circle(c, x, y, 10)
            fill(c, stone, True, 1.4)
            circle(c, x, y, 6)
            stroke(c, alpha(dark(stone, 0.3), 0.8), 1.0)
        c.save()
        c.translate(4, 14)
        c.rotate(-0.35)
        crect(c, 0, 0, 62, 16, 4)
        fill(c, stone, True, 1.4)
        for k in range(-2, 3):
            c.move_to(k * 12, -8)
            c.line_to(k * 12, 8)
        stroke(c, alpha(dark(stone, 0.3), 0.7), 1.0)
        c.restore()
        crect(c, -30, 30, 18, 14, 2)
        fill(c, dark(stone, 0.1), True, 1.3)

    lit_object(ctx, T, T, ruins, shadow_off=(6, 7), blur=3)


def _dune(ctx, th):
    def dune(c):
        # a crescent dune: lit windward slope, dark slip face
        c.move_to(-50, 20)
        c.curve_to(-30, -40, 30, -44, 50, 10)
        c.curve_to(24, -14, -18, -10, -50, 20)
        fill(c, light(th["ground"], 0.18))
        c.move_to(50, 10)
        c.curve_to(24, -14, -18, -10, -50, 20)
        c.curve_to(-20, 4, 26, 2, 50, 10)
        fill(c, dark(th["ground"], 0.22))
        for k in range(3):
            c.move_to(-30 + k * 8, 30 + k * 7)
            c.curve_to(-6 + k * 8, 22 + k * 7, 14 + k * 8, 24 + k * 7, 34, 34 + k * 6)
        stroke(c, alpha(dark(th["ground"], 0.15), 0.8), 1.4)

    lit_object(ctx, T, T, dune, shadow_off=None, lighting=0.8)


def _bones(ctx):
    bone = hexc("#efe6d2")

    def bones(c):
        # a bleached skull and ribs half in the sand
        c.save()
        c.translate(-12, -6)
        c.move_to(-22, 0)
        c.curve_to(-22, -22, 22, -22, 22, 0)
        c.line_to(12, 14)
        c.line_to(-12, 14)
        c.close_path()
        fill(c, bone, True, 1.4)
        for sx in (-9, 9):
            circle(c, sx, -2, 5)
            fill(c, hexc("#3a2e22"))
        c.move_to(-18, -12)
        c.curve_to(-34, -20, -40, -8, -44, -20)
        c.move_to(18, -12)
        c.curve_to(34, -20, 40, -8, 44, -20)
        stroke(c, bone, 4.0)
        c.restore()
        for k in range(4):
            c.move_to(10 + k * 9, 18)
            c.curve_to(14 + k * 9, 30, 12 + k * 9, 40, 6 + k * 9, 44)
        stroke(c, bone, 3.2)

    lit_object(ctx, T, T, bones, shadow_off=(3, 4), blur=2)


# --- snowfield ----------------------------------------------------------------------------
def _drift(ctx, th):
    def drift(c):
        for x, y, rx, ry in ((-14, -10, 40, 22), (18, 18, 32, 18), (-24, 28, 20, 12)):
            c.save()
            c.translate(x, y)
            c.scale(rx / 10.0, ry / 10.0)
            circle(c, 0, 0, 10)
            c.restore()
            fill(c, hexc("#eef4f8"), hexc("#9fb2c0"), 1.6)
            c.save()
            c.translate(x + rx * 0.25, y + ry * 0.3)
            c.scale(rx / 14.0, ry / 22.0)
            circle(c, 0, 0, 10)
            c.restore()
            fill(c, alpha(hexc("#b6c8d6"), 0.8))

    lit_object(ctx, T, T, drift, shadow_off=(4, 5), blur=4, shadow_strength=0.3)


def _dome(ctx):
    def dome(c):
        # a radar dome on a concrete pad
        crect(c, 0, 4, 84, 70, 6)
        fill(c, hexc("#8d969c"), True, 1.5)
        circle(c, 0, 0, 30)
        fill(c, hexc("#f2f6f8"), hexc("#8aa0b0"), 1.8)
        for k in range(-2, 3):
            c.move_to(k * 12, -28 + abs(k) * 3)
            c.line_to(k * 12, 28 - abs(k) * 3)
        stroke(c, alpha(hexc("#a8bac8"), 0.9), 1.0)
        crect(c, 30, 30, 14, 10, 1)
        fill(c, hexc("#c0583e"), True, 1.2)

    lit_object(ctx, T, T, dome, shadow_off=(6, 7), blur=3)


# --- industrial ---------------------------------------------------------------------------
def _containers(ctx):
    def stack(c):
        for (x, y, w, h, rot), col in (((-14, -24, 72, 28, 0.0), hexc("#b0443a")),
                                       ((-14, 6, 72, 28, 0.0), hexc("#2f6f9f")),
                                       ((30, 30, 28, 40, 0.1), hexc("#d8a03a"))):
            c.save()
            c.translate(x, y)
            c.rotate(rot)
            crect(c, 0, 0, w, h, 1.5)
            fill(c, col, True, 1.5)
            step = 6
            long_side = w > h
            n = int((w if long_side else h) // step)
            for k in range(1, n):
                if long_side:
                    c.move_to(-w / 2 + k * step, -h / 2 + 2)
                    c.line_to(-w / 2 + k * step, h / 2 - 2)
                else:
                    c.move_to(-w / 2 + 2, -h / 2 + k * step)
                    c.line_to(w / 2 - 2, -h / 2 + k * step)
            stroke(c, alpha(dark(col, 0.35), 0.8), 1.0)
            c.restore()

    lit_object(ctx, T, T, stack, shadow_off=(6, 7), blur=3)


def _rooftop(ctx):
    def roof(c):
        crect(c, 0, 0, 104, 96, 3)
        fill(c, hexc("#8a8d8c"), True, 2.0)
        crect(c, 0, 0, 96, 88, 2)
        stroke(c, alpha(hexc("#5c5f60"), 0.9), 1.5)
        for x, y in ((-26, -22), (4, -22)):
            crect(c, x, y, 22, 22, 2)
            fill(c, hexc("#b8bcbc"), True, 1.3)
            circle(c, x, y, 7)
            fill(c, hexc("#3c4044"))
            for k in range(4):
                a = k * math.pi / 4
                c.move_to(x - 6 * math.cos(a), y - 6 * math.sin(a))
                c.line_to(x + 6 * math.cos(a), y + 6 * math.sin(a))
            stroke(c, hexc("#9aa0a4"), 1.0)
        crect(c, 26, 20, 26, 30, 2)
        fill(c, hexc("#6a6e70"), True, 1.3)
        c.move_to(-40, 30)
        c.line_to(6, 30)
        stroke(c, hexc("#c0583e"), 3.0)

    lit_object(ctx, T, T, roof, shadow_off=(8, 9), blur=3)


def _chimney(ctx):
    def chimney(c):
        crect(c, -6, 6, 92, 80, 4)
        fill(c, hexc("#7a5a4a"), True, 1.6)
        for k in range(-3, 4):
            c.move_to(-52, 6 + k * 10)
            c.line_to(40, 6 + k * 10)
        stroke(c, alpha(hexc("#5a4034"), 0.7), 1.0)
        circle(c, 18, -14, 24)
        fill(c, hexc("#9a9a94"), True, 1.8)
        circle(c, 18, -14, 15)
        fill(c, hexc("#1c1c1e"))
        circle(c, 18, -14, 20)
        stroke(c, hexc("#d8443a"), 3.0)

    lit_object(ctx, T, T, chimney, shadow_off=(9, 10), blur=4)
    for x, y, r in ((30, -26, 9), (38, -36, 11), (48, -44, 8)):
        circle(ctx, x, y, r)
        fill(ctx, alpha(hexc("#d0d4d6"), 0.35))


def _tanks(ctx):
    def tanks(c):
        for x, y, r in ((-20, -16, 26), (24, 18, 22)):
            circle(c, x, y, r)
            fill(c, hexc("#c6c9c6"), True, 1.8)
            circle(c, x, y, r * 0.72)
            stroke(c, alpha(hexc("#8a8e8c"), 0.9), 1.2)
            circle(c, x, y, r * 0.2)
            fill(c, hexc("#6a6e70"), True, 1.0)
        c.move_to(-20, 10)
        c.line_to(-20, 40)
        c.line_to(24, 40)
        c.move_to(6, -16)
        c.line_to(40, -16)
        c.line_to(40, -4)
        stroke(c, hexc("#f2b53a"), 4.0, cap=1)

    lit_object(ctx, T, T, tanks, shadow_off=(7, 8), blur=3)


def _transformer(ctx):
    def yard(c):
        crect(c, 0, 0, 96, 88, 2)
        fill(c, hexc("#5c6062"))
        crect(c, 0, 0, 96, 88, 2)
        c.set_dash([4, 3])
        stroke(c, hexc("#c8ccc8"), 1.6)
        c.set_dash([])
        for x in (-24, 20):
            crect(c, x, -8, 30, 40, 2)
            fill(c, hexc("#8a9a7a"), True, 1.4)
            for k in range(-2, 3):
                c.move_to(x - 12, -8 + k * 7)
                c.line_to(x + 12, -8 + k * 7)
            stroke(c, alpha(hexc("#5a6a4a"), 0.9), 1.0)
        crect(c, 0, 30, 40, 10, 1)
        fill(c, hexc("#f2b53a"), True, 1.2)

    lit_object(ctx, T, T, yard, shadow_off=(4, 5), blur=2)


# --- volcanic -----------------------------------------------------------------------------
def _lava_pool(ctx):
    def pool(c):
        rnd = random.Random(41)
        pts = []
        for k in range(14):
            a = 2 * math.pi * k / 14
            rr = 44 * rnd.uniform(0.8, 1.0)
            pts.append((rr * math.cos(a), rr * math.sin(a) * 0.8))
        poly(c, pts)
        fill(c, hexc("#241c1c"), hexc("#110c0c"), 2.2)
        circle(c, 0, 0, 30)
        c.save()
        c.scale(1.0, 0.8)
        circle(c, 0, 0, 34)
        c.restore()
        fill(c, hexc("#e0481a"))
        glow(c, 0, 0, 30, hexc("#ffd24a"), 0.9)
        for x, y, r in ((-12, -6, 6), (10, 8, 5), (14, -10, 4)):
            circle(c, x, y, r)
            fill(c, alpha(hexc("#5a1e10"), 0.8))

    lit_object(ctx, T, T, pool, shadow_off=None, lighting=0.4)


def _obsidian(ctx):
    glass = hexc("#241f2e")
    for x, y, r, rot in ((-22, -18, 22, 0.3), (20, -14, 16, 1.0), (14, 22, 24, 2.1),
                         (-20, 24, 14, 0.7)):
        def spike(c, x=x, y=y, r=r, rot=rot):
            pts = []
            for k in range(5):
                a = rot + 2 * math.pi * k / 5
                rr = r * (1.0 if k % 2 == 0 else 0.7)
                pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
            poly(c, pts)
            fill(c, glass, hexc("#8a6ac8"), 1.4)
            poly(c, [pts[0], pts[1], (x, y)])
            fill(c, alpha(hexc("#7a62b0"), 0.55))

        lit_object(ctx, T, T, spike, shadow_off=(5, 6), blur=3, shadow_strength=0.6)


def _vent(ctx):
    def vent(c):
        circle(c, 0, 4, 40)
        fill(c, hexc("#4a3e3c"), True, 2.0)
        circle(c, 0, 4, 26)
        fill(c, hexc("#1a1414"))
        circle(c, 0, 4, 14)
        fill(c, hexc("#c8401a"))
        glow(c, 0, 4, 18, hexc("#ffb040"), 0.8)

    lit_object(ctx, T, T, vent, shadow_off=(4, 5), blur=3)
    for x, y, r in ((-6, -18, 14), (6, -32, 12), (-2, -46, 9)):
        circle(ctx, x, y, r)
        fill(ctx, alpha(hexc("#9a9092"), 0.35))


def _charred(ctx):
    wood = hexc("#2a2220")
    for x, y, r, s in ((-22, -20, 22, 0.3), (22, -8, 18, 1.4), (-6, 24, 20, 2.4)):
        def snag(c, x=x, y=y, r=r, s=s):
            for k in range(5):
                a = s + 2 * math.pi * k / 5
                c.move_to(x, y)
                mx, my = x + r * 0.5 * math.cos(a), y + r * 0.5 * math.sin(a)
                c.line_to(mx, my)
                c.line_to(x + r * math.cos(a + 0.3), y + r * math.sin(a + 0.3))
                c.move_to(mx, my)
                c.line_to(x + r * 0.85 * math.cos(a - 0.35), y + r * 0.85 * math.sin(a - 0.35))
            stroke(c, wood, 3.2)
            circle(c, x, y, 5)
            fill(c, wood, hexc("#ff7a2a"), 1.2)

        lit_object(ctx, T, T, snag, shadow_off=(5, 6), blur=3, shadow_strength=0.6)


def _bunker(ctx):
    def bunker(c):
        pts = [(-44, -20), (-20, -38), (30, -34), (44, -6), (36, 30), (-6, 38), (-40, 24)]
        poly(c, pts)
        fill(c, hexc("#6a6462"), True, 1.8)
        crect(c, -2, -6, 40, 8, 1)
        fill(c, hexc("#151212"))
        for x, y in ((-28, 14), (18, 20), (30, -20)):
            ngon(c, x, y, 6, 5, 0.4)
            fill(c, hexc("#4a4442"), True, 1.0)
        c.move_to(-30, -24)
        c.line_to(-12, -4)
        c.line_to(-20, 18)
        stroke(c, alpha(hexc("#ff7a2a"), 0.8), 1.6)

    lit_object(ctx, T, T, bunker, shadow_off=(6, 7), blur=3)


def props(theme):
    """The decorations of a theme's blocked parcels, each a draw(ctx) on its tile."""
    th = THEMES[theme]
    return {
        "grassland": [
            lambda c: _rocks(c, PAL["rock"]),
            lambda c: _trees(c, PAL["leaf"], PAL["leaf_hi"]),
            _wall,
            lambda c: _crates(c, PAL["dirt"], PAL["rust"]),
            _bales,
            lambda c: _pond(c, hexc("#3f6f86"), hexc("#6b6a4a"), reeds=PAL["leaf_hi"]),
        ],
        "desert": [
            _cacti,
            lambda c: _rocks(c, hexc("#c08a5a"), seed=17),
            _palms,
            _pillars,
            lambda c: _dune(c, th),
            _bones,
        ],
        "snowfield": [
            lambda c: _pines(c, hexc("#2f5a46"), hexc("#eef4f8")),
            lambda c: _rocks(c, hexc("#b8d8ea"), seed=23),
            lambda c: _drift(c, th),
            lambda c: _pond(c, hexc("#8fc4dc"), hexc("#e4ecf1"), ice=True),
            lambda c: _crates(c, hexc("#7a6a54"), hexc("#3f6f86"), cap=hexc("#eef4f8")),
            _dome,
        ],
        "industrial": [
            _containers,
            _rooftop,
            _chimney,
            _tanks,
            _transformer,
            lambda c: _blocks(c, hexc("#a6a395"), [(-20, -22, 60, 20, 0.0), (24, 4, 20, 64, 0.0),
                                                  (-22, 26, 44, 16, 0.0)], trim=PAL["gunmetal"]),
        ],
        "volcanic": [
            _lava_pool,
            _obsidian,
            _vent,
            _charred,
            lambda c: _rocks(c, hexc("#5a4e4c"), seed=29, cracks=hexc("#ff7a2a")),
            _bunker,
        ],
    }[theme]


# --- the menu -----------------------------------------------------------------------------
def _level_plate(c):
    """The level button's octagon in light neutral tones: the menu tints it with the colour
    of the level's theme, so one picture serves every stage."""
    def b(c):
        ngon(c, 0, 0, 70, 8, math.pi / 8)
        fill_linear(c, 0, -70, 0, 70, [(0, hexc("#ffffff")), (1, hexc("#9a9a9a"))], keep=True)
        c.set_source_rgba(*hexc("#f4f4f4"))
        c.set_line_width(4)
        c.stroke()
        ngon(c, 0, 0, 60, 8, math.pi / 8)
        stroke(c, (0, 0, 0, 0.18), 2)
    lit_object(c, 160, 160, b, shadow_off=(3, 5), blur=3, lighting=0.4)


def menu_sprite_defs():
    return [SpriteDef("btn_level_plate", 160, 160, _level_plate, ppu=PPU_UI)]
