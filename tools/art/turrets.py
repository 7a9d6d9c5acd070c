"""The seven turret kinds at levels 0, 1 and 2, each in 24 directions.

Frame k shows the head turned 15 deg x k counter-clockwise from +x (frame 00 right, 06 up).
A turret is a static base plate with a head on top. Levels read at a glance: the base grows
from a square pad (level 0) to a steel octagon (1) to a gold-trimmed octagon (2), shows one
to three chevrons, and the head gains barrels, tanks or pods. Each kind has its own accent
colour, repeated on its bottom-bar button and its upgrade selector.

MUZZLE gives the distance from the turret's centre to the muzzle of each level in world
units (the head turns about the centre), for the game's shoot points.
"""

import math

from common import (PAL, SpriteDef, alpha, bolts, circle, crect, dark, fill, glow, hexc, light,
                    lit_object, ngon, poly, star_pts, stroke)

S = 128
FRAMES = 24
TYPES = ["Gun", "Slow", "Plasma", "Flame", "Acid", "Rocket", "Tesla"]
ACCENT = {
    "Gun": hexc("#e0c048"),
    "Slow": hexc("#8fe0ff"),
    "Plasma": hexc("#b878f4"),
    "Flame": hexc("#f47a30"),
    "Acid": hexc("#8fdc3c"),
    "Rocket": hexc("#e04838"),
    "Tesla": hexc("#5aa8ff"),
}
PIP = [PAL["white"], PAL["cyan"], PAL["gold"]]

# Muzzle distance from the centre, world units, per level (0 for turrets that do not turn:
# their shots start at the centre).
MUZZLE = {
    "Gun": (0.36, 0.40, 0.44),
    "Slow": (0.0, 0.0, 0.0),
    "Plasma": (0.34, 0.38, 0.42),
    "Flame": (0.34, 0.38, 0.42),
    "Acid": (0.34, 0.38, 0.42),
    "Rocket": (0.30, 0.32, 0.32),
    "Tesla": (0.0, 0.0, 0.0),
}


def tip(kind, level):
    return MUZZLE[kind][level] * 128


# --- bases ------------------------------------------------------------------------------
def base(kind, level):
    acc = ACCENT[kind]

    def draw(c):
        if level == 0:
            crect(c, 0, 0, 90, 90, 10)
            fill(c, PAL["pad"], True, 2)
            crect(c, 0, 0, 78, 78, 6)
            stroke(c, alpha(dark(PAL["pad"], 0.3), 0.8), 1.2)
            bolts(c, [(-36, -36), (36, -36), (-36, 36), (36, 36)], 2.2)
        else:
            r = 54 if level == 1 else 59
            ngon(c, 0, 0, r, 8, math.pi / 8)
            col = PAL["steel"] if level == 1 else dark(PAL["steel"], 0.2)
            fill(c, col, True, 2)
            ngon(c, 0, 0, r - 8, 8, math.pi / 8)
            fill(c, dark(col, 0.12), dark(col, 0.4), 1.2)
            if level == 2:
                ngon(c, 0, 0, r - 3, 8, math.pi / 8)
                stroke(c, PAL["gold"], 2.5)
                for k in range(4):  # corner braces with lights
                    a = math.pi / 4 + k * math.pi / 2
                    x, y = (r - 10) * math.cos(a), (r - 10) * math.sin(a)
                    circle(c, x, y, 5)
                    fill(c, PAL["gunmetal"], True, 1)
                    glow(c, x, y, 5, acc)
            else:
                for k in range(8):  # armour panel seams
                    a = k * math.pi / 4
                    c.move_to((r - 8) * math.cos(a), (r - 8) * math.sin(a))
                    c.line_to((r - 1) * math.cos(a), (r - 1) * math.sin(a))
                stroke(c, alpha(dark(col, 0.4), 0.9), 1.2)
                bolts(c, [((r - 4) * math.cos(math.pi / 8 + k * math.pi / 4),
                           (r - 4) * math.sin(math.pi / 8 + k * math.pi / 4)) for k in range(8)],
                      1.6)
        # accent ring the head turns on
        circle(c, 0, 0, 31 + 2 * level)
        fill(c, dark(acc, 0.35), dark(acc, 0.6), 1.2)
        circle(c, 0, 0, 27 + 2 * level)
        fill(c, PAL["gunmetal"])
        # level chevrons at the bottom edge
        by = 38 if level == 0 else 43
        for k in range(level + 1):
            x = (k - level / 2.0) * 11
            poly(c, [(x - 5, by + 3), (x, by - 1), (x + 5, by + 3), (x + 5, by), (x, by - 4),
                     (x - 5, by)])
            fill(c, PIP[level], dark(PIP[level], 0.6), 0.8)
    return draw


# --- heads (facing +x) --------------------------------------------------------------------
def _barrel(c, x0, x1, y, w, col):
    crect(c, (x0 + x1) / 2, y, x1 - x0, w, 1.2)
    fill(c, col, True, 1.2)
    crect(c, x1 - 2, y, 4, w + 1.6, 1)
    fill(c, dark(col, 0.3))


def gun(level):
    t = tip("Gun", level)

    def draw(c):
        acc = ACCENT["Gun"]
        if level == 0:
            _barrel(c, 8, t, 0, 6, PAL["gunmetal"])
            circle(c, 0, 0, 19)
            fill(c, PAL["steel"], True, 1.8)
        elif level == 1:
            for y in (-6, 6):
                _barrel(c, 8, t, y, 5, PAL["gunmetal"])
            crect(c, 0, 0, 40, 36, 9)
            fill(c, PAL["steel"], True, 1.8)
            crect(c, 15, 0, 10, 28, 3)
            fill(c, dark(PAL["steel"], 0.15), True, 1.2)
        else:
            for y in (-7, 0, 7):
                _barrel(c, 10, t, y, 4.5, PAL["gunmetal"])
            crect(c, t - 14, 0, 5, 22, 1)  # barrel clamp
            fill(c, dark(PAL["gunmetal"], 0.2), True, 1)
            crect(c, -4, 0, 44, 42, 10)
            fill(c, PAL["steel_hi"], True, 1.8)
            for sy in (-1, 1):  # side shields and ammo drums
                crect(c, 6, sy * 22, 26, 7, 3)
                fill(c, dark(PAL["steel"], 0.1), True, 1.2)
            crect(c, -20, -23, 16, 10, 2)
            fill(c, hexc("#7a7048"), True, 1.2)
        circle(c, -4, 0, 7 + level)
        fill(c, alpha(acc, 1), True, 1.2)
        crect(c, -14 - 2 * level, 0, 5, 12 + 4 * level, 1)
        fill(c, PAL["gunmetal"])
    return draw


def slow(level):
    def draw(c):
        acc = ACCENT["Slow"]
        r = 20 + 3 * level
        vents = [0, 4, 8][level]
        for k in range(vents):
            a = 2 * math.pi * k / vents + math.pi / vents
            c.save()
            c.rotate(a)
            crect(c, r + 3, 0, 12, 9, 2)
            c.restore()
            fill(c, PAL["steel"], True, 1.2)
            glow(c, (r + 7) * math.cos(a), (r + 7) * math.sin(a), 6, acc)
        circle(c, 0, 0, r)
        fill(c, light(acc, 0.3), dark(acc, 0.55), 1.8)
        circle(c, 0, 0, r * 0.72)
        fill(c, alpha(hexc("#e8fbff"), 0.7))
        for k in range(6):  # snowflake
            a = k * math.pi / 3
            c.move_to(0, 0)
            c.line_to(r * 0.62 * math.cos(a), r * 0.62 * math.sin(a))
            for s in (-1, 1):
                c.move_to(r * 0.38 * math.cos(a), r * 0.38 * math.sin(a))
                c.line_to(r * 0.38 * math.cos(a) + r * 0.18 * math.cos(a + s * 0.9),
                          r * 0.38 * math.sin(a) + r * 0.18 * math.sin(a + s * 0.9))
        stroke(c, dark(acc, 0.45), 2.2)
        if level == 2:
            poly(c, star_pts(0, 0, r + 12, r + 6, 8, math.pi / 8))
            stroke(c, alpha(light(acc, 0.5), 0.9), 1.6)
    return draw


def plasma(level):
    t = tip("Plasma", level)

    def draw(c):
        acc = ACCENT["Plasma"]
        prongs = [(-7, 7), (-8, 8), (-10, 0, 10)][level]
        for y in prongs:
            poly(c, [(4, y - 3), (t - 4, y * 0.55 - 2), (t, y * 0.55), (t - 4, y * 0.55 + 2),
                     (4, y + 3)])
            fill(c, PAL["gunmetal"], True, 1.2)
        ngon(c, 0, 0, 21 + 2 * level, 6, 0)
        fill(c, light(acc, 0.1) if level else dark(acc, 0.15), True, 1.8)
        if level >= 1:
            for sy in (-1, 1):  # capacitors
                crect(c, -10, sy * (18 + level * 2), 18, 8, 3)
                fill(c, PAL["steel"], True, 1.2)
                glow(c, -10, sy * (18 + level * 2), 6, PAL["magenta"], 0.8)
        if level == 2:
            crect(c, -22, 0, 10, 20, 3)
            fill(c, PAL["steel_hi"], True, 1.2)
        circle(c, 2, 0, 9 + level)
        fill(c, alpha(PAL["magenta"], 0.95), True, 1.2)
        glow(c, t - 2, 0, 10 + 2 * level, PAL["magenta"], 0.9)
        glow(c, 2, 0, 12 + level * 2, hexc("#ffd0f8"), 0.8)
    return draw


def _tank_cyl(c, x, y, length, r, col):
    crect(c, x, y, length, 2 * r, r)
    fill(c, col, True, 1.4)
    crect(c, x - length * 0.1, y - r * 0.35, length * 0.6, r * 0.5, r * 0.25)
    fill(c, alpha(light(col, 0.45), 0.8))


def sprayer(kind, tank_col, nozzle_col):
    def make(level):
        t = tip(kind, level)

        def draw(c):
            acc = ACCENT[kind]
            nozzles = [(0,), (-6, 6), (-9, 0, 9)][level]
            for y in nozzles:
                _barrel(c, 6, t - 6, y, 6, nozzle_col)
                poly(c, [(t - 8, y - 3), (t, y - 5.5), (t, y + 5.5), (t - 8, y + 3)])
                fill(c, dark(nozzle_col, 0.2), True, 1.1)
                glow(c, t - 2, y, 5, acc, 0.8)
            crect(c, 0, 0, 34 + 4 * level, 30 + 4 * level, 7)
            fill(c, PAL["steel"] if level < 2 else PAL["steel_hi"], True, 1.8)
            tanks = [((-12, 0),), ((-12, -9), (-12, 9)), ((-12, -12), (-12, 0), (-12, 12))][level]
            if kind == "Flame":  # fuel cylinders
                for x, y in tanks:
                    _tank_cyl(c, x, y, 30, 7 if level else 9, tank_col)
            else:  # acid in round glass bulbs, a different silhouette from the flamer
                for x, y in tanks:
                    r = (12, 9, 8)[level]
                    circle(c, x - 4, y * 1.25, r)
                    fill(c, alpha(tank_col, 0.95), dark(tank_col, 0.6), 1.4)
                    circle(c, x - 7, y * 1.25 - 3, r * 0.35)
                    fill(c, alpha(hexc("#e8ffc8"), 0.85))
            circle(c, 10, 0, 5 + level)
            fill(c, acc, True, 1.1)
            if level == 2:
                for sy in (-1, 1):  # heat shields
                    poly(c, [(16, sy * 19), (t - 12, sy * 15), (t - 12, sy * 18), (16, sy * 23)])
                    fill(c, PAL["gunmetal"], True, 1)
        return draw
    return make


def rocket(level):
    t = tip("Rocket", level)

    def pod(c, y, rows, cols):
        step = 12 if level < 2 else 10
        w = step * rows + 4
        length = 2 * t - 8 if level < 2 else t + 16
        crect(c, t - length / 2, y, length, w, 4)
        fill(c, PAL["steel_hi"] if level else PAL["steel"], True, 1.8)
        for r in range(rows):
            yy = y - w / 2 + 2 + step / 2 + r * step
            for k in range(cols):
                x = t - 6 - k * step
                circle(c, x, yy, 4.5)
                fill(c, PAL["gunmetal"])
                circle(c, x + 1, yy, 3)
                fill(c, PAL["rocket_red"])
        crect(c, t - length + 6, y, 5, w - 6, 1)
        fill(c, dark(PAL["steel"], 0.3))

    def draw(c):
        acc = ACCENT["Rocket"]
        if level == 0:
            pod(c, 0, 2, 1)
        elif level == 1:
            pod(c, 0, 2, 2)
            crect(c, -8, 0, 10, 30, 3)
            fill(c, PAL["steel"], True, 1.2)
        else:
            crect(c, 0, 0, 22, 52, 5)  # yoke carrying the two pods; rockets leave +-0.25 units out
            fill(c, PAL["steel"], True, 1.6)
            for y in (-27, 27):
                pod(c, y, 2, 2)
        circle(c, 0, 0, 8 + level)
        fill(c, acc, True, 1.2)
    return draw


def tesla(level):
    def draw(c):
        acc = ACCENT["Tesla"]
        pylons = [0, 3, 4][level]
        r = 18 + 3 * level
        for k in range(pylons):
            a = 2 * math.pi * k / pylons - math.pi / 2 + (math.pi / 4 if pylons == 4 else 0)
            x, y = (r + 10) * math.cos(a), (r + 10) * math.sin(a)
            c.move_to(0, 0)
            c.line_to(x, y)
            stroke(c, PAL["gunmetal"], 5)
            circle(c, x, y, 6)
            fill(c, PAL["steel_hi"], True, 1.2)
            glow(c, x, y, 8, acc)
        for k in range(3 + level):  # coil rings
            rr = r - k * (r / (3.5 + level))
            circle(c, 0, 0, rr)
            fill(c, dark(PAL["steel"], 0.05 * k) if k % 2 == 0 else light(acc, 0.1), True, 1.2)
        circle(c, 0, 0, 7 + level)
        fill(c, hexc("#e8f4ff"), True, 1)
        glow(c, 0, 0, 16 + 3 * level, acc)
        if level == 2:
            for k in range(4):
                a = k * math.pi / 2 + 0.4
                c.move_to(6 * math.cos(a), 6 * math.sin(a))
                c.line_to(14 * math.cos(a + 0.3), 14 * math.sin(a + 0.3))
                c.line_to(18 * math.cos(a - 0.1), 18 * math.sin(a - 0.1))
            stroke(c, alpha(hexc("#e8f4ff"), 0.9), 1.4)
    return draw


HEADS = {
    "Gun": gun,
    "Slow": slow,
    "Plasma": plasma,
    "Flame": sprayer("Flame", hexc("#e0602e"), PAL["gunmetal"]),
    "Acid": sprayer("Acid", hexc("#6cc43a"), hexc("#4a5a48")),
    "Rocket": rocket,
    "Tesla": tesla,
}
TURNS = {"Gun", "Plasma", "Flame", "Acid", "Rocket"}


def draw_turret(c, kind, level, angle, scale=1.0):
    """A whole turret on c (origin at its centre): base, then the head turned to angle."""
    c.save()
    c.scale(scale, scale)
    lit_object(c, S, S, base(kind, level), shadow_off=(3, 4), blur=2.5, shadow_strength=0.5)
    lit_object(c, S, S, HEADS[kind](level), rot_deg=angle if kind in TURNS else 0.0,
               shadow_off=(3, 4), blur=2, shadow_strength=0.45)
    c.restore()


def frame(kind, level, k):
    def draw(c):
        draw_turret(c, kind, level, 15.0 * k)
    return draw


def sprite_defs(kinds):
    out = []
    for kind in kinds:
        for level in range(3):
            for k in range(FRAMES):
                out.append(SpriteDef(f"turret_{kind}_{level}_{k:02d}", S, S, frame(kind, level, k)))
    if "Gun" in kinds:
        out.append(SpriteDef("turret_base", S, S, lambda c: lit_object(c, S, S, base("Gun", 0))))
    return out

