#!/usr/bin/python3
"""Draws the application icon at the sizes desktops ask for.

    python3 tools/art/make_icons.py --out dist/linux/icons [--android android/app/src/main/res]

Writes SIZExSIZE/com.corvanta.game.png for each size (the hicolor theme's layout), and with
--android the launcher icon mipmap-DENSITY/ic_launcher.png for each screen density. The icon
is drawn as vectors at every size, not scaled from one picture, so small sizes stay sharp:
a gun turret, seen from above, on a rounded steel badge with the field's ground colour.
"""

import argparse
import os
import sys

import cairo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import turrets  # noqa: E402
from common import PAL, dark, fill, fill_linear, light, rrect, stroke  # noqa: E402

SIZES = (32, 48, 64, 128, 256)
# Android's launcher icon is 48 dp: its pixels at each density.
ANDROID_DENSITIES = {"mdpi": 48, "hdpi": 72, "xhdpi": 96, "xxhdpi": 144, "xxxhdpi": 192}
APP_ID = "com.corvanta.game"


def draw_icon(size):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    c = cairo.Context(surf)
    s = size / 128.0  # drawn on a 128 grid
    c.scale(s, s)
    rrect(c, 4, 4, 120, 120, 24)
    fill_linear(c, 0, 4, 0, 124, [(0, light(PAL["ground"], 0.15)), (1, dark(PAL["ground"], 0.25))],
                keep=True)
    stroke(c, PAL["steel_lo"], 5)
    rrect(c, 9, 9, 110, 110, 20)
    stroke(c, light(PAL["steel_hi"], 0.2), 1.5)
    # The turret sprite is drawn for a 128 px cell; the head looks up and to the right.
    c.translate(64, 66)
    turrets.draw_turret(c, "Gun", 2, 45.0, scale=0.95)
    surf.flush()
    return surf


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", required=True, help="folder that gets SIZExSIZE/ subfolders")
    ap.add_argument("--android", help="an Android res/ folder that gets mipmap-*/ic_launcher.png")
    args = ap.parse_args()
    for size in SIZES:
        folder = os.path.join(args.out, "%dx%d" % (size, size))
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, APP_ID + ".png")
        draw_icon(size).write_to_png(path)
        print(path)
    if args.android:
        for density, size in ANDROID_DENSITIES.items():
            folder = os.path.join(args.android, "mipmap-" + density)
            os.makedirs(folder, exist_ok=True)
            path = os.path.join(folder, "ic_launcher.png")
            draw_icon(size).write_to_png(path)
            print(path)


if __name__ == "__main__":
    main()
