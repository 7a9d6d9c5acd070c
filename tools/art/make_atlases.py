#!/usr/bin/python3
"""Draws every sprite of the game from vector descriptions and packs them into atlases.

    python3 tools/art/make_atlases.py --out assets/sprites [--jobs N]

Writes NAME.png and NAME.json per atlas. The output depends only on this code and the
Cairo version: no timestamps, sorted keys, a fixed packing order, seeded randomness.
"""

import argparse
import hashlib
import multiprocessing
import os
import sys

import cairo

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import aids  # noqa: E402
import enemies  # noqa: E402
import fx  # noqa: E402
import packer  # noqa: E402
import turrets  # noqa: E402
import ui  # noqa: E402
import world  # noqa: E402
from common import render  # noqa: E402
from themes import THEMES, menu_sprite_defs  # noqa: E402

# Atlas name -> function returning its sprite_defs. Turrets are split by kind so each sheet
# stays within 2048 x 2048. The battlefield tiles are one atlas per theme under themes/: they
# share their sprite names, and the game loads only the theme of the level being played.
THEME_DIR = "themes"
ATLASES = {
    "enemies": enemies.sprite_defs,
    "turrets_0": lambda: turrets.sprite_defs(["Gun", "Slow", "Plasma", "Flame"]),
    "turrets_1": lambda: turrets.sprite_defs(["Acid", "Rocket", "Tesla"]),
    "fx": fx.sprite_defs,
    "hud": ui.hud_sprite_defs,
    "ui": ui.ui_sprite_defs,
    "stages": menu_sprite_defs,
    "aids": aids.sprite_defs,
}
for _theme in THEMES:
    ATLASES[THEME_DIR + "/" + _theme] = (lambda t: lambda: world.sprite_defs(t))(_theme)

_cache = {}


def _sprite_defs(atlas):
    if atlas not in _cache:
        _cache[atlas] = ATLASES[atlas]()
    return _cache[atlas]


def _render_one(job):
    atlas, i = job
    sdef = _sprite_defs(atlas)[i]
    surf = render(sdef)
    return bytes(surf.get_data()), surf.get_stride()


def _surface(data, w, h, stride):
    return cairo.ImageSurface.create_for_data(bytearray(data), cairo.FORMAT_ARGB32, w, h, stride)


def _remove_stale(out, keep):
    """Drops atlases this tool wrote before under names it no longer makes."""
    for sub in ("", THEME_DIR):
        folder = os.path.join(out, sub)
        if not os.path.isdir(folder):
            continue
        for f in sorted(os.listdir(folder)):
            stem, ext = os.path.splitext(f)
            name = sub + "/" + stem if sub else stem
            if ext in (".png", ".json") and name not in keep:
                sibling = os.path.join(folder, stem + (".json" if ext == ".png" else ".png"))
                if ext == ".json" or os.path.exists(sibling):
                    os.remove(os.path.join(folder, f))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default="assets/sprites")
    ap.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    ap.add_argument("--only", nargs="*", help="atlas names to rebuild (default: all)")
    args = ap.parse_args()
    os.makedirs(os.path.join(args.out, THEME_DIR), exist_ok=True)

    names = args.only or list(ATLASES)
    seen = {}
    jobs = [(a, i) for a in names for i in range(len(_sprite_defs(a)))]
    with multiprocessing.Pool(args.jobs) as pool:
        results = pool.map(_render_one, jobs, chunksize=8)
    rendered = dict(zip(jobs, results))

    total_bytes = 0
    theme_bytes = {}
    for atlas in names:
        items = []
        themed = atlas.startswith(THEME_DIR + "/")
        for i, sdef in enumerate(_sprite_defs(atlas)):
            # Themes repeat each other's names; none may repeat a name of the shared atlases.
            other = seen.get(sdef.name)
            if other and (not themed or not other.startswith(THEME_DIR + "/") or other == atlas):
                raise SystemExit("sprite %s in both %s and %s" % (sdef.name, other, atlas))
            seen[sdef.name] = atlas
            data, stride = rendered[(atlas, i)]
            items.append((sdef, _surface(data, sdef.w, sdef.h, stride)))
        placed = packer.dedupe(items)
        size = packer.pack(placed)
        png = os.path.join(args.out, atlas + ".png")
        packer.compose(placed, size).write_to_png(png)
        packer.write_json(os.path.join(args.out, atlas + ".json"),
                          packer.index(placed, os.path.basename(atlas) + ".png"))
        if themed:
            theme_bytes[atlas] = size[0] * size[1] * 4
        else:
            total_bytes += size[0] * size[1] * 4
        with open(png, "rb") as f:
            digest = hashlib.sha256(f.read()).hexdigest()[:12]
        print("%-18s %4d x %4d  %3d sprites  %3d rects  %7d bytes  %s" %
              (atlas, size[0], size[1], len(items), len(placed), os.path.getsize(png), digest))
    if not args.only:
        _remove_stale(args.out, set(names))
    if theme_bytes:
        largest = max(theme_bytes.values())
        print("texture memory: shared %.1f MiB, in a level with its largest theme %.1f MiB, "
              "every atlas at once %.1f MiB" % (total_bytes / 1048576.0,
                                                (total_bytes + largest) / 1048576.0,
                                                (total_bytes + sum(theme_bytes.values())) /
                                                1048576.0))
    else:
        print("texture memory %.1f MiB" % (total_bytes / 1048576.0))


if __name__ == "__main__":
    main()
