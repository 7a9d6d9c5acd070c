"""Shots and effects: bullets, explosions, spray puffs, the tesla bolt, the muzzle flash,
way arrows, the main-target marker, range discs and the placement row and column bars."""

import math
import random

import cairo

from common import (PAL, SpriteDef, alpha, circle, crect, dark, fill, fill_radial, glow, hexc, light,
                    lit_object, poly, stroke)


# --- projectiles (pointing +x) ----------------------------------------------------------
def bullet_ice(c):
    glow(c, 0, 0, 12, PAL["cyan"], 0.9)
    poly(c, [(10, 0), (2, -5), (-8, -3), (-10, 0), (-8, 3), (2, 5)])
    fill(c, PAL["ice"], hexc("#e8fbff"), 1.2)
    poly(c, [(9, 0), (2, -2), (-4, 0), (2, 2)])
    fill(c, alpha(PAL["white"], 0.9))


def bullet_plasma(c):
    glow(c, 0, 0, 20, PAL["magenta"], 1.0)
    circle(c, 0, 0, 9)
    fill_radial(c, -2, -2, 10, [(0, PAL["white"]), (0.5, hexc("#ffb0f0")),
                                (1, alpha(PAL["magenta"], 0.9))])
    for k in range(4):  # crackle
        a = k * math.pi / 2 + 0.5
        c.move_to(7 * math.cos(a), 7 * math.sin(a))
        c.line_to(13 * math.cos(a + 0.3), 13 * math.sin(a + 0.3))
    stroke(c, alpha(hexc("#ffd8f8"), 0.8), 1.2)


def bullet_rocket(c):
    def body(c):
        poly(c, [(-10, 0), (-16, -7), (-16, 7)])  # exhaust flame behind the tail
        fill_radial(c, -10, 0, 8, [(0, PAL["white"]), (0.4, PAL["flame"]),
                                   (1, alpha(PAL["orange"], 0.0))])
        for sy in (-1, 1):  # fins
            poly(c, [(-10, sy * 2), (-14, sy * 7), (-6, sy * 3)])
            fill(c, PAL["rocket_red"], True, 1.0)
        crect(c, 1, 0, 24, 6, 3)
        fill(c, PAL["white"], True, 1.2)
        poly(c, [(12, -3), (19, 0), (12, 3)])
        fill(c, PAL["rocket_red"], True, 1.0)
    lit_object(c, 48, 20, body, shadow_off=(2, 3), blur=1.5, shadow_strength=0.35)


# --- explosion ------------------------------------------------------------------------
def explosion(i, n=12):
    t = i / (n - 1.0)

    def draw(c):
        rnd = random.Random(900)
        # shock ring, fast and early
        if t < 0.6:
            r = 12 + 70 * math.sqrt(t / 0.6)
            circle(c, 0, 0, min(r, 60))
            stroke(c, alpha(hexc("#fff0c0"), 0.6 * (1 - t / 0.6)), 4 * (1 - t / 0.6) + 1)
        # smoke billows rise over the whole run
        for k in range(9):
            a = rnd.uniform(0, 2 * math.pi)
            d = rnd.uniform(6, 26) * (0.4 + t)
            r = rnd.uniform(10, 18) * (0.5 + 0.9 * t)
            sm = 0.55 * min(1.0, t * 3) * (1 - t) ** 0.6
            circle(c, d * math.cos(a), d * math.sin(a) - 6 * t, r)
            fill(c, alpha(hexc("#4a4440"), sm))
        # fireball: white core to red edge, collapsing as it burns out
        heat = max(0.0, 1 - t * 1.35)
        if heat > 0:
            for k in range(7):
                a = rnd.uniform(0, 2 * math.pi)
                d = rnd.uniform(2, 16) * (0.5 + t)
                r = (14 + rnd.uniform(0, 10)) * (0.6 + 0.8 * math.sin(min(t * 2.2, 1) * math.pi / 2))
                x, y = d * math.cos(a), d * math.sin(a)
                circle(c, x, y, r)
                fill_radial(c, x, y, r, [
                    (0, alpha(mix_heat(heat), 0.95)),
                    (0.6, alpha(PAL["orange"], 0.85 * heat)),
                    (1, alpha(PAL["rocket_red"], 0.0)),
                ])
        # sparks and debris flying out
        for k in range(14):
            a = rnd.uniform(0, 2 * math.pi)
            v = rnd.uniform(30, 58)
            d0, d1 = v * t, v * t + 6
            if t < 0.85:
                c.move_to(d0 * math.cos(a), d0 * math.sin(a))
                c.line_to(d1 * math.cos(a), d1 * math.sin(a))
                stroke(c, alpha(PAL["flame"], 0.9 * (1 - t)), 2)
    return draw


def mix_heat(h):
    """White-hot to yellow to orange as the fire cools."""
    if h > 0.6:
        return light(PAL["flame"], (h - 0.6) / 0.4 * 0.8)
    return PAL["flame"] if h > 0.3 else PAL["orange"]


# --- spray puffs ----------------------------------------------------------------------
def spray(i, kind, n=10):
    t = i / (n - 1.0)
    core, mid, edge = {
        "flame": (hexc("#fff2b0"), PAL["flame"], PAL["rocket_red"]),
        "acid": (hexc("#eaffc0"), PAL["acid"], PAL["acid_lo"]),
    }[kind]

    def draw(c):
        rnd = random.Random(700 if kind == "flame" else 800)
        fade = 1 - t * 0.6
        for k in range(8):
            a = rnd.uniform(0, 2 * math.pi)
            d = rnd.uniform(2, 14) * (0.6 + 0.6 * t)
            r = (10 + rnd.uniform(0, 8)) * (0.75 + 0.5 * t)
            x, y = d * math.cos(a), d * math.sin(a)
            circle(c, x, y, r)
            fill_radial(c, x, y, r, [
                (0, alpha(core if t < 0.5 else mid, 0.9 * fade)),
                (0.55, alpha(mid, 0.7 * fade)),
                (1, alpha(edge, 0.0)),
            ])
        if kind == "flame" and t > 0.5:  # smoke at the end of the puff
            for k in range(3):
                circle(c, rnd.uniform(-10, 10), rnd.uniform(-10, 10), 8 + 10 * t)
                fill(c, alpha(hexc("#3a3430"), 0.25 * (t - 0.5)))
        if kind == "acid":  # bubbles
            for k in range(6):
                x, y = rnd.uniform(-22, 22) * (0.5 + t), rnd.uniform(-22, 22) * (0.5 + t)
                circle(c, x, y, rnd.uniform(1.5, 3.5))
                fill(c, alpha(hexc("#e8ffc8"), 0.0), alpha(hexc("#e8ffc8"), 0.85 * fade), 1.2)
    return draw


# --- tesla bolt, muzzle flash -------------------------------------------------------------
def tesla_bolt(c):
    # From (0, mid) at the left edge to (256, mid) at the right edge; the sprite's pivot is
    # its start, so the game only stretches and turns it.
    c.translate(-128, 0)
    for seed, amp, width in ((31, 14, 2.2), (47, 9, 1.4)):
        rnd = random.Random(seed)
        pts = [(0, 0)]
        n = 14
        for k in range(1, n):
            pts.append((256.0 * k / n + rnd.uniform(-5, 5), rnd.uniform(-amp, amp)))
        pts.append((256, 0))
        for w, col in ((14, alpha(PAL["cyan"], 0.15)), (7, alpha(hexc("#80c8ff"), 0.45)),
                       (width + 1.2, alpha(hexc("#c8ecff"), 0.9)), (width * 0.6, PAL["white"])):
            poly(c, pts, close=False)
            stroke(c, col, w, cap=cairo.LINE_CAP_BUTT)


def gun_flash(c):
    # Base at the left edge (pivot (0, 0.5)), flaring along +x.
    c.translate(-32, 0)
    poly(c, [(0, -6), (22, -16), (18, -5), (62, 0), (18, 5), (22, 16), (0, 6)])
    fill_radial(c, 6, 0, 56, [(0, alpha(PAL["white"], 1)), (0.3, alpha(PAL["flame"], 0.95)),
                              (1, alpha(PAL["orange"], 0.0))])
    glow(c, 8, 0, 16, PAL["flame"], 1.0)
    circle(c, 5, 0, 5)
    fill(c, PAL["white"])


# --- markers ----------------------------------------------------------------------------
def way_arrow(rot):
    def draw(c):
        def arrow(c):
            poly(c, [(22, 0), (2, -19), (2, -8), (-20, -8), (-20, 8), (2, 8), (2, 19)])
            fill(c, hexc("#ffe070"), dark(hexc("#ffe070"), 0.65), 2.2)
            poly(c, [(15, 0), (6, -9), (6, 9)])
            fill(c, alpha(PAL["white"], 0.7))
        lit_object(c, 52, 52, arrow, rot_deg=rot, shadow_off=(2, 3), blur=1.5,
                   shadow_strength=0.45)
    return draw


def main_target(c):
    red = hexc("#ff4040")
    circle(c, 0, 0, 34)
    stroke(c, alpha(dark(red, 0.6), 0.8), 6)
    circle(c, 0, 0, 34)
    stroke(c, red, 3)
    circle(c, 0, 0, 22)
    c.set_dash([6, 5])
    stroke(c, alpha(red, 0.85), 2)
    c.set_dash([])
    for k in range(4):
        a = k * math.pi / 2
        c.move_to(26 * math.cos(a), 26 * math.sin(a))
        c.line_to(38 * math.cos(a), 38 * math.sin(a))
    stroke(c, alpha(dark(red, 0.6), 0.9), 6, cap=cairo.LINE_CAP_BUTT)
    for k in range(4):
        a = k * math.pi / 2
        c.move_to(26 * math.cos(a), 26 * math.sin(a))
        c.line_to(37 * math.cos(a), 37 * math.sin(a))
    stroke(c, light(red, 0.3), 3, cap=cairo.LINE_CAP_BUTT)
    circle(c, 0, 0, 3)
    fill(c, red)


# --- range and placement -------------------------------------------------------------
def range_disc(col):
    def draw(c):
        # exactly one world unit across: radius 64 px, the rim inside it
        circle(c, 0, 0, 62.5)
        fill(c, alpha(col, 0.16))
        # a dark line outside the bright rim, so the edge reads on snow as well as on basalt
        circle(c, 0, 0, 62.5)
        stroke(c, (0.03, 0.04, 0.06, 0.95), 2.6)
        circle(c, 0, 0, 61)
        stroke(c, alpha(col, 0.75), 3)
        circle(c, 0, 0, 56)
        stroke(c, alpha(col, 0.25), 1.5)
    return draw


def bar_row(col):
    def draw(c):
        c.rectangle(-64, -64, 128, 128)
        fill(c, alpha(col, 0.18))
        for y in (-62.5, 62.5):
            c.move_to(-64, y)
            c.line_to(64, y)
        stroke(c, alpha(col, 0.8), 3, cap=cairo.LINE_CAP_BUTT)
    return draw


def bar_col(col):
    def draw(c):
        c.rotate(math.pi / 2)
        bar_row(col)(c)
    return draw


RANGE_NEUTRAL = hexc("#d8f0ff")
GREEN = hexc("#50e060")
RED = hexc("#ff5040")


def sprite_defs():
    out = [
        SpriteDef("bullet_ice", 24, 24, bullet_ice),
        SpriteDef("bullet_plasma", 40, 40, bullet_plasma),
        SpriteDef("bullet_rocket", 48, 20, bullet_rocket),
    ]
    out += [SpriteDef(f"explosion_{i:02d}", 128, 128, explosion(i)) for i in range(12)]
    out += [SpriteDef(f"flame_{i:02d}", 80, 80, spray(i, "flame")) for i in range(10)]
    out += [SpriteDef(f"acid_{i:02d}", 80, 80, spray(i, "acid")) for i in range(10)]
    out.append(SpriteDef("tesla_bolt", 256, 48, tesla_bolt, pivot=(0.0, 0.5)))
    out.append(SpriteDef("gun_flash", 64, 40, gun_flash, pivot=(0.0, 0.5)))
    for name, rot in (("right", 0), ("up", 90), ("left", 180), ("down", 270)):
        out.append(SpriteDef(f"way_arrow_{name}", 52, 52, way_arrow(rot)))
    out.append(SpriteDef("main_target", 77, 77, main_target))
    out.append(SpriteDef("range_disc", 128, 128, range_disc(RANGE_NEUTRAL)))
    out.append(SpriteDef("range_disc_green", 128, 128, range_disc(GREEN)))
    out.append(SpriteDef("range_disc_red", 128, 128, range_disc(RED)))
    out.append(SpriteDef("bar_row_green", 128, 128, bar_row(GREEN), extrude=True))
    out.append(SpriteDef("bar_row_red", 128, 128, bar_row(RED), extrude=True))
    out.append(SpriteDef("bar_col_green", 128, 128, bar_col(GREEN), extrude=True))
    out.append(SpriteDef("bar_col_red", 128, 128, bar_col(RED), extrude=True))
    return out
