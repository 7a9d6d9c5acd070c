"""Battlefield tiles of one theme: free ground, blocked parcels, ground roads and air lanes.

Tiles are 128 x 128 and must join seamlessly: the ground is one flat tone at every edge,
and every detail that could cross an edge (road bands, lane markings) crosses it at the
same place with the same pattern on both sides.
"""

import math
import random

import cairo

from common import PAL, SpriteDef, alpha, circle, fill, light, mix, ngon, stroke
from themes import THEMES, props

T = 128
H = T / 2.0
# Unit vectors of the neighbour bits, in Cairo's y-down frame.
DIRS = {1: (0, -1), 2: (1, 0), 4: (0, 1), 8: (-1, 0)}


def ground(ctx, th, seed, detail=True):
    """Free ground: one flat tone with patches and grit kept clear of the tile's edges."""
    rnd = random.Random(seed)
    ctx.rectangle(-H, -H, T, T)
    fill(ctx, th["ground"])
    if th["road_style"] == "asphalt":
        # paving slabs: a seam on every edge, so neighbours meet on a doubled line
        ctx.rectangle(-H + 1, -H + 1, T - 2, T - 2)
        stroke(ctx, alpha(th["grit"], 0.55), 2.0, cap=cairo.LINE_CAP_BUTT)
    if not detail:
        return
    for _ in range(5):
        x, y = rnd.uniform(-34, 34), rnd.uniform(-34, 34)
        r = rnd.uniform(10, 22)
        col = th["ground_lo"] if rnd.random() < 0.5 else th["ground_hi"]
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
        fill(ctx, alpha(th["grit"], 0.5) if rnd.random() < 0.6 else alpha(th["grit2"], 0.6))
    for _ in range(6):
        x, y = rnd.uniform(-52, 52), rnd.uniform(-52, 52)
        for k in range(3):
            a = -math.pi / 2 + (k - 1) * 0.45
            ctx.move_to(x, y)
            ctx.line_to(x + 5 * math.cos(a), y + 5 * math.sin(a))
        stroke(ctx, alpha(th["tuft"], 0.7), 1.1)


def parcel_empty(th, i):
    def draw(ctx):
        ground(ctx, th, 100 + i)
        # Faint corner ticks hint at the build grid without drawing lines across tiles.
        for sx in (-1, 1):
            for sy in (-1, 1):
                cx, cy = sx * (H - 3), sy * (H - 3)
                ctx.move_to(cx, cy - sy * 9)
                ctx.line_to(cx, cy)
                ctx.line_to(cx - sx * 9, cy)
        stroke(ctx, (1, 1, 1, 0.12), 1.5)
    return draw


def parcel_disable(th, prop, i):
    def draw(ctx):
        ground(ctx, th, 200 + i)
        # darker trodden ground under the obstacle, kept inside the tile
        ctx.save()
        ctx.scale(1.0, 0.9)
        circle(ctx, 0, 0, 52)
        ctx.restore()
        fill(ctx, alpha(th["ground_lo"], 0.9))
        prop(ctx)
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


def _ruts(ctx, mask, color, width):
    """Two lines per arm at +-18 px, meeting the neighbour's at the edge."""
    ctx.save()
    ctx.rectangle(-H, -H, T, T)
    ctx.clip()
    for off in (-18, 18):
        for bit, (dx, dy) in DIRS.items():
            if mask & bit:
                px, py = -dy * off, dx * off
                ctx.move_to(px, py)
                ctx.line_to(px + dx * (H + 4), py + dy * (H + 4))
        stroke(ctx, color, width, cap=cairo.LINE_CAP_ROUND)
    if mask == 0:
        circle(ctx, 0, 0, 18)
        stroke(ctx, color, width)
    ctx.restore()


def _centre_dashes(ctx, mask, color):
    """Lane dashes along each arm, starting at the tile edge every 32 px."""
    ctx.save()
    ctx.rectangle(-H, -H, T, T)
    ctx.clip()
    for bit, (dx, dy) in DIRS.items():
        if mask & bit:
            for d0 in (H, H - 32):
                d1 = max(d0 - 16, 10)
                ctx.move_to(dx * d0, dy * d0)
                ctx.line_to(dx * d1, dy * d1)
    stroke(ctx, color, 4, cap=cairo.LINE_CAP_BUTT)
    ctx.restore()


def road(th, mask):
    """A track with a verge: dirt with ruts, ploughed slush between snow banks, asphalt with
    kerbs and lane dashes, or ash between glowing edges."""
    style = th["road_style"]

    def draw(ctx):
        ground(ctx, th, 300 + mask, detail=False)
        if style == "slush":
            _band(ctx, mask, 96, th["road_edge"])
            _band(ctx, mask, 80, th["road_lo"])
            _band(ctx, mask, 72, th["road"])
        elif style == "asphalt":
            _band(ctx, mask, 94, th["road_edge"])
            _band(ctx, mask, 84, th["road_lo"])
            _band(ctx, mask, 80, th["road"])
        elif style == "ash":
            _band(ctx, mask, 94, alpha(th["road_edge"], 0.5))
            _band(ctx, mask, 86, th["road_lo"])
            _band(ctx, mask, 78, th["road"])
        else:
            _band(ctx, mask, 92, alpha(th["road_edge"], 0.55))
            _band(ctx, mask, 84, th["road_lo"])
            _band(ctx, mask, 76, th["road"])
        if style == "asphalt":
            _centre_dashes(ctx, mask, alpha(PAL["ui_amber"], 0.85))
        else:
            _ruts(ctx, mask, alpha(th["road_lo"], 0.9), 7)
        # pebbles kept off the edges
        rnd = random.Random(400 + mask)
        for _ in range(14):
            x, y = rnd.uniform(-30, 30), rnd.uniform(-30, 30)
            circle(ctx, x, y, rnd.uniform(0.8, 1.6))
            fill(ctx, alpha(light(th["road"], 0.3), 0.8))
    return draw


def air(th, mask):
    """A flight corridor: a haze band, dashed rims and centre beacons."""
    rim, dot = th["air_rim"], th["air_dot"]

    def draw(ctx):
        ground(ctx, th, 500 + mask, detail=True)
        _band(ctx, mask, 88, alpha(th["air"], 0.55))
        _band(ctx, mask, 64, alpha(mix(th["air"], rim, 0.15), 0.55))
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
            stroke(ctx, alpha(rim, 0.75), 3, cap=cairo.LINE_CAP_BUTT)
            # centre chevron beacons along the arm
            for d in (48, 16):
                cx, cy = dx * d, dy * d
                ctx.arc(cx, cy, 3.2, 0, 2 * math.pi)
                ctx.set_source_rgba(*alpha(dot, 0.85))
                ctx.fill()
                ctx.arc(cx, cy, 7, 0, 2 * math.pi)
                ctx.set_source_rgba(*alpha(rim, 0.18))
                ctx.fill()
        ctx.restore()
        # the hub: a small landing ring
        circle(ctx, 0, 0, 12)
        stroke(ctx, alpha(rim, 0.6), 2.5)
        if mask == 0:
            ngon(ctx, 0, 0, 30, 6, math.pi / 6)
            stroke(ctx, alpha(rim, 0.6), 2.5)
    return draw


def sprite_defs(theme):
    th = THEMES[theme]
    out = []
    for i in range(4):
        out.append(SpriteDef(f"parcel_empty_{i}", T, T, parcel_empty(th, i), extrude=True))
    for i, prop in enumerate(props(theme)):
        out.append(SpriteDef(f"parcel_disable_{i}", T, T, parcel_disable(th, prop, i),
                             extrude=True))
    for m in range(16):
        out.append(SpriteDef(f"road_{m}", T, T, road(th, m), extrude=True))
    for m in range(16):
        out.append(SpriteDef(f"air_{m}", T, T, air(th, m), extrude=True))
    return out
