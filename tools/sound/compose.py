#!/usr/bin/python3
"""Composes the game's music as MIDI files, one per track of the playlist.

    python3 tools/sound/compose.py OUT_DIR      writes music_1.mid .. music_6.mid
    python3 tools/sound/compose.py --list       prints each track's instruments and length

Every track is built from sections of eight bars over a chord progression, with a pad, a bass
line, an accompaniment figure, a melody grown from a two-bar motif and a drum part, in the
spirit of one land (the last track is the menu's march). The last bar leads back into the
first, so the rendered track loops. Choices that look random come from a seeded generator:
the same files every run.
"""

import argparse
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from midi import Song  # noqa: E402

QUALITIES = {
    "M": (0, 4, 7), "m": (0, 3, 7), "M7": (0, 4, 7, 11), "m7": (0, 3, 7, 10), "7": (0, 4, 7, 10),
    "sus": (0, 5, 7), "dim": (0, 3, 6), "5": (0, 7),
}
NOTE = {"C": 0, "C#": 1, "Db": 1, "D": 2, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6, "G": 7,
        "Ab": 8, "A": 9, "Bb": 10, "B": 11}


def chord(name):
    """'Am7' -> (root pitch class, intervals)."""
    root = name[:2] if len(name) > 1 and name[1] in "#b" else name[:1]
    return NOTE[root], QUALITIES[name[len(root):] or "M"]


def near(pc, target):
    """The pitch of pitch class pc nearest to target."""
    p = target - ((target - pc) % 12)
    return p + 12 if target - p > 6 else p


def steps(pattern):
    """'x..x' -> [(step, accent)] for 'x' (full) and 'o' (soft)."""
    return [(i, 1.0 if c == "x" else 0.6) for i, c in enumerate(pattern) if c in "xo"]


class Style:
    def __init__(self, **kw):
        self.__dict__.update(kw)


def compose(style):
    """The song of a style: a Song and the list of (instrument, program) it uses."""
    rnd = random.Random(style.seed)
    song = Song(style.bpm)
    bar = 4
    prog = [c for section in style.form for c in style.sections[section]]
    nbars = len(prog)
    parts = {}
    for key, (name, program, ch, vol, pan, rev) in style.instruments.items():
        parts[key] = song.track(name, ch, program, volume=vol, pan=pan, reverb=rev)

    # pad: the chord held (or re-struck) each bar, led smoothly from one voicing to the next
    if "pad" in parts:
        centre = style.pad_centre
        for b, c in enumerate(prog):
            root, iv = chord(c)
            tones = sorted(near((root + i) % 12, centre + k * 4) for k, i in enumerate(iv))
            for hit, length in style.pad_rhythm:
                for p in tones:
                    parts["pad"].note(b * bar + hit, length, p, style.pad_vel)

    # bass: a figure of chord degrees on sixteenth steps
    if "bass" in parts:
        for b, c in enumerate(prog):
            root, iv = chord(c)
            low = near(root, style.bass_centre)
            for step, length, deg, vel in style.bass:
                pitch = low + {"R": 0, "5": iv[-1] if iv[-1] == 7 else 7, "8": 12,
                               "3": iv[1] if len(iv) > 2 else 0, "b7": 10, "-": -12}[deg]
                parts["bass"].note(b * bar + step / 4.0, length / 4.0 * 0.95, pitch, vel)

    # accompaniment: an arpeggio or strum through the chord tones
    if "comp" in parts:
        for b, c in enumerate(prog):
            root, iv = chord(c)
            tones = sorted(near((root + i) % 12, style.comp_centre + k * 3)
                           for k, i in enumerate(iv))
            tones += [t + 12 for t in tones]
            for step, length, idx, vel in style.comp:
                idxs = idx if isinstance(idx, tuple) else (idx,)
                for i in idxs:
                    parts["comp"].note(b * bar + step / 4.0, length / 4.0, tones[i % len(tones)],
                                       vel)

    # melody: a two-bar motif per section, fitted to each pair of bars' chords
    if "lead" in parts:
        b0 = 0
        for si, section in enumerate(style.form):
            bars = style.sections[section]
            mrnd = random.Random(style.seed * 31 + "ABCDEFG".index(section))
            rhythm = style.lead_rhythms[mrnd.randrange(len(style.lead_rhythms))]
            contour = [mrnd.choice((-2, -1, -1, 0, 1, 1, 2, 3)) for _ in rhythm]
            rests = section in style.lead_rests
            for pair in range(0, len(bars), 2):
                if rests and pair % 4 == 0:
                    continue
                # answer phrase: the contour turned over every second pair
                sign = -1 if (pair // 2) % 2 else 1
                tonic = near(style.key, style.lead_centre - 6)
                lo, hi = style.lead_centre - 9, style.lead_centre + 12

                def pitch_of(d):
                    return tonic + 12 * (d // 7) + style.scale[d % 7]

                root0 = chord(bars[pair])[0]
                deg = min(range(-7, 14),
                          key=lambda d: (pitch_of(d) % 12 != root0,
                                         abs(pitch_of(d) - style.lead_centre)))
                for (beat, length), step in zip(rhythm, contour):
                    bb = pair + int(beat // bar)
                    if bb >= len(bars):
                        break
                    root, iv = chord(bars[bb])
                    deg += sign * step
                    while pitch_of(deg) > hi:
                        deg -= 7
                    while pitch_of(deg) < lo:
                        deg += 7
                    pitch = pitch_of(deg)
                    # strong beats settle on a chord tone
                    if beat % 2 == 0:
                        pcs = [(root + i) % 12 for i in iv]
                        pitch = min((near(pc, pitch) for pc in pcs), key=lambda q: abs(q - pitch))
                    vel = style.lead_vel + (8 if beat % bar == 0 else 0) + rnd.randint(-4, 4)
                    parts["lead"].note((b0 + pair) * bar + beat, length * 0.92, pitch, vel)
            b0 += len(bars)

    # drums: sixteenth patterns, a fill in the last bar of every section
    if "drums" in parts:
        b = 0
        for si, section in enumerate(style.form):
            n = len(style.sections[section])
            groove = style.drums.get(section, style.drums["*"])
            for k in range(n):
                pat = style.fill if (k == n - 1 and style.fill) else groove
                for pitch, pattern in pat.items():
                    for step, acc in steps(pattern):
                        vel = style.drum_vel * acc + rnd.randint(-5, 5)
                        parts["drums"].note((b + k) * bar + step / 4.0, 0.25, pitch, vel)
            b += n
    seconds = song.seconds(nbars * bar)
    # A harmless event four seconds past the end keeps the synthesiser running through the
    # release and the reverb of the last notes; the render script folds that tail back onto
    # the start, so the loop joins without a click.
    first = next(iter(parts.values()))
    first.control(nbars * bar + style.bpm / 15.0, 7, style.instruments[next(iter(parts))][3])
    return song, seconds


# ---------------------------------------------------------------------------------------------
# The six tracks. Instruments: key -> (name, GM program, channel, volume, pan, reverb send).
# ---------------------------------------------------------------------------------------------
STYLES = [
    # grassland: an open pastoral tune, G major
    Style(name="music_1", theme="grassland", seed=11, bpm=100, key=7,
          scale=(0, 2, 4, 5, 7, 9, 11),
          sections={"A": "G D Em C G D C D".split(), "B": "Em C G D Em C Am D".split(),
                    "C": "C D G Em C D G G".split()},
          form="A B A C".split(),
          instruments={"pad": ("strings", 48, 0, 70, 48, 70),
                       "comp": ("nylon guitar", 24, 1, 92, 80, 50),
                       "lead": ("flute", 73, 2, 100, 64, 60),
                       "bass": ("acoustic bass", 32, 3, 96, 64, 30),
                       "drums": ("brush kit", 40, 9, 70, 64, 40)},
          pad_centre=60, pad_vel=52, pad_rhythm=[(0, 4)],
          comp_centre=57, comp=[(0, 2, 0, 78), (2, 2, 1, 62), (4, 2, 2, 70), (6, 2, 3, 62),
                                (8, 2, 1, 74), (10, 2, 2, 62), (12, 2, 3, 70), (14, 2, 4, 62)],
          bass_centre=43, bass=[(0, 6, "R", 92), (6, 2, "5", 70), (8, 6, "8", 84),
                                (14, 2, "5", 66)],
          lead_centre=74, lead_vel=86, lead_rests="B",
          lead_rhythms=[[(0, 1.5), (1.5, 0.5), (2, 1), (3, 1), (4, 2), (6, 1), (7, 1)],
                        [(0, 1), (1, 1), (2, 1.5), (3.5, 0.5), (4, 3), (7, 1)]],
          drums={"*": {36: "x.......x.......", 38: "....o.......o...", 42: "o.o.o.o.o.o.o.o."},
                 "A": {36: "x.......x.......", 37: "....o.......o...", 42: "o...o...o...o..."}},
          fill={36: "x.......x.......", 38: "....o...o.o.xoxo", 42: "o.o.o.o........."},
          drum_vel=70),
    # desert: a hypnotic dance in D with the flat second, hand drums and a double reed
    Style(name="music_2", theme="desert", seed=23, bpm=96, key=2,
          scale=(0, 1, 4, 5, 7, 8, 10),
          sections={"A": "D D Eb D D D C D".split(), "B": "Gm Gm Eb D Gm Cm Eb D".split(),
                    "C": "D5 Eb D5 C D5 Eb C D".split()},
          form="A B A C".split(),
          instruments={"pad": ("choir", 52, 0, 58, 44, 80),
                       "comp": ("sitar", 104, 1, 88, 84, 50),
                       "lead": ("shanai", 111, 2, 88, 60, 60),
                       "bass": ("fretless bass", 35, 3, 100, 64, 30),
                       "drums": ("hand drums: congas, bongos, cabasa", 0, 9, 92, 64, 40)},
          pad_centre=57, pad_vel=46, pad_rhythm=[(0, 4)],
          comp_centre=62, comp=[(0, 1, 0, 80), (3, 1, 1, 60), (6, 1, 0, 72), (8, 1, 2, 70),
                                (10, 1, 1, 60), (12, 2, (0, 2), 76), (14, 1, 1, 58)],
          bass_centre=38, bass=[(0, 3, "R", 96), (3, 3, "R", 74), (6, 2, "5", 80),
                                (8, 4, "R", 90), (12, 2, "b7", 72), (14, 2, "5", 76)],
          lead_centre=69, lead_vel=80, lead_rests="A",
          lead_rhythms=[[(0, 0.5), (0.5, 0.5), (1, 1), (2, 0.5), (2.5, 0.5), (3, 1), (4, 2.5),
                         (6.5, 0.5), (7, 1)],
                        [(0, 2), (2, 0.5), (2.5, 0.5), (3, 0.5), (3.5, 0.5), (4, 3), (7, 1)]],
          drums={"*": {35: "x.....x...x.....", 62: "..o...o.o...o.o.", 63: "....x.......x...",
                       61: "o.o.o.o.o.o.o.o.", 69: "..o...o...o...o."},
                 "A": {35: "x.....x...x.....", 60: "..o...o.o...o.o.", 61: "o.o.o.o.o.o.o.o."}},
          fill={35: "x.....x...x.....", 62: "..o.o.o.o.o.o.o.", 63: "....x...x.x.x.xx",
                61: "o.o.o.o........."},
          drum_vel=78),
    # snowfield: a slow glassy waltz-like drift in E minor, music box and horns
    Style(name="music_3", theme="snowfield", seed=37, bpm=84, key=4,
          scale=(0, 2, 3, 5, 7, 9, 10),
          sections={"A": "Em C G D Em C Am B".split(), "B": "C G Am Em C G B B".split(),
                    "C": "Am Em C G Am C B Em".split()},
          form="A B C".split(),
          instruments={"pad": ("warm pad", 89, 0, 80, 50, 90),
                       "comp": ("music box", 10, 1, 86, 84, 80),
                       "lead": ("french horn", 60, 2, 92, 56, 70),
                       "bass": ("contrabass", 43, 3, 88, 64, 50),
                       "drums": ("orchestra kit: timpani, triangle", 48, 9, 60, 64, 70)},
          pad_centre=60, pad_vel=58, pad_rhythm=[(0, 4)],
          comp_centre=72, comp=[(0, 2, 0, 70), (2, 2, 2, 56), (4, 2, 4, 64), (6, 2, 2, 56),
                                (8, 2, 1, 68), (10, 2, 3, 56), (12, 2, 5, 62), (14, 2, 3, 54)],
          bass_centre=40, bass=[(0, 8, "R", 84), (8, 8, "5", 72)],
          lead_centre=67, lead_vel=78, lead_rests="A",
          lead_rhythms=[[(0, 2), (2, 1), (3, 1), (4, 3), (7, 1)],
                        [(0, 1), (1, 1), (2, 2), (4, 1.5), (5.5, 0.5), (6, 2)]],
          drums={"*": {41: "x...............", 81: "........o......."},
                 "B": {41: "x.......o.......", 81: "....o.......o..."}},
          fill={41: "x.......o.o.x...", 81: "o..............."},
          drum_vel=66),
    # industrial: a driving machine groove in A minor, synth bass and guitar
    Style(name="music_4", theme="industrial", seed=41, bpm=120, key=9,
          scale=(0, 2, 3, 5, 7, 8, 10),
          sections={"A": "Am Am F G Am Am F E".split(), "B": "Dm Am F G Dm Am E E".split(),
                    "C": "F G Am Am F G E E".split()},
          form="A B A C A".split(),
          instruments={"pad": ("synth strings", 50, 0, 64, 40, 50),
                       "comp": ("overdriven guitar", 29, 1, 80, 90, 30),
                       "lead": ("square lead", 80, 2, 78, 64, 40),
                       "bass": ("synth bass", 38, 3, 104, 64, 10),
                       "drums": ("power kit", 16, 9, 100, 64, 30)},
          pad_centre=62, pad_vel=50, pad_rhythm=[(0, 4)],
          comp_centre=52, comp=[(0, 1, (0, 1), 86), (3, 1, (0, 1), 74), (6, 1, (0, 1), 80),
                                (8, 2, (0, 1, 3), 88), (12, 1, (0, 1), 76), (14, 1, (0, 1), 70)],
          bass_centre=33, bass=[(0, 1, "R", 104), (2, 1, "R", 80), (3, 1, "8", 88),
                                (4, 1, "R", 96), (6, 1, "R", 80), (7, 1, "5", 88),
                                (8, 1, "R", 100), (10, 1, "R", 80), (11, 1, "8", 88),
                                (12, 1, "R", 96), (14, 1, "b7", 84), (15, 1, "5", 84)],
          lead_centre=69, lead_vel=74, lead_rests="AC",
          lead_rhythms=[[(0, 0.5), (0.5, 0.5), (1, 0.5), (1.5, 1.5), (3, 1), (4, 1), (5, 1),
                         (6, 2)],
                        [(0, 1.5), (1.5, 0.5), (2, 0.5), (2.5, 0.5), (3, 1), (4, 0.5), (4.5, 3.5)]],
          drums={"*": {36: "x.....x.x.......", 38: "....x.......x...", 42: "o.ooo.ooo.ooo.oo",
                       56: "..o...o...o...o."},
                 "B": {36: "x.....x.x..x....", 40: "....x.......x..o", 46: "..x...x...x...x.",
                       39: "....o.......o..."}},
          fill={36: "x.....x.x.......", 38: "....x...x.xxxxxx", 45: "..........x.x...",
                49: "x..............."},
          drum_vel=92),
    # volcanic: a slow, heavy ritual in C minor, organ, choir and taiko
    Style(name="music_5", theme="volcanic", seed=53, bpm=78, key=0,
          scale=(0, 2, 3, 5, 7, 8, 11),
          sections={"A": "Cm Cm Ab G Cm Cm Ab G".split(), "B": "Fm Cm Ab G Fm Ab G G".split(),
                    "C": "Ab Fm Cm G Ab Fm G Cm".split()},
          form="A B C".split(),
          instruments={"pad": ("church organ", 19, 0, 72, 50, 80),
                       "comp": ("tremolo strings", 44, 1, 84, 80, 70),
                       "lead": ("choir", 52, 2, 96, 60, 90),
                       "bass": ("contrabass", 43, 3, 104, 64, 40),
                       "drums": ("orchestra kit: timpani, bass drum, cymbal", 48, 9, 100, 64, 60)},
          pad_centre=55, pad_vel=56, pad_rhythm=[(0, 4)],
          comp_centre=48, comp=[(0, 4, (0, 1, 2), 70), (8, 4, (0, 1, 2), 62)],
          bass_centre=36, bass=[(0, 6, "R", 104), (6, 2, "R", 80), (8, 6, "-", 96),
                                (14, 2, "5", 80)],
          lead_centre=67, lead_vel=84, lead_rests="A",
          lead_rhythms=[[(0, 3), (3, 1), (4, 2), (6, 2)], [(0, 2), (2, 2), (4, 3), (7, 1)]],
          drums={"*": {35: "x.....x.x.......", 41: "........x.....o.", 47: "....o.......o..."},
                 "B": {35: "x.....x.x.....x.", 41: "........x.....o.", 43: "..o.......o.....",
                       52: "x..............."}},
          fill={35: "x.......x.......", 41: "x...x...x.x.x.xx", 49: "x..............."},
          drum_vel=96),
    # the menu: a bright march in C with brass and timpani
    Style(name="music_6", theme="menu", seed=67, bpm=108, key=0,
          scale=(0, 2, 4, 5, 7, 9, 11),
          sections={"A": "C G Am F C G F G".split(), "B": "Am Em F C Dm G C G".split(),
                    "C": "F G Em Am Dm G C C".split()},
          form="A B A C".split(),
          instruments={"pad": ("strings", 48, 0, 74, 44, 70),
                       "comp": ("brass section", 61, 1, 82, 84, 50),
                       "lead": ("trumpet", 56, 2, 92, 60, 60),
                       "bass": ("tuba", 58, 3, 92, 64, 40),
                       "drums": ("snare and bass drum", 0, 9, 84, 64, 50)},
          pad_centre=64, pad_vel=52, pad_rhythm=[(0, 4)],
          comp_centre=60, comp=[(0, 1, (0, 1, 2), 84), (4, 1, (0, 1, 2), 70),
                                (8, 1, (0, 1, 2), 80), (10, 1, (0, 1, 2), 66),
                                (12, 1, (0, 1, 2), 74)],
          bass_centre=36, bass=[(0, 3, "R", 92), (4, 3, "5", 80), (8, 3, "R", 88),
                                (12, 3, "5", 80)],
          lead_centre=72, lead_vel=88, lead_rests="",
          lead_rhythms=[[(0, 1), (1, 0.5), (1.5, 0.5), (2, 1), (3, 1), (4, 2), (6, 2)],
                        [(0, 1.5), (1.5, 0.5), (2, 1), (3, 1), (4, 1), (5, 1), (6, 2)]],
          drums={"*": {36: "x.......x.......", 38: "....x..o....x.oo", 42: "o.o.o.o.o.o.o.o."},
                 "C": {36: "x.......x.......", 38: "o.o.x.o.o.o.x.oo", 49: "x..............."}},
          fill={36: "x.......x.......", 38: "x.o.x.o.xoxoxxxx", 49: "x..............."},
          drum_vel=82),
]


def describe(style):
    _, seconds = compose(style)
    kit = [v[0] for k, v in style.instruments.items()]
    return "%s (%s): %d bpm, %.1f s, %s" % (style.name, style.theme, style.bpm, seconds,
                                             ", ".join(kit))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("out", nargs="?", default=".")
    ap.add_argument("--list", action="store_true")
    args = ap.parse_args()
    for style in STYLES:
        if args.list:
            print(describe(style))
            continue
        song, seconds = compose(style)
        song.write(os.path.join(args.out, style.name + ".mid"))
        # the loop length in seconds, read by the render script
        print("%s %.6f" % (style.name, seconds))


if __name__ == "__main__":
    main()
