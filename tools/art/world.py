"""Battlefield tiles: free ground, blocked parcels, ground roads and air lanes.

Tiles are 128 x 128 and must join seamlessly: the ground is one flat tone at every edge,
and every detail that could cross an edge (road bands, lane markings) crosses it at the
same place with the same pattern on both sides.
"""

import math
import random

import cairo

from common import (PAL, SpriteDef, alpha, circle, crect, dark, fill, light, lit_object, mix, ngon,
                    poly, stroke)

T = 128
H = T / 2.0
# Unit vectors of the neighbour bits, in Cairo's y-down frame.
DIRS = {1: (0, -1), 2: (1, 0), 4: (0, 1), 8: (-1, 0)}


def ground(ctx, seed, detail=True):
    """Free ground: flat olive with patches and grit kept clear of the tile's edges."""
    rnd = random.Random(seed)
    ctx.rectangle(-H, -H, T, T)
    fill(ctx, PAL["ground"])
    if not detail:
        return
    for _ in range(5):
        x, y = rnd.uniform(-34, 34), rnd.uniform(-34, 34)
        r = rnd.uniform(10, 22)
        col = PAL["ground_lo"] if rnd.random() < 0.5 else PAL["ground_hi"]
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(1.0, rnd.uniform(0.55, 0.9))
        ctx.rotate(rnd.uniform(0, math.pi))
        circle(ctx, 0, 0, min(r, 56 - max(abs(x), abs(y))))
        ctx.restore()
        fill(ctx, alpha(col, 0.55))
    for _ in range(26):
        x, y = rnd.uniform(-58, 58), rnd.uniform(-58, 58)
        circle(ctx, x, y, rnd.uniform(0.8, 1.8))
        fill(ctx, alpha(PAL["dirt_lo"], 0.5) if rnd.random() < 0.6 else alpha(PAL["leaf"], 0.6))
    for _ in range(6):
        x, y = rnd.uniform(-52, 52), rnd.uniform(-52, 52)
        for k in range(3):
            a = -math.pi / 2 + (k - 1) * 0.45
            ctx.move_to(x, y)
            ctx.line_to(x + 5 * math.cos(a), y + 5 * math.sin(a))
        stroke(ctx, alpha(PAL["leaf_hi"], 0.7), 1.1)


def parcel_empty(i):
    def draw(ctx):
        ground(ctx, 100 + i)
        # Faint corner ticks hint at the build grid without drawing lines across tiles.
        ctx.set_source_rgba(1, 1, 1, 0.10)
        for sx in (-1, 1):
            for sy in (-1, 1):
                cx, cy = sx * (H - 3), sy * (H - 3)
                ctx.move_to(cx, cy - sy * 9)
                ctx.line_to(cx, cy)
                ctx.line_to(cx - sx * 9, cy)
        stroke(ctx, (1, 1, 1, 0.12), 1.5)
    return draw


# --- blocked parcels ----------------------------------------------------------------
def _rocks(ctx):
    rnd = random.Random(7)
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
            fill(c, PAL["rock"], True, 1.6)
            # a lit facet toward the light
            poly(c, [pts[4], pts[5], (x - r * 0.1, y - r * 0.15)])
            fill(c, alpha(light(PAL["rock"], 0.35), 0.8))
            c.move_to(x - r * 0.3, y + r * 0.1)
            c.line_to(x + r * 0.2, y + r * 0.3)
            stroke(c, alpha(dark(PAL["rock"], 0.4), 0.8), 1.2)

        lit_object(ctx, T, T, boulder, shadow_off=(4, 5), blur=3)


def _trees(ctx):
    rnd = random.Random(11)
    trees = [(-24, -22, 21), (22, -18, 18), (-16, 20, 19), (24, 24, 20), (2, 0, 15)]
    for x, y, r in trees:
        def tree(c, x=x, y=y, r=r, s=rnd.random()):
            for k in range(7):
                a = 2 * math.pi * k / 7 + s
                circle(c, x + r * 0.55 * math.cos(a), y + r * 0.55 * math.sin(a), r * 0.5)
            circle(c, x, y, r * 0.6)
            fill(c, PAL["leaf"], dark(PAL["leaf"], 0.5), 1.4)
            for k in range(4):
                a = 2 * math.pi * k / 4 + s * 2
                circle(c, x - r * 0.2 + r * 0.3 * math.cos(a), y - r * 0.2 + r * 0.3 * math.sin(a),
                       r * 0.28)
                fill(c, alpha(PAL["leaf_hi"], 0.9))

        lit_object(ctx, T, T, tree, shadow_off=(6, 7), blur=4, shadow_strength=0.5)


def _wall(ctx):
    def wall(c):
        # An L-shaped run of concrete barrier blocks with a sandbag nest.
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


def _crates(ctx):
    def crates(c):
        for x, y, s, rot in ((-18, -16, 34, 0.08), (20, -10, 28, -0.12), (-4, 22, 30, 0.2)):
            c.save()
            c.translate(x, y)
            c.rotate(rot)
            crect(c, 0, 0, s, s, 2)
            fill(c, PAL["dirt"], True, 1.6)
            crect(c, 0, 0, s - 8, s - 8, 1)
            stroke(c, alpha(dark(PAL["dirt"], 0.35), 0.9), 1.2)
            c.move_to(-s / 2 + 4, -s / 2 + 4)
            c.line_to(s / 2 - 4, s / 2 - 4)
            stroke(c, alpha(dark(PAL["dirt"], 0.35), 0.9), 1.2)
            c.restore()
        # a fuel drum
        circle(c, 30, 26, 11)
        fill(c, PAL["rust"], True, 1.4)
        circle(c, 30, 26, 6)
        stroke(c, alpha(dark(PAL["rust"], 0.4), 1), 1.2)

    lit_object(ctx, T, T, crates, shadow_off=(5, 6), blur=3)


def parcel_disable(i):
    def draw(ctx):
        ground(ctx, 200 + i)
        # darker trodden earth under the obstacle, kept inside the tile
        ctx.save()
        ctx.scale(1.0, 0.9)
        circle(ctx, 0, 0, 52)
        ctx.restore()
        fill(ctx, alpha(PAL["ground_lo"], 0.9))
        (_rocks, _trees, _wall, _crates)[i](ctx)
    return draw


# --- ways ------------------------------------------------------------------------------
def _arm_lines(ctx, mask, ext=4.0):
    """Adds, for each neighbour bit, a line from the centre past the tile edge."""
    for bit, (dx, dy) in DIRS.items():
        if mask & bit:
            ctx.move_to(0, 0)
            ctx.line_to(dx * (H + ext), dy * (H + ext))


def _band(ctx, mask, width, color):
    ctx.save()
    ctx.rectangle(-H, -H, T, T)
    ctx.clip()
    _arm_lines(ctx, mask)
    if mask:
        stroke(ctx, color, width, cap=cairo.LINE_CAP_BUTT)
    circle(ctx, 0, 0, width / 2.0)
    fill(ctx, color)
    ctx.restore()


def road(mask):
    """A packed-dirt track with a dark verge and twin tyre ruts."""
    def draw(ctx):
        ground(ctx, 300 + mask, detail=False)
        _band(ctx, mask, 92, alpha(PAL["dirt_edge"], 0.55))
        _band(ctx, mask, 84, PAL["dirt_lo"])
        _band(ctx, mask, 76, PAL["dirt"])
        # ruts: two lines per arm at +-18 px, meeting the neighbour's ruts at the edge
        ctx.save()
        ctx.rectangle(-H, -H, T, T)
        ctx.clip()
        for off in (-18, 18):
            for bit, (dx, dy) in DIRS.items():
                if mask & bit:
                    px, py = -dy * off, dx * off
                    ctx.move_to(px, py)
                    ctx.line_to(px + dx * (H + 4), py + dy * (H + 4))
            stroke(ctx, alpha(PAL["dirt_lo"], 0.9), 7, cap=cairo.LINE_CAP_ROUND)
        if mask == 0:
            circle(ctx, 0, 0, 18)
            stroke(ctx, alpha(PAL["dirt_lo"], 0.9), 7)
        ctx.restore()
        # pebbles kept off the edges
        rnd = random.Random(400 + mask)
        for _ in range(14):
            x, y = rnd.uniform(-30, 30), rnd.uniform(-30, 30)
            circle(ctx, x, y, rnd.uniform(0.8, 1.6))
            fill(ctx, alpha(light(PAL["dirt"], 0.3), 0.8))
    return draw


def air(mask):
    """A flight corridor: a blue-grey haze band, dashed cyan rims and centre beacons."""
    def draw(ctx):
        ground(ctx, 500 + mask, detail=True)
        _band(ctx, mask, 88, alpha(PAL["air_lane"], 0.55))
        _band(ctx, mask, 64, alpha(mix(PAL["air_lane"], PAL["cyan"], 0.15), 0.55))
        ctx.save()
        ctx.rectangle(-H, -H, T, T)
        ctx.clip()
        # Rim dashes start at the tile edge and repeat every 16 px, so neighbours line up.
        for bit, (dx, dy) in DIRS.items():
            if not mask & bit:
                continue
            for off in (-40, 40):
                px, py = -dy * off, dx * off
                for k in range(4):
                    d0, d1 = H - k * 16, H - k * 16 - 8
                    if d1 < abs(off) - 8 and mask & ~bit:
                        break
                    ctx.move_to(px + dx * d0, py + dy * d0)
                    ctx.line_to(px + dx * max(d1, 0), py + dy * max(d1, 0))
            stroke(ctx, alpha(PAL["cyan"], 0.75), 3, cap=cairo.LINE_CAP_BUTT)
            # centre chevron beacons along the arm
            for d in (48, 16):
                cx, cy = dx * d, dy * d
                ctx.arc(cx, cy, 3.2, 0, 2 * math.pi)
                ctx.set_source_rgba(*alpha(PAL["ice"], 0.85))
                ctx.fill()
                ctx.arc(cx, cy, 7, 0, 2 * math.pi)
                ctx.set_source_rgba(*alpha(PAL["cyan"], 0.18))
                ctx.fill()
        ctx.restore()
        # the hub: a small landing ring
        circle(ctx, 0, 0, 12)
        stroke(ctx, alpha(PAL["cyan"], 0.6), 2.5)
        if mask == 0:
            ngon(ctx, 0, 0, 30, 6, math.pi / 6)
            stroke(ctx, alpha(PAL["cyan"], 0.6), 2.5)
    return draw


def sprite_defs():
    out = []
    for i in range(4):
        out.append(SpriteDef(f"parcel_empty_{i}", T, T, parcel_empty(i), extrude=True))
    for i in range(4):
        out.append(SpriteDef(f"parcel_disable_{i}", T, T, parcel_disable(i), extrude=True))
    for m in range(16):
        out.append(SpriteDef(f"road_{m}", T, T, road(m), extrude=True))
    for m in range(16):
        out.append(SpriteDef(f"air_{m}", T, T, air(m), extrude=True))
    return out

