"""Interface art: the in-level bottom bar (world space, 128 px per unit) and the canvas
screens (100 px per unit): panels, buttons, icons, stars, level and mode buttons, upgrade
selectors, the title and the menu backdrop.

Icons are light glyphs with a dark rim so they read on any button and take a tint; coin,
experience, life and stars carry their own colours because the player learns them.
"""

import math
import random

import cairo

import turrets
from common import (PAL, PPU_UI, SpriteDef, alpha, circle, crect, dark, fill, fill_linear, hexc,
                    lettering_path, light, lit_object, ngon, poly, star_pts, stroke, text_width)

GLYPH = hexc("#eef4f8")
GLYPH_RIM = hexc("#0c1118", 0.9)


# --- plates ---------------------------------------------------------------------------
def plate(c, w, h, r, col, rim=None, bevel=True):
    crect(c, 0, 0, w, h, r)
    fill_linear(c, 0, -h / 2, 0, h / 2, [(0, light(col, 0.18)), (1, dark(col, 0.25))], keep=True)
    c.set_source_rgba(*(rim or dark(col, 0.6)))
    c.set_line_width(3)
    c.stroke()
    if bevel:
        crect(c, 0, 0, w - 8, h - 8, max(r - 4, 1))
        c.set_source_rgba(1, 1, 1, 0.12)
        c.set_line_width(1.5)
        c.stroke()
        # a gloss band on the upper half
        c.save()
        crect(c, 0, 0, w - 8, h - 8, max(r - 4, 1))
        c.clip()
        c.rectangle(-w / 2, -h / 2, w, h * 0.42)
        fill_linear(c, 0, -h / 2, 0, -h / 2 + h * 0.42,
                    [(0, (1, 1, 1, 0.16)), (1, (1, 1, 1, 0.02))])
        c.restore()


def glyph(c, path_fn, width=None, filled=True, col=None):
    """Draws a glyph: path_fn adds the path; filled glyphs get a rim, stroked ones a halo."""
    col = col or GLYPH
    if filled:
        path_fn(c)
        c.set_source_rgba(*GLYPH_RIM)
        c.set_line_width(5)
        c.set_line_join(cairo.LINE_JOIN_ROUND)
        c.stroke_preserve()
        c.set_source_rgba(*col)
        c.fill()
    else:
        path_fn(c)
        stroke(c, GLYPH_RIM, width + 4)
        path_fn(c)
        stroke(c, col, width)


# --- icon glyphs (on a 96 x 96 canvas, drawn about a +-36 box) ----------------------------
def g_pause(c):
    crect(c, -13, 0, 14, 52, 3)
    crect(c, 13, 0, 14, 52, 3)


def g_play(c):
    poly(c, [(-16, -26), (26, 0), (-16, 26)])


def g_speed2(c):
    poly(c, [(-30, -22), (0, 0), (-30, 22)])
    poly(c, [(0, -22), (30, 0), (0, 22)])


def g_menu(c):
    for y in (-18, 0, 18):
        crect(c, 0, y, 56, 9, 4)


def g_close(c):
    for a in (math.pi / 4, -math.pi / 4):
        c.save()
        c.rotate(a)
        crect(c, 0, 0, 62, 11, 4)
        c.restore()


def g_check(c):
    poly(c, [(-28, 0), (-10, 18), (28, -22), (22, -28), (-10, 6), (-22, -6)])


def g_next(c):
    poly(c, [(-14, -26), (18, 0), (-14, 26), (-14, 14), (4, 0), (-14, -14)])


def g_prev(c):
    c.save()
    c.scale(-1, 1)
    g_next(c)
    c.restore()


def g_home(c):
    poly(c, [(0, -30), (32, -2), (22, -2), (22, 28), (6, 28), (6, 10), (-6, 10), (-6, 28),
             (-22, 28), (-22, -2), (-32, -2)])


def g_lock(c):
    crect(c, 0, 10, 46, 36, 5)
    c.new_sub_path()
    c.arc(0, -8, 15, math.pi, 0)
    c.line_to(15, -8 + 8)
    c.line_to(7, -8 + 8)
    c.arc_negative(0, -8, 7, 0, math.pi)
    c.line_to(-15, 0)
    c.close_path()


def g_sound(on):
    def p(c):
        poly(c, [(-30, -10), (-16, -10), (2, -26), (2, 26), (-16, 10), (-30, 10)])
    return p


def g_help(c):
    c.new_sub_path()
    c.arc(0, -10, 16, math.pi, math.pi * 2.35)
    c.line_to(4, 10)
    c.move_to(0, 24)
    c.line_to(0, 24.5)


def g_replay(c):
    c.new_sub_path()
    c.arc(0, 2, 22, -math.pi * 0.35, math.pi * 1.45)


def g_share(c):
    for x, y in ((18, -20), (-18, 0), (18, 20)):
        circle(c, x, y, 9)


def g_rate(c):
    poly(c, star_pts(0, 2, 32, 14))


def g_video(c):
    crect(c, -6, 0, 44, 36, 6)
    poly(c, [(18, -6), (32, -16), (32, 16), (18, 6)])


def g_heart(c):
    c.move_to(0, 28)
    c.curve_to(-36, 2, -30, -30, 0, -14)
    c.curve_to(30, -30, 36, 2, 0, 28)
    c.close_path()


# Icons that are one glyph in the plain glyph colour.
PLAIN_GLYPHS = {"pause": g_pause, "play": g_play, "speed2": g_speed2, "menu": g_menu,
                "close": g_close, "next": g_next, "prev": g_prev, "home": g_home}


def icon(kind):
    def draw(c):
        if kind in PLAIN_GLYPHS:
            glyph(c, PLAIN_GLYPHS[kind])
        elif kind == "check":
            glyph(c, g_check, col=hexc("#9af08a"))
        elif kind == "lock":
            glyph(c, g_lock, col=hexc("#d8dde2"))
            circle(c, 0, 12, 5)
            fill(c, GLYPH_RIM)
        elif kind in ("sound_on", "sound_off"):
            glyph(c, g_sound(kind == "sound_on"))
            if kind == "sound_on":
                def waves(c):
                    for r in (12, 24):
                        c.new_sub_path()
                        c.arc(6, 0, r, -0.8, 0.8)
                glyph(c, waves, width=5, filled=False)
            else:
                def cross(c):
                    c.move_to(12, -12)
                    c.line_to(32, 12)
                    c.move_to(32, -12)
                    c.line_to(12, 12)
                glyph(c, cross, width=6, filled=False, col=hexc("#ff8070"))
        elif kind == "help":
            glyph(c, g_help, width=9, filled=False)
        elif kind == "replay":
            glyph(c, g_replay, width=9, filled=False)
            glyph(c, lambda c: poly(c, [(4, -34), (22, -22), (2, -10)]))
        elif kind == "share":
            def links(c):
                c.move_to(18, -20)
                c.line_to(-18, 0)
                c.line_to(18, 20)
            glyph(c, links, width=5, filled=False)
            glyph(c, g_share)
        elif kind == "rate":
            glyph(c, g_rate, col=PAL["gold"])
        elif kind == "video":
            glyph(c, g_video)
            poly(c, [(-12, -9), (4, 0), (-12, 9)])
            fill(c, GLYPH_RIM)
        elif kind == "coin":
            circle(c, 0, 0, 32)
            fill(c, hexc("#c8901e"), dark(hexc("#c8901e"), 0.6), 3)
            circle(c, -1, -1, 26)
            fill_linear(c, -20, -20, 20, 20, [(0, hexc("#ffe58a")), (1, hexc("#e8a82a"))])
            circle(c, 0, 0, 20)
            stroke(c, alpha(hexc("#a06c10"), 0.8), 2.5)
            poly(c, [(0, -13), (11, 0), (0, 13), (-11, 0)])
            fill(c, alpha(hexc("#fff4c8"), 0.95), hexc("#a06c10"), 1.5)
        elif kind == "exp":
            poly(c, [(0, -34), (26, -12), (16, 30), (-16, 30), (-26, -12)])
            fill(c, hexc("#3aa6e8"), hexc("#0c3050"), 3)
            poly(c, [(0, -34), (26, -12), (0, -4), (-26, -12)])
            fill(c, alpha(hexc("#b8e8ff"), 0.85))
            poly(c, [(0, -4), (16, 30), (-16, 30)])
            fill(c, alpha(hexc("#1c6ca8"), 0.8))
        elif kind == "life":
            g_heart(c)
            fill(c, hexc("#e23c3c"), hexc("#5a0c0c"), 3)
            circle(c, -12, -10, 6)
            fill(c, alpha(PAL["white"], 0.6))
    return draw


ICONS = ["pause", "play", "speed2", "menu", "help", "sound_on", "sound_off", "coin", "exp", "life",
         "close", "replay", "home", "next", "prev", "share", "rate", "video", "lock", "check"]


# --- canvas widgets ---------------------------------------------------------------------
def panel(w, h):
    def draw(c):
        crect(c, 0, 0, w - 4, h - 4, 26)
        fill(c, alpha(PAL["ui_navy"], 0.9))
        crect(c, 0, 0, w - 4, h - 4, 26)
        stroke(c, alpha(PAL["ui_rim"], 0.85), 3)
        crect(c, 0, 0, w - 20, h - 20, 18)
        stroke(c, alpha(PAL["ui_rim"], 0.18), 1.5)
        # corner brackets
        k = 34 if w > 300 else 24
        for sx in (-1, 1):
            for sy in (-1, 1):
                x, y = sx * (w / 2 - 18), sy * (h / 2 - 18)
                c.move_to(x, y - sy * k)
                c.line_to(x, y)
                c.line_to(x - sx * k, y)
        stroke(c, alpha(PAL["ui_rim"], 0.9), 4, cap=cairo.LINE_CAP_SQUARE)
    return draw


def button(col, rim=None):
    def draw(c):
        plate(c, 252, 84, 20, col, rim)
    return draw


def round_button(c):
    circle(c, 0, 0, 52)
    fill_linear(c, 0, -52, 0, 52, [(0, light(PAL["ui_navy_hi"], 0.25)),
                                   (1, dark(PAL["ui_navy_hi"], 0.2))], keep=True)
    c.set_source_rgba(*PAL["ui_rim"])
    c.set_line_width(4)
    c.stroke()
    circle(c, 0, 0, 44)
    stroke(c, (1, 1, 1, 0.12), 1.5)


def star(on):
    def draw(c):
        pts = star_pts(0, 4, 58, 25)
        if on:
            def s(c):
                poly(c, pts)
                fill_linear(c, 0, -54, 0, 60, [(0, hexc("#fff0a0")), (0.5, PAL["gold"]),
                                               (1, hexc("#c07a18"))], keep=True)
                c.set_source_rgba(*hexc("#6a3e08"))
                c.set_line_width(4)
                c.stroke()
                poly(c, star_pts(0, 4, 40, 17))
                stroke(c, alpha(hexc("#fff6c8"), 0.6), 2)
            lit_object(c, 128, 128, s, shadow_off=(3, 4), blur=2.5, lighting=0.5)
        else:
            poly(c, pts)
            fill(c, alpha(hexc("#2a3038"), 0.9), hexc("#59636e"), 4)
    return draw


def btn_level(locked):
    def draw(c):
        def b(c):
            ngon(c, 0, 0, 70, 8, math.pi / 8)
            col = PAL["ui_grey"] if locked else hexc("#2c6ea8")
            fill_linear(c, 0, -70, 0, 70, [(0, light(col, 0.2)), (1, dark(col, 0.3))], keep=True)
            c.set_source_rgba(*(dark(col, 0.6) if locked else PAL["ui_rim"]))
            c.set_line_width(4)
            c.stroke()
            ngon(c, 0, 0, 60, 8, math.pi / 8)
            stroke(c, (1, 1, 1, 0.14), 2)
            if locked:
                c.save()
                c.scale(0.9, 0.9)
                icon("lock")(c)
                c.restore()
        lit_object(c, 160, 160, b, shadow_off=(3, 5), blur=3, lighting=0.4)
    return draw


def chevrons(c, n, col, y0=0.0):
    for k in range(n):
        y = y0 + (k - (n - 1) / 2.0) * 20
        poly(c, [(-28, y + 4), (0, y - 14), (28, y + 4), (28, y + 14), (0, y - 4), (-28, y + 14)])
        fill(c, col, GLYPH_RIM, 2.5)


def emblem_button(col, content):
    def draw(c):
        def b(c):
            plate(c, 208, 208, 30, col, dark(col, 0.65))
            content(c)
        lit_object(c, 224, 224, b, shadow_off=(3, 5), blur=3, lighting=0.4)
    return draw


def infinity(c):
    def p(c):
        c.move_to(0, 0)
        c.curve_to(20, -36, 58, -16, 40, 10)
        c.curve_to(28, 28, 12, 16, 0, 0)
        c.curve_to(-12, -16, -28, -28, -40, -10)
        c.curve_to(-58, 16, -20, 36, 0, 0)
    glyph(c, p, width=10, filled=False)


def single_life(c):
    c.save()
    c.scale(1.6, 1.6)
    icon("life")(c)
    c.restore()
    crect(c, 0, -4, 8, 30, 2)
    fill(c, alpha(PAL["white"], 0.95), GLYPH_RIM, 1.5)


def shield(c):
    def p(c):
        c.move_to(0, -56)
        c.line_to(44, -42)
        c.curve_to(44, 4, 30, 36, 0, 58)
        c.curve_to(-30, 36, -44, 4, -44, -42)
        c.close_path()
    glyph(c, p)
    c.save()
    c.scale(0.8, 0.8)
    chevrons(c, 1, PAL["ui_rim"], 0)
    c.restore()


DIFFICULTY = {
    "Casual": (PAL["ui_green"], lambda c: chevrons(c, 1, GLYPH)),
    "Normal": (hexc("#d69a2a"), lambda c: chevrons(c, 2, GLYPH)),
    "Veteran": (PAL["ui_red"], lambda c: (chevrons(c, 3, GLYPH, 8),
                                          _star_top(c))),
}


def _star_top(c):
    poly(c, star_pts(0, -52, 18, 8))
    fill(c, PAL["gold"], GLYPH_RIM, 2.5)


GAMETYPE = {
    "Normal": (hexc("#2c6ea8"), shield),
    "SingleLife": (hexc("#8a3048"), single_life),
    "Endless": (hexc("#4a3a9a"), infinity),
}


def gas_canister(kind):
    col = turrets.ACCENT["Slow"] if kind == 0 else turrets.ACCENT["Acid"]

    def draw(c):
        rnd = random.Random(60 + kind)
        for k in range(7):  # the cloud behind
            x, y = rnd.uniform(-30, 30), rnd.uniform(-34, -4)
            circle(c, x, y, rnd.uniform(12, 20))
            fill(c, alpha(col, 0.35))
        crect(c, 0, 12, 34, 52, 10)
        fill_linear(c, -17, 0, 17, 0, [(0, dark(col, 0.25)), (0.35, light(col, 0.3)),
                                       (1, dark(col, 0.45))], keep=True)
        c.set_source_rgba(*dark(col, 0.7))
        c.set_line_width(2.5)
        c.stroke()
        crect(c, 0, -18, 14, 10, 2)
        fill(c, PAL["gunmetal"], True, 1.5)
        crect(c, 0, 14, 34, 10, 0)
        fill(c, alpha(PAL["black"], 0.6))
        if kind == 0:
            for k in range(3):
                a = k * math.pi / 3
                c.move_to(-6 * math.cos(a), 14 - 6 * math.sin(a) * 0.8)
                c.line_to(6 * math.cos(a), 14 + 6 * math.sin(a) * 0.8)
            stroke(c, PAL["ice"], 1.6)
        else:
            for x in (-8, 0, 8):
                circle(c, x, 14, 2.2)
                fill(c, PAL["acid"])
    return draw


def upg_turret(kind):
    acc = turrets.ACCENT[kind]

    def draw(c):
        circle(c, 0, 0, 76)
        fill_linear(c, 0, -76, 0, 76, [(0, light(PAL["ui_navy_hi"], 0.2)),
                                       (1, dark(PAL["ui_navy"], 0.2))])
        circle(c, 0, 0, 76)
        stroke(c, acc, 4)
        circle(c, 0, 0, 68)
        stroke(c, alpha(acc, 0.3), 2)
        turrets.draw_turret(c, kind, 2, 45.0, scale=1.0)
    return draw


def upg_gas(kind):
    acc = turrets.ACCENT["Slow"] if kind == 0 else turrets.ACCENT["Acid"]

    def draw(c):
        circle(c, 0, 0, 76)
        fill_linear(c, 0, -76, 0, 76, [(0, light(PAL["ui_navy_hi"], 0.2)),
                                       (1, dark(PAL["ui_navy"], 0.2))])
        circle(c, 0, 0, 76)
        stroke(c, acc, 4)
        c.save()
        c.scale(1.5, 1.5)
        lit_object(c, 100, 100, gas_canister(kind), lighting=0.5)
        c.restore()
    return draw


def logo(c):
    # Winged chevron emblem on the left, the name in stencil capitals to its right.
    def emblem(c):
        c.save()
        c.translate(-420, 0)
        c.scale(0.8, 0.8)
        for sx in (-1, 1):
            poly(c, [(sx * 16, -30), (sx * 100, -62), (sx * 84, -38), (sx * 110, -36),
                     (sx * 86, -14), (sx * 104, -10), (sx * 20, 22)])
            fill_linear(c, 0, -62, 0, 22, [(0, light(PAL["steel_hi"], 0.3)),
                                           (1, PAL["steel_lo"])], keep=True)
            c.set_source_rgba(*PAL["black"])
            c.set_line_width(3)
            c.stroke()
        poly(c, [(0, -78), (38, -50), (38, 26), (0, 78), (-38, 26), (-38, -50)])
        fill_linear(c, 0, -78, 0, 78, [(0, hexc("#3f8fd0")), (1, hexc("#173a66"))], keep=True)
        c.set_source_rgba(*PAL["black"])
        c.set_line_width(4)
        c.stroke()
        chevrons(c, 3, PAL["gold"], 4)
        c.restore()

        size = 110
        w = text_width("CORVANTA", size, 0.22)
        x0, y0 = -310, -size / 2
        for width, col in ((26, PAL["black"]), (16, hexc("#d8e4ee"))):
            lettering_path(c, "CORVANTA", x0, y0, size, 0.22)
            stroke(c, col, width, cap=cairo.LINE_CAP_SQUARE, join=cairo.LINE_JOIN_BEVEL)
        c.save()
        c.rectangle(-330, y0 - 20, 840, size * 0.5 + 20)
        c.clip()
        lettering_path(c, "CORVANTA", x0, y0, size, 0.22)
        stroke(c, PAL["white"], 16, cap=cairo.LINE_CAP_SQUARE, join=cairo.LINE_JOIN_BEVEL)
        c.restore()
        c.move_to(x0, 84)
        c.line_to(x0 + w, 84)
        stroke(c, PAL["ui_amber"], 6, cap=cairo.LINE_CAP_BUTT)
    lit_object(c, 1024, 256, emblem, shadow_off=(5, 7), blur=4, lighting=0.4)


def background(c):
    # A dim tactical map: navy gradient, a survey grid, contour lines and a vignette.
    w, h = 1280, 720
    c.rectangle(-w / 2, -h / 2, w, h)
    fill_linear(c, 0, -h / 2, 0, h / 2, [(0, hexc("#1a2a3a")), (1, hexc("#0c141e"))])
    rnd = random.Random(1234)
    for k in range(14):
        base_y = -h / 2 + 40 + k * 52
        amp, freq, ph = rnd.uniform(12, 40), rnd.uniform(0.004, 0.009), rnd.uniform(0, 6)
        c.move_to(-w / 2, base_y)
        for x in range(-w // 2, w // 2 + 1, 16):
            c.line_to(x, base_y + amp * math.sin(x * freq + ph) + 10 * math.sin(x * 0.021 + k))
        stroke(c, alpha(hexc("#3f6a7a"), 0.22), 2)
    for x in range(-w // 2, w // 2 + 1, 80):
        c.move_to(x, -h / 2)
        c.line_to(x, h / 2)
    for y in range(-h // 2, h // 2 + 1, 80):
        c.move_to(-w / 2, y)
        c.line_to(w / 2, y)
    stroke(c, alpha(PAL["ui_rim"], 0.08), 1.5, cap=cairo.LINE_CAP_BUTT)
    for k in range(9):  # a few map markers
        x, y = rnd.uniform(-560, 560), rnd.uniform(-300, 300)
        ngon(c, x, y, rnd.uniform(6, 12), 3 if k % 2 else 4, rnd.uniform(0, 3))
        stroke(c, alpha(PAL["ui_amber"] if k % 3 == 0 else PAL["ui_rim"], 0.3), 2)
    c.rectangle(-w / 2, -h / 2, w, h)
    g = cairo.RadialGradient(0, 0, h * 0.3, 0, 0, w * 0.62)
    g.add_color_stop_rgba(0, 0, 0, 0, 0)
    g.add_color_stop_rgba(1, 0, 0, 0, 0.55)
    c.set_source(g)
    c.fill()


# --- bottom bar (world space) -----------------------------------------------------------
def bar_plate(c, accent=None):
    crect(c, 0, 0, 116, 116, 16)
    fill_linear(c, 0, -58, 0, 58, [(0, hexc("#3a4654")), (1, hexc("#1c242e"))], keep=True)
    c.set_source_rgba(*hexc("#0a0e12"))
    c.set_line_width(3)
    c.stroke()
    crect(c, 0, 0, 106, 106, 11)
    stroke(c, alpha(accent or PAL["ui_rim"], 0.75), 2.5)


def bar_btn_turret(kind):
    def draw(c):
        bar_plate(c, turrets.ACCENT[kind])
        turrets.draw_turret(c, kind, 0, 45.0, scale=0.82)
    return draw


def target_glyph(c, r=24):
    def p(c):
        circle(c, 0, 0, r)
        for k in range(4):
            a = k * math.pi / 2
            c.move_to((r - 9) * math.cos(a), (r - 9) * math.sin(a))
            c.line_to((r + 9) * math.cos(a), (r + 9) * math.sin(a))
    glyph(c, p, width=5, filled=False, col=hexc("#ff6050"))
    circle(c, 0, 0, 4)
    fill(c, hexc("#ff6050"))


def bar_btn_target(which):
    def draw(c):
        bar_plate(c, hexc("#ff6050"))
        if which == "set":
            target_glyph(c, 26)
        else:
            c.save()
            c.translate(8 if which == "next" else -8, 0)
            target_glyph(c, 17)
            c.restore()
            c.save()
            if which == "prev":
                c.scale(-1, 1)
            c.translate(30, 0)
            glyph(c, lambda c: poly(c, [(-8, -16), (12, 0), (-8, 16)]))
            c.restore()
    return draw


def bar_btn_gas(kind):
    def draw(c):
        bar_plate(c, turrets.ACCENT["Slow"] if kind == 0 else turrets.ACCENT["Acid"])
        lit_object(c, 100, 100, gas_canister(kind), shadow_off=(2, 3), blur=2, lighting=0.5)
    return draw


def bar_btn_bomb(c):
    bar_plate(c, hexc("#ff8040"))

    def bomb(c):
        c.save()
        c.rotate(-math.pi / 4)
        for sy in (-1, 1):
            poly(c, [(-18, sy * 4), (-32, sy * 16), (-34, sy * 16), (-28, sy * 3)])
            fill(c, PAL["steel_lo"], True, 1.5)
        crect(c, 0, 0, 56, 28, 14)
        fill(c, hexc("#5a6470"), True, 2)
        poly(c, [(16, -12), (30, 0), (16, 12)])
        fill(c, PAL["rocket_red"], True, 1.5)
        crect(c, -6, 0, 6, 28, 0)
        fill(c, PAL["ui_amber"])
        crect(c, -2, -7, 26, 5, 2.5)
        fill(c, alpha(PAL["white"], 0.35))
        c.restore()
    lit_object(c, 100, 100, bomb, shadow_off=(2, 3), blur=2)


def bar_bg(c):
    # Uniform along x: the game stretches it across the screen.
    c.rectangle(-64, -64, 128, 128)
    fill_linear(c, 0, -64, 0, 64, [(0, hexc("#2a3440")), (0.1, hexc("#1e2630")),
                                   (1, hexc("#10161c"))])
    c.rectangle(-64, -64, 128, 5)
    fill(c, PAL["ui_rim"])
    c.rectangle(-64, -59, 128, 3)
    fill(c, alpha(PAL["black"], 0.6))
    for y in (-20, 24):
        c.rectangle(-64, y, 128, 2)
        fill(c, alpha(PAL["white"], 0.04))


def bar_cooldown(c):
    c.rectangle(-64, -6, 128, 12)
    fill(c, hexc("#0a0e12"))
    c.rectangle(-64, -4, 128, 8)
    fill_linear(c, 0, -4, 0, 4, [(0, hexc("#c8f4ff")), (1, hexc("#2aa8d8"))])


def hud_sprite_defs():
    out = [SpriteDef(f"bar_btn_{k}", 128, 128, bar_btn_turret(k)) for k in turrets.TYPES]
    for which in ("prev", "set", "next"):
        out.append(SpriteDef(f"bar_btn_target_{which}", 128, 128, bar_btn_target(which)))
    out.append(SpriteDef("bar_btn_gas_slow", 128, 128, bar_btn_gas(0)))
    out.append(SpriteDef("bar_btn_gas_acid", 128, 128, bar_btn_gas(1)))
    out.append(SpriteDef("bar_btn_bomb", 128, 128, bar_btn_bomb))
    out.append(SpriteDef("bar_cooldown", 128, 12, bar_cooldown, pivot=(0.0, 0.5), extrude=True))
    out.append(SpriteDef("bar_bg", 128, 128, bar_bg, extrude=True))
    return out


def ui_sprite_defs():
    P = PPU_UI
    out = [
        SpriteDef("ui_panel", 512, 512, panel(512, 512), ppu=P),
        SpriteDef("ui_panel_small", 256, 256, panel(256, 256), ppu=P),
        SpriteDef("ui_button", 256, 88, button(hexc("#2c6ea8"), PAL["ui_rim"]), ppu=P),
        SpriteDef("ui_button_green", 256, 88, button(PAL["ui_green"], hexc("#a8f0a0")), ppu=P),
        SpriteDef("ui_button_red", 256, 88, button(PAL["ui_red"], hexc("#ffb0a0")), ppu=P),
        SpriteDef("ui_button_disabled", 256, 88, button(PAL["ui_grey"], hexc("#3a4048")), ppu=P),
        SpriteDef("ui_round_button", 112, 112, round_button, ppu=P),
    ]
    out += [SpriteDef(f"icon_{k}", 96, 96, icon(k), ppu=P) for k in ICONS]
    out += [SpriteDef("star_on", 128, 128, star(True), ppu=P),
            SpriteDef("star_off", 128, 128, star(False), ppu=P),
            SpriteDef("btn_level", 160, 160, btn_level(False), ppu=P),
            SpriteDef("btn_level_locked", 160, 160, btn_level(True), ppu=P)]
    for name, (col, content) in DIFFICULTY.items():
        out.append(SpriteDef(f"btn_difficulty_{name}", 224, 224, emblem_button(col, content), ppu=P))
    for name, (col, content) in GAMETYPE.items():
        out.append(SpriteDef(f"btn_gametype_{name}", 224, 224, emblem_button(col, content), ppu=P))
    out += [SpriteDef(f"upg_turret_{k}", 160, 160, upg_turret(k), ppu=P) for k in turrets.TYPES]
    out += [SpriteDef(f"upg_gas_{k}", 160, 160, upg_gas(k), ppu=P) for k in (0, 1)]
    out.append(SpriteDef("ui_logo", 1024, 256, logo, ppu=P))
    out.append(SpriteDef("ui_background", 1280, 720, background, ppu=P))
    return out

