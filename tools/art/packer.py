"""Packs rendered sprites into one atlas surface and writes the PNG and its JSON index."""

import json

import cairo

MAX_SIZE = 2048
BORDER = 2  # pixels around every sprite: transparent, or the sprite's edge for tiles


class Placed:
    def __init__(self, sdef, surf):
        self.sdef = sdef
        self.surf = surf
        self.names = [sdef.name]
        self.x = 0
        self.y = 0


def dedupe(items):
    """Identical pictures (turrets that never turn) share one rectangle."""
    seen = {}
    out = []
    for sdef, surf in items:
        key = (sdef.w, sdef.h, sdef.pivot, sdef.ppu, bytes(surf.get_data()))
        if key in seen:
            seen[key].names.append(sdef.name)
            continue
        p = Placed(sdef, surf)
        seen[key] = p
        out.append(p)
    return out


def _shelf(placed, width):
    """Shelf packing, tallest first; ties broken by name so the layout never changes."""
    order = sorted(placed, key=lambda p: (-p.sdef.h, -p.sdef.w, p.sdef.name))
    x = y = shelf_h = 0
    for p in order:
        cw, ch = p.sdef.w + 2 * BORDER, p.sdef.h + 2 * BORDER
        if cw > width:
            return None
        if x + cw > width:
            y += shelf_h
            x = shelf_h = 0
        p.x, p.y = x + BORDER, y + BORDER
        x += cw
        shelf_h = max(shelf_h, ch)
    return y + shelf_h


def pack(placed):
    """Chooses the narrowest of the standard widths that keeps the atlas within bounds."""
    best = None
    for width in (256, 512, 1024, 2048):
        height = _shelf(placed, width)
        if height is None or height > MAX_SIZE:
            continue
        height = (height + 3) // 4 * 4
        if best is None or width * height < best[0] * best[1]:
            best = (width, height)
    if best is None:
        raise SystemExit("atlas overflow: more than %d x %d" % (MAX_SIZE, MAX_SIZE))
    _shelf(placed, best[0])
    return best


def compose(placed, size):
    atlas = cairo.ImageSurface(cairo.FORMAT_ARGB32, size[0], size[1])
    ctx = cairo.Context(atlas)
    for p in placed:
        w, h = p.sdef.w, p.sdef.h
        ctx.save()
        if p.sdef.extrude:
            # Edge pixels continue into the border so filtering never pulls in transparency.
            ctx.rectangle(p.x - BORDER, p.y - BORDER, w + 2 * BORDER, h + 2 * BORDER)
            ctx.clip()
            pat = cairo.SurfacePattern(p.surf)
            pat.set_extend(cairo.EXTEND_PAD)
            pat.set_filter(cairo.FILTER_NEAREST)
            m = cairo.Matrix()
            m.translate(-p.x, -p.y)
            pat.set_matrix(m)
            ctx.set_source(pat)
        else:
            ctx.rectangle(p.x, p.y, w, h)
            ctx.clip()
            ctx.set_source_surface(p.surf, p.x, p.y)
        ctx.paint()
        ctx.restore()
    atlas.flush()
    return atlas


def index(placed, texture):
    sprites = {}
    for p in placed:
        for name in p.names:
            sprites[name] = {
                "x": p.x,
                "y": p.y,
                "w": p.sdef.w,
                "h": p.sdef.h,
                "pivotX": round(float(p.sdef.pivot[0]), 6),
                "pivotY": round(float(p.sdef.pivot[1]), 6),
                "ppu": p.sdef.ppu,
            }
    return {"texture": texture, "sprites": sprites}


def write_json(path, data):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        json.dump(data, f, sort_keys=True, indent=1)
        f.write("\n")
