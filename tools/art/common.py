"""Shared drawing vocabulary of the art tool: palette, shapes, lighting and shadows.

Every sprite is drawn in a local frame with the origin at the sprite's centre, y pointing
down (Cairo's convention). Objects that turn (vehicles, turret heads) are drawn facing +x
and rotated by the caller; light always falls from the top-left of the screen, so the
lighting and the shadow are applied after rotation, in screen space.
"""

import math

import cairo

PPU_WORLD = 128
PPU_UI = 100


# ---------------------------------------------------------------------------------------
# Palette. A limited set, shared by every theme so the game reads as one piece.
# ---------------------------------------------------------------------------------------
def hexc(h, a=1.0):
    h = h.lstrip("#")
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0, a)


def mix(c1, c2, t):
    return tuple(c1[i] + (c2[i] - c1[i]) * t for i in range(4))


def light(c, t):
    return mix(c, (1, 1, 1, c[3]), t)


def dark(c, t):
    return mix(c, (0, 0, 0, c[3]), t)


def alpha(c, a):
    return (c[0], c[1], c[2], a)


PAL = {
    # terrain
    "ground": hexc("#5f6b4a"),
    "ground_lo": hexc("#56623f"),
    "ground_hi": hexc("#6b7754"),
    "dirt": hexc("#9b8a67"),
    "dirt_lo": hexc("#85755a"),
    "dirt_edge": hexc("#4d4a36"),
    "rock": hexc("#8b8b86"),
    "rock_lo": hexc("#6c6c68"),
    "leaf": hexc("#3f5a33"),
    "leaf_hi": hexc("#56743f"),
    "concrete": hexc("#a6a395"),
    "air_lane": hexc("#4f6470"),
    # the player's side
    "steel": hexc("#7f8c99"),
    "steel_lo": hexc("#5b6672"),
    "steel_hi": hexc("#aab6c2"),
    "gunmetal": hexc("#4a525b"),
    "pad": hexc("#6e6f68"),
    "gold": hexc("#e8b84a"),
    "cyan": hexc("#45d0f0"),
    "ice": hexc("#9fe8ff"),
    "violet": hexc("#a874e8"),
    "magenta": hexc("#f060d8"),
    "orange": hexc("#f08a32"),
    "flame": hexc("#ffcc4a"),
    "acid": hexc("#8fdc3c"),
    "acid_lo": hexc("#4f9a2a"),
    "rocket_red": hexc("#d8443a"),
    "white": hexc("#f4f4f0"),
    "black": hexc("#15181c"),
    # the enemy's side: light enough that the game's red, green and blue tints still show
    "sand": hexc("#d4c29a"),
    "sand_lo": hexc("#b09c72"),
    "olive": hexc("#aab27a"),
    "khaki": hexc("#c2b27e"),
    "rust": hexc("#c0583e"),
    "track": hexc("#3d4044"),
    "glass": hexc("#2c3e4e"),
    # interface
    "ui_navy": hexc("#16202e"),
    "ui_navy_hi": hexc("#24344a"),
    "ui_rim": hexc("#3fb6dc"),
    "ui_green": hexc("#4fb548"),
    "ui_red": hexc("#d2483c"),
    "ui_grey": hexc("#5c636c"),
    "ui_amber": hexc("#f2b53a"),
}


# ---------------------------------------------------------------------------------------
# A sprite to be drawn: its name is the contract with the game.
# ---------------------------------------------------------------------------------------
class SpriteDef:
    def __init__(self, name, w, h, draw, pivot=(0.5, 0.5), ppu=PPU_WORLD, extrude=False):
        self.name = name
        self.w = w
        self.h = h
        self.draw = draw  # draw(ctx): origin at the sprite's centre
        self.pivot = pivot  # fractions from the bottom-left corner
        self.ppu = ppu
        self.extrude = extrude  # copy edge pixels into the padding (tiles, stretched bars)


def render(sdef):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, sdef.w, sdef.h)
    ctx = cairo.Context(surf)
    ctx.translate(sdef.w / 2.0, sdef.h / 2.0)
    sdef.draw(ctx)
    surf.flush()
    return surf


# ---------------------------------------------------------------------------------------
# Paths
# ---------------------------------------------------------------------------------------
def rrect(ctx, x, y, w, h, r):
    r = min(r, w / 2.0, h / 2.0)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def crect(ctx, cx, cy, w, h, r=0):
    """Rounded rectangle by its centre."""
    if r <= 0:
        ctx.rectangle(cx - w / 2.0, cy - h / 2.0, w, h)
    else:
        rrect(ctx, cx - w / 2.0, cy - h / 2.0, w, h, r)


def poly(ctx, pts, close=True):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    if close:
        ctx.close_path()


def circle(ctx, x, y, r):
    ctx.new_sub_path()
    ctx.arc(x, y, r, 0, 2 * math.pi)
    ctx.close_path()


def ngon(ctx, x, y, r, n, rot=0.0):
    pts = [
        (x + r * math.cos(rot + 2 * math.pi * i / n), y + r * math.sin(rot + 2 * math.pi * i / n))
        for i in range(n)
    ]
    poly(ctx, pts)


def star_pts(x, y, r_out, r_in, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = rot + math.pi * i / n
        pts.append((x + r * math.cos(a), y + r * math.sin(a)))
    return pts


# ---------------------------------------------------------------------------------------
# Paint
# ---------------------------------------------------------------------------------------
def fill(ctx, color, outline=None, width=1.5, keep=False):
    """Fills the current path; outline True strokes it with a darker tone of the fill."""
    ctx.set_source_rgba(*color)
    if outline is None:
        ctx.fill_preserve() if keep else ctx.fill()
        return
    ctx.fill_preserve()
    oc = dark(color, 0.55) if outline is True else outline
    ctx.set_source_rgba(*oc)
    ctx.set_line_width(width)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke_preserve() if keep else ctx.stroke()


def stroke(ctx, color, width, cap=cairo.LINE_CAP_ROUND, join=cairo.LINE_JOIN_ROUND):
    ctx.set_source_rgba(*color)
    ctx.set_line_width(width)
    ctx.set_line_cap(cap)
    ctx.set_line_join(join)
    ctx.stroke()


def fill_radial(ctx, x, y, r, stops):
    """Fills the current path with a radial gradient; stops are (offset, colour)."""
    g = cairo.RadialGradient(x, y, 0, x, y, r)
    for off, c in stops:
        g.add_color_stop_rgba(off, *c)
    ctx.set_source(g)
    ctx.fill()


def fill_linear(ctx, x0, y0, x1, y1, stops, keep=False):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for off, c in stops:
        g.add_color_stop_rgba(off, *c)
    ctx.set_source(g)
    ctx.fill_preserve() if keep else ctx.fill()


def glow(ctx, x, y, r, color, strength=1.0):
    """A soft round glow (lights, muzzles, cores)."""
    circle(ctx, x, y, r)
    fill_radial(
        ctx,
        x,
        y,
        r,
        [(0.0, alpha(color, 0.9 * strength)), (0.4, alpha(color, 0.45 * strength)),
         (1.0, alpha(color, 0.0))],
    )


def bolts(ctx, pts, r=1.6, color=None):
    """Rivets: a dark dot with a light speck."""
    color = color or PAL["gunmetal"]
    for x, y in pts:
        circle(ctx, x, y, r)
        ctx.set_source_rgba(*color)
        ctx.fill()
        circle(ctx, x - r * 0.35, y - r * 0.35, r * 0.45)
        ctx.set_source_rgba(1, 1, 1, 0.35)
        ctx.fill()


# ---------------------------------------------------------------------------------------
# Layers: an object drawn alone, then lit and shadowed in screen space.
# ---------------------------------------------------------------------------------------
def layer(w, h, draw, rot_deg=0.0, scale=1.0):
    """Draws one object into its own surface, centred, turned rot_deg counter-clockwise."""
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(surf)
    ctx.translate(w / 2.0, h / 2.0)
    ctx.scale(scale, scale)
    ctx.rotate(-math.radians(rot_deg))
    draw(ctx)
    return surf


def light_pass(surf, strength=1.0):
    """Screen-space light from the top-left: lighter top-left, darker bottom-right."""
    w, h = surf.get_width(), surf.get_height()
    ctx = cairo.Context(surf)
    ctx.set_operator(cairo.OPERATOR_ATOP)
    g = cairo.LinearGradient(w * 0.15, h * 0.15, w * 0.85, h * 0.85)
    g.add_color_stop_rgba(0.0, 1, 1, 1, 0.16 * strength)
    g.add_color_stop_rgba(0.5, 1, 1, 1, 0.0)
    g.add_color_stop_rgba(0.5, 0, 0, 0, 0.0)
    g.add_color_stop_rgba(1.0, 0, 0, 0, 0.20 * strength)
    ctx.set_source(g)
    ctx.paint()
    return surf


def shadow(ctx, surf, dx, dy, blur, strength=0.45):
    """A soft drop shadow: the layer's silhouette stamped on a small ring of offsets."""
    w, h = surf.get_width(), surf.get_height()
    offs = [(0.0, 0.0)]
    if blur > 0:
        for ring, n in ((blur * 0.5, 6), (blur, 10)):
            offs += [
                (ring * math.cos(2 * math.pi * i / n), ring * math.sin(2 * math.pi * i / n))
                for i in range(n)
            ]
    a = 1.0 - (1.0 - strength) ** (1.0 / len(offs))
    ctx.save()
    ctx.set_source_rgba(0.05, 0.07, 0.05, a)
    for ox, oy in offs:
        ctx.mask_surface(surf, -w / 2.0 + dx + ox, -h / 2.0 + dy + oy)
    ctx.restore()


def stamp(ctx, surf, dx=0.0, dy=0.0):
    w, h = surf.get_width(), surf.get_height()
    ctx.set_source_surface(surf, -w / 2.0 + dx, -h / 2.0 + dy)
    ctx.paint()


def lit_object(ctx, w, h, draw, rot_deg=0.0, scale=1.0, shadow_off=(3, 4), blur=2.5,
               shadow_strength=0.45, lighting=1.0):
    """Draws an object turned, lit and with its shadow, onto ctx (origin at the centre)."""
    surf = light_pass(layer(w, h, draw, rot_deg, scale), lighting)
    if shadow_off is not None:
        shadow(ctx, surf, shadow_off[0], shadow_off[1], blur, shadow_strength)
    stamp(ctx, surf)
    return surf


# ---------------------------------------------------------------------------------------
# Vector lettering: a small angular stencil alphabet for the title and button labels, so
# no system font decides how the game looks.
# ---------------------------------------------------------------------------------------
# Glyphs on a 0..4 (x) by 0..6 (y) grid, y down; each is a list of strokes.
GLYPHS = {
    "A": [[(0, 6), (0, 2), (2, 0), (4, 2), (4, 6)], [(0, 3.6), (4, 3.6)]],
    "C": [[(4, 0.4), (3.4, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3.4, 6), (4, 5.6)]],
    "N": [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    "O": [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)]],
    "R": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2.4), (3, 3.4), (0, 3.4)], [(2.2, 3.4), (4, 6)]],
    "T": [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
    "V": [[(0, 0), (2, 6), (4, 0)]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
    "X": [[(0, 0), (4, 6)], [(4, 0), (0, 6)]],
    "2": [[(0, 1), (1, 0), (3, 0), (4, 1), (4, 2.4), (0, 6), (4, 6)]],
    "1": [[(0.8, 1.2), (2.2, 0), (2.2, 6)], [(0.8, 6), (3.6, 6)]],
}


def text_width(text, size, spacing=0.35):
    cell = size / 6.0
    return len(text) * 4 * cell + (len(text) - 1) * spacing * size


def lettering_path(ctx, text, x, y, size, spacing=0.35):
    """Adds the strokes of text to the path; (x, y) is the top-left, size the cap height."""
    cell = size / 6.0
    for ch in text:
        for s in GLYPHS.get(ch, []):
            ctx.move_to(x + s[0][0] * cell, y + s[0][1] * cell)
            for px, py in s[1:]:
                ctx.line_to(x + px * cell, y + py * cell)
        x += 4 * cell + spacing * size
