"""Sprites of the player aids: the targeting overlay's range ring, lines and marks, and the
six shooting-priority badges. Rings, lines and marks are white so the game tints them with
the palette the player chose; the badges carry their own colours."""

import cairo

from common import PPU_UI, SpriteDef, alpha, circle, fill, hexc, stroke

WHITE = (1.0, 1.0, 1.0, 1.0)
BADGE = hexc("#1b2530", 0.92)
RIM = hexc("#d8e4ee")


def ring(c):
    # one world unit across at 256 px per unit: a thin rim with a faint inner echo
    circle(c, 0, 0, 125)
    stroke(c, WHITE, 4)
    circle(c, 0, 0, 119)
    stroke(c, alpha(WHITE, 0.35), 2)


def line(c):
    c.rectangle(-8, -4, 16, 8)
    fill(c, WHITE)


def target_mark(c):
    # four corner brackets around the marked enemy
    for sx in (-1, 1):
        for sy in (-1, 1):
            c.move_to(sx * 56, sy * 30)
            c.line_to(sx * 56, sy * 56)
            c.line_to(sx * 30, sy * 56)
    stroke(c, WHITE, 9, cap=cairo.LINE_CAP_SQUARE, join=cairo.LINE_JOIN_MITER)


def badge(glyph):
    def draw(c):
        circle(c, 0, 0, 29)
        fill(c, BADGE)
        circle(c, 0, 0, 29)
        stroke(c, RIM, 3)
        glyph(c)
    return draw


def chevrons(n, gap):
    def g(c):
        x0 = -(n - 1) * gap / 2.0
        for i in range(n):
            x = x0 + i * gap
            c.move_to(x - 6, -11)
            c.line_to(x + 5, 0)
            c.line_to(x - 6, 11)
        stroke(c, WHITE, 5)
    return g


def first_contact(c):
    # an arrow to a bar: the one nearest the way's end of those in range
    c.move_to(-13, 0)
    c.line_to(8, 0)
    stroke(c, WHITE, 5)
    c.move_to(1, -8)
    c.line_to(9, 0)
    c.line_to(1, 8)
    stroke(c, WHITE, 5)
    c.move_to(14, -13)
    c.line_to(14, 13)
    stroke(c, WHITE, 5)


def last_contact(c):
    c.scale(-1, 1)
    first_contact(c)


def strongest(c):
    # a shield
    c.move_to(0, -15)
    c.line_to(13, -9)
    c.curve_to(13, 4, 7, 12, 0, 16)
    c.curve_to(-7, 12, -13, 4, -13, -9)
    c.close_path()
    fill(c, WHITE)


def weakest(c):
    # a cracked outline of the shield
    c.move_to(0, -15)
    c.line_to(13, -9)
    c.curve_to(13, 4, 7, 12, 0, 16)
    c.curve_to(-7, 12, -13, 4, -13, -9)
    c.close_path()
    stroke(c, WHITE, 3.5)
    c.move_to(1, -14)
    c.line_to(-4, -3)
    c.line_to(3, 3)
    c.line_to(-1, 14)
    stroke(c, WHITE, 2.5)


def slowest(c):
    # one chevron under a bar: held back
    chevrons(1, 0)(c)
    c.move_to(-13, 15)
    c.line_to(13, 15)
    stroke(c, alpha(WHITE, 0.8), 3)


def healthbar(c):
    # the enemies' health bar in white, shaded as the green one, for the game to tint
    c.rectangle(-38.5, -5, 77, 10)
    fill(c, hexc("#e6e6e6"))
    c.rectangle(-38.5, -5, 77, 3)
    fill(c, alpha(WHITE, 0.9))
    c.rectangle(-38.5, 3, 77, 2)
    fill(c, hexc("#8c8c8c", 0.9))


def eye(c):
    # the overlay's button: an eye with its pupil
    c.move_to(-40, 0)
    c.curve_to(-20, -28, 20, -28, 40, 0)
    c.curve_to(20, 28, -20, 28, -40, 0)
    c.close_path()
    stroke(c, WHITE, 7)
    circle(c, 0, 0, 13)
    fill(c, WHITE)


PRIORITY_GLYPHS = [
    ("FirstContact", first_contact),
    ("LastContact", last_contact),
    ("Fastest", chevrons(3, 10)),
    ("Slowest", slowest),
    ("Strongest", strongest),
    ("Weakest", weakest),
]


def sprite_defs():
    out = [
        SpriteDef("aid_ring", 256, 256, ring, ppu=256),
        SpriteDef("aid_line", 16, 8, line, ppu=16, extrude=True),
        SpriteDef("aid_target", 128, 128, target_mark),
        SpriteDef("icon_aid_eye", 96, 96, eye, ppu=PPU_UI),
        SpriteDef("aid_healthbar", 77, 10, healthbar, pivot=(0.0, 0.5), extrude=True),
    ]
    for name, glyph in PRIORITY_GLYPHS:
        out.append(SpriteDef("aid_priority_" + name, 64, 64, badge(glyph), ppu=256))
    return out
