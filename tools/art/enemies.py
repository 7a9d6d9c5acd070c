"""The fifteen enemy kinds, each in four directions, and the health bar.

Every vehicle is drawn facing +x and turned for its direction. Ground vehicles sit on a
tight shadow; aircraft float above a faint shadow thrown well down-right, so the eye sees
at once what only air-capable turrets can reach. Body tones stay light: the game tints an
enemy red (main target), green (acid) or light blue (slowed) by multiplying its colour.
"""

import math

from common import (PAL, SpriteDef, alpha, bolts, circle, crect, dark, fill, glow, hexc, light,
                    lit_object, poly, stroke)

S = 128
DIRS = {"right": 0, "up": 90, "left": 180, "down": 270}


# --- parts ------------------------------------------------------------------------------
def tracks(c, length, gap, width=12, col=None):
    col = col or PAL["track"]
    for sy in (-1, 1):
        y = sy * gap
        crect(c, 0, y, length, width, 3)
        fill(c, col, True, 1.2)
        n = int(length / 6)
        for k in range(n + 1):
            x = -length / 2 + 3 + k * (length - 6) / n
            c.move_to(x, y - width / 2 + 1.5)
            c.line_to(x, y + width / 2 - 1.5)
        stroke(c, alpha(light(col, 0.25), 0.9), 1.2)


def wheels(c, xs, gap, r_len=9, r_w=6):
    for x in xs:
        for sy in (-1, 1):
            crect(c, x, sy * gap, r_len * 2, r_w * 2, 3)
            fill(c, PAL["track"], True, 1.0)
            c.move_to(x - r_len + 3, sy * gap)
            c.line_to(x + r_len - 3, sy * gap)
            stroke(c, alpha(light(PAL["track"], 0.3), 0.9), 1.2)


def turret_barrel(c, r, length, width, col, x0=0.0, y0=0.0, brake=False):
    crect(c, x0 + r * 0.5 + length / 2, y0, length, width, 1)
    fill(c, dark(col, 0.15), True, 1.2)
    if brake:
        crect(c, x0 + r * 0.5 + length - 2, y0, 6, width + 4, 1)
        fill(c, dark(col, 0.25), True, 1.0)


def hazard_mark(c, x, y, size):
    """The enemy faction's mark: a rust chevron."""
    poly(c, [(x - size, y - size), (x, y), (x - size, y + size), (x - size * 0.45, y)])
    fill(c, PAL["rust"], True, 1.0)


# --- ground ---------------------------------------------------------------------------
def suv(c):
    wheels(c, (-22, 22), 24, 9, 5)
    crect(c, 0, 0, 86, 50, 12)
    fill(c, PAL["sand"], True, 1.8)
    poly(c, [(18, -20), (30, -16), (30, 16), (18, 20)])  # windshield
    fill(c, PAL["glass"], True, 1.2)
    crect(c, -8, 0, 40, 36, 5)  # roof
    fill(c, light(PAL["sand"], 0.15), True, 1.2)
    for y in (-10, 0, 10):  # roof rack
        c.move_to(-24, y)
        c.line_to(8, y)
    stroke(c, alpha(PAL["track"], 0.8), 1.5)
    poly(c, [(-36, -19), (-30, -19), (-30, 19), (-36, 19)])  # rear window
    fill(c, PAL["glass"])
    for y in (-17, 17):
        circle(c, 41, y, 3)
        fill(c, hexc("#fff2a8"))
    c.move_to(-30, -22)
    c.line_to(14, -22)
    c.move_to(-30, 22)
    c.line_to(14, 22)
    stroke(c, alpha(PAL["rust"], 0.9), 2.5)


def combat_vehicle(c):
    wheels(c, (-28, -2, 24), 27, 9, 6)
    poly(c, [(-44, -25), (32, -25), (46, -12), (46, 12), (32, 25), (-44, 25)])
    fill(c, PAL["olive"], True, 1.8)
    poly(c, [(32, -25), (46, -12), (46, 12), (32, 25), (30, 0)])
    fill(c, dark(PAL["olive"], 0.12), True, 1.0)
    crect(c, -28, -12, 14, 12, 2)
    fill(c, dark(PAL["olive"], 0.12), True, 1.0)
    crect(c, -28, 12, 14, 12, 2)
    fill(c, dark(PAL["olive"], 0.12), True, 1.0)
    turret_barrel(c, 12, 28, 5, PAL["olive"], 0, 0)
    circle(c, 0, 0, 14)
    fill(c, light(PAL["olive"], 0.1), True, 1.6)
    bolts(c, [(-38, -19), (-38, 19), (24, -19), (24, 19)])
    hazard_mark(c, -6, 0, 5)


def tank(length, width, hull, turret_r, barrel_len, barrel_w, twin=False, heavy=False,
         brake=False, missile=False):
    def draw(c):
        gap = width / 2 - 6
        tracks(c, length + 6, gap, 13 if heavy else 11)
        if heavy:  # side skirts over the tracks
            for sy in (-1, 1):
                crect(c, -2, sy * (gap + 1), length - 4, 8, 2)
                fill(c, dark(hull, 0.2), True, 1.2)
        crect(c, 0, 0, length, width - 18, 5)
        fill(c, hull, True, 1.8)
        poly(c, [(length / 2, -(width - 18) / 2), (length / 2 + 4, -(width - 18) / 2 + 6),
                 (length / 2 + 4, (width - 18) / 2 - 6), (length / 2, (width - 18) / 2)])
        fill(c, dark(hull, 0.1), True, 1.2)
        crect(c, -length / 2 + 8, 0, 8, width - 30, 2)  # engine deck
        fill(c, dark(hull, 0.18), True, 1.0)
        for k in range(3):
            c.move_to(-length / 2 + 5, -(width - 34) / 2 + k * (width - 34) / 2)
            c.line_to(-length / 2 + 11, -(width - 34) / 2 + k * (width - 34) / 2)
        stroke(c, alpha(PAL["track"], 0.7), 1.2)
        if missile:
            crect(c, -length / 2 + 18, 0, 16, 26, 2)
            fill(c, dark(hull, 0.25), True, 1.2)
            for k in range(2):
                for j in range(3):
                    circle(c, -length / 2 + 14 + k * 8, -8 + j * 8, 2.4)
                    fill(c, PAL["rust"])
        tx = -2
        if twin:
            for sy in (-1, 1):
                turret_barrel(c, turret_r, barrel_len, barrel_w, hull, tx, sy * turret_r * 0.35,
                              brake)
        else:
            turret_barrel(c, turret_r, barrel_len, barrel_w, hull, tx, 0, brake)
        if heavy:
            poly(c, [(tx - turret_r, -turret_r * 0.8), (tx + turret_r * 0.7, -turret_r),
                     (tx + turret_r * 1.1, -turret_r * 0.3), (tx + turret_r * 1.1, turret_r * 0.3),
                     (tx + turret_r * 0.7, turret_r), (tx - turret_r, turret_r * 0.8)])
        else:
            circle(c, tx, 0, turret_r)
        fill(c, light(hull, 0.12), True, 1.8)
        circle(c, tx - turret_r * 0.35, -turret_r * 0.3, turret_r * 0.28)  # hatch
        fill(c, dark(hull, 0.15), True, 1.0)
        hazard_mark(c, tx - turret_r * 0.1 + 4, turret_r * 0.35, turret_r * 0.22)
    return draw


def buggy(body, weapon):
    def draw(c):
        for x in (-20, 20):  # big off-road wheels
            for sy in (-1, 1):
                crect(c, x, sy * 22, 20, 11, 4)
                fill(c, PAL["track"], True, 1.0)
                for k in range(3):
                    c.move_to(x - 7 + k * 7, sy * 22 - 4)
                    c.line_to(x - 7 + k * 7, sy * 22 + 4)
                stroke(c, alpha(light(PAL["track"], 0.3), 0.9), 1.2)
        for x in (-20, 20):  # axles
            c.move_to(x, -18)
            c.line_to(x, 18)
        stroke(c, PAL["gunmetal"], 3)
        poly(c, [(-30, -12), (22, -14), (36, -6), (36, 6), (22, 14), (-30, 12)])
        fill(c, body, True, 1.8)
        crect(c, -4, 0, 30, 26, 6)  # roll cage
        stroke(c, dark(body, 0.45), 3)
        c.move_to(-19, -13)
        c.line_to(11, 13)
        c.move_to(-19, 13)
        c.line_to(11, -13)
        stroke(c, alpha(dark(body, 0.45), 0.8), 2)
        circle(c, -6, 0, 6)  # driver's helmet
        fill(c, PAL["track"], True, 1.0)
        if weapon == "gun":
            crect(c, 6, 0, 30, 4, 1)
            fill(c, PAL["gunmetal"], True, 1.0)
            circle(c, -8, 0, 7)
            fill(c, PAL["gunmetal"], True, 1.2)
        elif weapon == "rockets":
            for sy in (-1, 1):
                crect(c, -20, sy * 8, 24, 9, 2)
                fill(c, PAL["gunmetal"], True, 1.2)
                for k in range(2):
                    circle(c, -9, sy * 8 + (k - 0.5) * 4, 1.8)
                    fill(c, PAL["rust"])
        hazard_mark(c, 30, 0, 4)
    return draw


# --- air ------------------------------------------------------------------------------
def rotor(c, x, y, r):
    circle(c, x, y, r)
    fill(c, (0.85, 0.88, 0.9, 0.28), (0.2, 0.22, 0.25, 0.55), 1.0)
    for a in (0.3, 0.3 + math.pi):
        c.move_to(x, y)
        c.line_to(x + r * 0.95 * math.cos(a), y + r * 0.95 * math.sin(a))
    stroke(c, (0.25, 0.27, 0.3, 0.75), 2.2)
    circle(c, x, y, 2.5)
    fill(c, PAL["track"])


def drone(arms, arm_len, rotor_r, body_r, body, lights):
    def draw(c):
        for k in range(arms):
            a = math.pi / arms + 2 * math.pi * k / arms
            c.move_to(0, 0)
            c.line_to(arm_len * math.cos(a), arm_len * math.sin(a))
        stroke(c, PAL["gunmetal"], 5)
        for k in range(arms):
            a = math.pi / arms + 2 * math.pi * k / arms
            rotor(c, arm_len * math.cos(a), arm_len * math.sin(a), rotor_r)
        crect(c, 0, 0, body_r * 2.4, body_r * 1.8, body_r * 0.7)
        fill(c, body, True, 1.6)
        crect(c, body_r * 0.7, 0, body_r * 0.8, body_r * 1.0, 2)  # sensor head at the front
        fill(c, PAL["glass"], True, 1.0)
        glow(c, body_r * 0.95, 0, 5, lights)
        circle(c, body_r * 0.95, 0, 1.8)
        fill(c, light(lights, 0.5))
        hazard_mark(c, -body_r * 0.3, 0, body_r * 0.35)
    return draw


def flying_wing(c):
    body = hexc("#b8bcc4")
    poly(c, [(34, 0), (-8, -40), (-22, -38), (-12, -8), (-24, 0), (-12, 8), (-22, 38), (-8, 40)])
    fill(c, body, True, 1.8)
    poly(c, [(28, 0), (-4, -10), (-14, 0), (-4, 10)])
    fill(c, light(body, 0.2), True, 1.2)
    for sy in (-1, 1):  # engine intakes and exhausts
        crect(c, -14, sy * 14, 12, 7, 3)
        fill(c, PAL["track"])
        glow(c, -22, sy * 14, 7, PAL["orange"])
    glow(c, 20, 0, 7, PAL["rocket_red"])
    circle(c, 20, 0, 2.5)
    fill(c, hexc("#ffd0c0"))
    for sy in (-1, 1):
        c.move_to(-2, sy * 30)
        c.line_to(-14, sy * 34)
    stroke(c, PAL["rust"], 3)


def prop_plane(c):
    body = hexc("#e8e2d2")
    for sy in (-1, 1):  # straight wings, rust tips
        poly(c, [(8, 0), (14, sy * 42), (4, sy * 44), (-6, 0)])
        fill(c, body, True, 1.6)
        poly(c, [(13.3, sy * 38), (14, sy * 42), (4, sy * 44), (3.3, sy * 40)])
        fill(c, PAL["rust"])
    for sy in (-1, 1):  # tailplane
        poly(c, [(-26, 0), (-28, sy * 16), (-34, sy * 16), (-34, 0)])
        fill(c, body, True, 1.4)
    poly(c, [(30, -5), (34, 0), (30, 5), (-36, 3), (-36, -3)])  # fuselage
    fill(c, body, True, 1.6)
    crect(c, 12, 0, 12, 6, 3)  # canopy
    fill(c, PAL["glass"], True, 1.0)
    circle(c, 36, 0, 11)  # propeller disc
    fill(c, (0.8, 0.82, 0.85, 0.3), (0.25, 0.27, 0.3, 0.45), 1.0)
    c.move_to(36, -11)
    c.line_to(36, 11)
    stroke(c, (0.25, 0.27, 0.3, 0.8), 2.5)
    circle(c, 36, 0, 3)
    fill(c, PAL["rust"])
    hazard_mark(c, -16, 0, 4)


def jet(c):
    body = hexc("#a9b8c8")
    for sy in (-1, 1):  # swept wings
        poly(c, [(14, sy * 4), (-14, sy * 40), (-24, sy * 40), (-16, sy * 4)])
        fill(c, body, True, 1.6)
    for sy in (-1, 1):  # twin tails
        poly(c, [(-26, sy * 5), (-38, sy * 18), (-42, sy * 18), (-38, sy * 5)])
        fill(c, dark(body, 0.1), True, 1.4)
    poly(c, [(44, 0), (30, -6), (-36, -7), (-40, 0), (-36, 7), (30, 6)])  # fuselage
    fill(c, body, True, 1.6)
    poly(c, [(30, -3.5), (36, 0), (30, 3.5), (14, 3.5), (14, -3.5)])
    fill(c, PAL["glass"], True, 1.0)
    for sy in (-1, 1):
        glow(c, -42, sy * 3.5, 8, PAL["orange"])
    for sy in (-1, 1):
        c.move_to(-4, sy * 18)
        c.line_to(-14, sy * 32)
    stroke(c, PAL["rust"], 3)


GROUND_SHADOW = dict(shadow_off=(3, 4), blur=2.5, shadow_strength=0.5)
AIR_SHADOW = dict(shadow_off=(13, 17), blur=5, shadow_strength=0.32)

# kind -> (drawing facing +x, shadow style, scale)
KINDS = {
    "DronA": (drone(4, 24, 13, 10, hexc("#d2d6dc"), PAL["rocket_red"]), AIR_SHADOW, 1.0),
    "DronB": (drone(6, 30, 12, 13, hexc("#e8b25c"), PAL["rocket_red"]), AIR_SHADOW, 1.0),
    "DronC": (flying_wing, AIR_SHADOW, 1.0),
    "SUV": (suv, GROUND_SHADOW, 1.0),
    "CombatVehicle": (combat_vehicle, GROUND_SHADOW, 1.0),
    "TankA": (tank(70, 56, hexc("#d8c08c"), 12, 32, 4), GROUND_SHADOW, 1.0),
    "TankB": (tank(78, 62, PAL["olive"], 15, 38, 5, brake=True), GROUND_SHADOW, 1.0),
    "TankC": (tank(82, 64, hexc("#a8b0b8"), 16, 36, 4, twin=True), GROUND_SHADOW, 1.0),
    "TankD": (tank(86, 70, hexc("#c89a78"), 18, 42, 7, heavy=True, brake=True), GROUND_SHADOW,
              1.0),
    "TankE": (tank(92, 78, hexc("#a898b8"), 20, 42, 6, twin=True, heavy=True, brake=True,
                   missile=True), GROUND_SHADOW, 1.0),
    "SmallPlaneA": (prop_plane, AIR_SHADOW, 1.0),
    "SmallPlaneB": (jet, AIR_SHADOW, 1.0),
    "BuggyA": (buggy(hexc("#e6c84a"), None), GROUND_SHADOW, 1.0),
    "BuggyB": (buggy(hexc("#e07a4a"), "gun"), GROUND_SHADOW, 1.0),
    "BuggyC": (buggy(hexc("#8ab4d8"), "rockets"), GROUND_SHADOW, 1.0),
}


def enemy(kind, rot):
    draw, shadow_style, scale = KINDS[kind]

    def d(ctx):
        lit_object(ctx, S, S, draw, rot_deg=rot, scale=scale, **shadow_style)
    return d


def healthbar_bg(ctx):
    # Opaque and nearly black, so the spent part stands out from light ground and the bright
    # green from dark ground.
    crect(ctx, 0, 0, 77, 10, 0)
    fill(ctx, (0.03, 0.03, 0.035, 1.0))
    crect(ctx, 0, 0, 75, 8, 0)
    fill(ctx, (0.2, 0.035, 0.03, 1.0))


def healthbar_green(ctx):
    crect(ctx, 0, 0, 77, 10, 0)
    fill(ctx, hexc("#62ec6c"))
    ctx.rectangle(-38.5, -5, 77, 3)
    fill(ctx, alpha(hexc("#d2fbc8"), 0.8))
    ctx.rectangle(-38.5, 3, 77, 2)
    fill(ctx, alpha(hexc("#2f9a38"), 0.9))


def sprite_defs():
    out = []
    for kind in KINDS:
        for name, rot in DIRS.items():
            out.append(SpriteDef(f"enemy_{kind}_{name}", S, S, enemy(kind, rot)))
    # 0.6 x 0.08 unit, pivot at the left middle: scaling x shrinks the bar toward its left end
    out.append(SpriteDef("healthbar_bg", 77, 10, healthbar_bg, pivot=(0.0, 0.5), extrude=True))
    out.append(SpriteDef("healthbar_green", 77, 10, healthbar_green, pivot=(0.0, 0.5), extrude=True))
    return out
