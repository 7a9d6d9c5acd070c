#!/usr/bin/python3
"""Prints every sprite of the atlases with its name into one PNG, for review.

    python3 tools/art/contact_sheet.py [OUT.png] [--sprites assets/sprites] [--only PREFIX..]
            [--scale S]
"""

import argparse
import json
import math
import os
import re

import cairo

CELL = 150
LABEL = 22
COLS = 16


def _natural(name):
    return [int(t) if t.isdigit() else t for t in re.split(r"(\d+)", name)]


def _checker(ctx, x, y, w, h):
    ctx.save()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    ctx.set_source_rgb(0.36, 0.38, 0.36)
    ctx.paint()
    ctx.set_source_rgb(0.44, 0.46, 0.44)
    s = 10
    for j in range(0, h // s + 1):
        for i in range(0, w // s + 1):
            if (i + j) % 2 == 0:
                ctx.rectangle(x + i * s, y + j * s, s, s)
    ctx.fill()
    ctx.restore()


def _indexes(folder):
    """The atlas indexes of the folder, then those of its themes/ folder: (title, path)."""
    out = []
    for sub in ("", "themes"):
        d = os.path.join(folder, sub)
        if os.path.isdir(d):
            out += [(os.path.join(sub, f[:-5]), os.path.join(d, f))
                    for f in sorted(os.listdir(d)) if f.endswith(".json")]
    return out


def _load(folder, theme):
    """Every sprite of the shared atlases and of one theme."""
    sprites = {}
    for title, path in _indexes(folder):
        if title.startswith("themes") and title != os.path.join("themes", theme):
            continue
        with open(path, encoding="utf-8") as fp:
            idx = json.load(fp)
        tex = cairo.ImageSurface.create_from_png(os.path.join(os.path.dirname(path),
                                                              idx["texture"]))
        for name, s in idx["sprites"].items():
            sprites[name] = (s, tex)
    return sprites


def _put(ctx, sprites, name, wx, wy, sx=1.0, sy=1.0, rot=0.0, ppu=128):
    """Draws a sprite with its pivot at world point (wx, wy) (units, y up)."""
    s, tex = sprites[name]
    ctx.save()
    ctx.translate(wx * ppu, -wy * ppu)
    ctx.rotate(-math.radians(rot))
    k = ppu / s["ppu"]
    ctx.scale(sx * k, sy * k)
    ctx.translate(-s["pivotX"] * s["w"], -(1 - s["pivotY"]) * s["h"])
    ctx.rectangle(0, 0, s["w"], s["h"])
    ctx.clip()
    ctx.set_source_surface(tex, -s["x"], -s["y"])
    ctx.paint()
    ctx.restore()


def _path_cells(points):
    cells = []
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        n = max(abs(x1 - x0), abs(y1 - y0))
        for k in range(n + 1):
            c = (x0 + (x1 - x0) * k // n, y0 + (y1 - y0) * k // n)
            if c not in cells:
                cells.append(c)
    return cells


def field_preview(folder, out, theme="grassland"):
    """A made-up level scene at one world unit = 128 px, to judge seams and the whole look."""
    sp = _load(folder, theme)
    W, H = 16, 10
    bar = 1.2
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, W * 128, int((H + bar) * 128))
    ctx = cairo.Context(surf)
    ctx.translate(0, H * 128)  # world (0, 0) is the bottom-left corner of the grid
    road = _path_cells([(0, 7), (5, 7), (5, 2), (12, 2), (12, 8), (15, 8)])
    airw = _path_cells([(9, 9), (9, 5), (10, 5), (10, 4), (15, 4)])
    blocked = {(1, 1): 0, (2, 9): 1, (7, 6): 2, (14, 1): 3, (3, 4): 4, (15, 6): 5, (8, 9): 0,
               (0, 4): 2}

    def mask(c, cells):
        x, y = c
        return ((1 if (x, y + 1) in cells else 0) | (2 if (x + 1, y) in cells else 0) |
                (4 if (x, y - 1) in cells else 0) | (8 if (x - 1, y) in cells else 0))

    for y in range(H):
        for x in range(W):
            c = (x, y)
            if c in road:
                name = "road_%d" % mask(c, road)
            elif c in airw:
                name = "air_%d" % mask(c, airw)
            elif c in blocked:
                name = "parcel_disable_%d" % blocked[c]
            else:
                name = "parcel_empty_%d" % ((x * 7 + y * 3) % 4)
            _put(ctx, sp, name, x + 0.5, y + 0.5)
    kinds = ["Gun", "Slow", "Plasma", "Flame", "Acid", "Rocket", "Tesla"]
    spots = [(4, 5), (6, 3), (11, 3), (13, 6), (6, 8), (3, 8), (13, 3)]
    for i, (k, (x, y)) in enumerate(zip(kinds, spots)):
        _put(ctx, sp, "turret_%s_%d_%02d" % (k, i % 3, (i * 5) % 24), x + 0.5, y + 0.5)
    _put(ctx, sp, "range_disc_green", 4.5, 5.5, 5, 5)
    ground = [("TankA", 2.5, 7.5, "right"), ("SUV", 5.5, 5.0, "down"), ("TankE", 8.0, 2.5, "right"),
              ("BuggyB", 12.5, 4.0, "up"), ("CombatVehicle", 12.5, 6.5, "up"),
              ("TankD", 10.0, 2.5, "right")]
    for k, x, y, d in ground:
        _put(ctx, sp, "enemy_%s_%s" % (k, d), x, y)
        _put(ctx, sp, "healthbar_bg", x - 0.3, y + 0.45)
        _put(ctx, sp, "healthbar_green", x - 0.3, y + 0.45, 0.7, 1)
    for k, x, y, d in (("DronB", 9.5, 7.5, "down"), ("SmallPlaneB", 13.0, 4.5, "right")):
        _put(ctx, sp, "enemy_%s_%s" % (k, d), x, y)
    _put(ctx, sp, "main_target", 8.0, 2.5)
    _put(ctx, sp, "tesla_bolt", 13.5, 3.5, math.hypot(0.5, 0.5) / 2, 1, 135)
    _put(ctx, sp, "flame_03", 13.2, 6.2)
    _put(ctx, sp, "explosion_03", 5.5, 3.9)
    _put(ctx, sp, "way_arrow_down", 5.5, 4.0)
    _put(ctx, sp, "bullet_rocket", 11.2, 3.0, rot=200)
    # bottom bar
    _put(ctx, sp, "bar_bg", 8, -0.6, 16, bar)
    bar_items = ["bar_btn_" + k for k in kinds] + ["bar_btn_target_prev", "bar_btn_target_set",
                                                    "bar_btn_target_next", "bar_btn_gas_slow",
                                                    "bar_btn_gas_acid", "bar_btn_bomb"]
    for i, name in enumerate(bar_items):
        _put(ctx, sp, name, 0.7 + i * 1.1, -0.6, 0.85, 0.85)
    _put(ctx, sp, "bar_cooldown", 15.0 - 0.45, -1.1, 0.6, 1)
    surf.write_to_png(out)
    print("%s: field preview" % out)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("out", nargs="?", default="build/contact_sheet.png")
    ap.add_argument("--sprites", default="assets/sprites")
    ap.add_argument("--only", nargs="*", help="name prefixes to show")
    ap.add_argument("--scale", type=float, default=1.0, help="zoom of each cell's picture")
    ap.add_argument("--cols", type=int, default=COLS)
    ap.add_argument("--field", help="also write a sample battlefield to this PNG")
    ap.add_argument("--theme", default="grassland", help="the land of the sample battlefield")
    args = ap.parse_args()
    if args.field:
        field_preview(args.sprites, args.field, args.theme)

    entries = []  # (atlas, name, sprite, surface)
    for title, path in _indexes(args.sprites):
        with open(path, encoding="utf-8") as fp:
            idx = json.load(fp)
        tex = cairo.ImageSurface.create_from_png(os.path.join(os.path.dirname(path),
                                                              idx["texture"]))
        for name in sorted(idx["sprites"], key=_natural):
            if args.only and not any(name.startswith(p) for p in args.only):
                continue
            entries.append((title, name, idx["sprites"][name], tex))

    cell = int(CELL * args.scale)
    rows = []
    last = None
    for e in entries:
        if e[0] != last or len(rows[-1][1]) == args.cols:
            rows.append((e[0] if e[0] != last else None, []))
            last = e[0]
        rows[-1][1].append(e)
    head = 30
    height = sum((head if title else 0) + cell + LABEL for title, _ in rows) + 10
    width = args.cols * cell + 20
    sheet = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, max(height, 40))
    ctx = cairo.Context(sheet)
    ctx.set_source_rgb(0.12, 0.13, 0.15)
    ctx.paint()
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    y = 10
    for title, row in rows:
        if title:
            ctx.set_source_rgb(0.9, 0.8, 0.4)
            ctx.set_font_size(20)
            ctx.move_to(10, y + 22)
            ctx.show_text(title)
            y += head
        for i, (_, name, s, tex) in enumerate(row):
            x = 10 + i * cell
            _checker(ctx, x + 3, y + 3, cell - 6, cell - 6)
            fit = min(1.0 * args.scale, (cell - 10) / max(s["w"], s["h"]))
            dw, dh = s["w"] * fit, s["h"] * fit
            ox, oy = x + (cell - dw) / 2, y + (cell - dh) / 2
            ctx.save()
            ctx.translate(ox, oy)
            ctx.scale(fit, fit)
            ctx.rectangle(0, 0, s["w"], s["h"])
            ctx.clip()
            ctx.set_source_surface(tex, -s["x"], -s["y"])
            ctx.paint()
            ctx.restore()
            # pivot marker
            px, py = ox + s["pivotX"] * dw, oy + (1 - s["pivotY"]) * dh
            ctx.set_source_rgba(1, 0.2, 0.8, 0.9)
            ctx.arc(px, py, 2.5, 0, 6.2832)
            ctx.fill()
            ctx.set_source_rgb(0.85, 0.88, 0.9)
            ctx.set_font_size(10 if len(name) < 24 else 8.5)
            ctx.move_to(x + 4, y + cell + 12)
            ctx.show_text(name)
            ctx.set_source_rgb(0.55, 0.6, 0.65)
            ctx.set_font_size(8)
            ctx.move_to(x + 4, y + cell + 21)
            ctx.show_text("%dx%d ppu %g" % (s["w"], s["h"], s["ppu"]))
        y += cell + LABEL
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    sheet.write_to_png(args.out)
    print("%s: %d sprites, %d x %d" % (args.out, len(entries), width, height))


if __name__ == "__main__":
    main()
