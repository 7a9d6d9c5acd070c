"""A small Standard MIDI File writer: format 1, one tempo, note and program events.

    song = Song(bpm=100)
    t = song.track("flute", channel=0, program=73)
    t.note(beat=0, length=1, pitch=72, velocity=90)
    song.write("out.mid")

Times are in beats (quarter notes) and turned into ticks once, when written, so a song is the
same file every time it is made.
"""

import struct

TICKS = 480  # per beat


def _varlen(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


class Track:
    def __init__(self, name, channel, program, volume=100, pan=64, reverb=40, chorus=0):
        self.name = name
        self.channel = channel
        self.events = []  # (tick, order, bytes): order puts note-offs before note-ons
        setup = [0xB0 | channel, 7, volume, 0xB0 | channel, 10, pan,
                 0xB0 | channel, 91, reverb, 0xB0 | channel, 93, chorus]
        self.events.append((0, 0, bytes(setup[0:3])))
        self.events.append((0, 0, bytes(setup[3:6])))
        self.events.append((0, 0, bytes(setup[6:9])))
        self.events.append((0, 0, bytes(setup[9:12])))
        if program is not None:
            self.events.append((0, 1, bytes([0xC0 | channel, program])))

    def note(self, beat, length, pitch, velocity):
        if not 0 <= pitch <= 127:
            return
        velocity = max(1, min(127, int(velocity)))
        on = int(round(beat * TICKS))
        off = max(on + 1, int(round((beat + length) * TICKS)))
        self.events.append((on, 3, bytes([0x90 | self.channel, pitch, velocity])))
        self.events.append((off, 2, bytes([0x80 | self.channel, pitch, 0])))

    def control(self, beat, number, value):
        self.events.append((int(round(beat * TICKS)), 1,
                            bytes([0xB0 | self.channel, number, max(0, min(127, int(value)))])))

    def chunk(self):
        name = self.name.encode("ascii")
        data = b"\x00\xff\x03" + _varlen(len(name)) + name
        last = 0
        for tick, _, ev in sorted(self.events, key=lambda e: (e[0], e[1], e[2])):
            data += _varlen(tick - last) + ev
            last = tick
        data += b"\x00\xff\x2f\x00"
        return b"MTrk" + struct.pack(">I", len(data)) + data


class Song:
    def __init__(self, bpm, beats_per_bar=4):
        self.bpm = bpm
        self.beats_per_bar = beats_per_bar
        self.tracks = []

    def track(self, name, channel, program, **kw):
        t = Track(name, channel, program, **kw)
        self.tracks.append(t)
        return t

    def seconds(self, beats):
        return beats * 60.0 / self.bpm

    def write(self, path):
        tempo = int(round(60_000_000 / self.bpm))
        meta = (b"\x00\xff\x51\x03" + tempo.to_bytes(3, "big") +
                b"\x00\xff\x58\x04" + bytes([self.beats_per_bar, 2, 24, 8]) + b"\x00\xff\x2f\x00")
        head = b"MThd" + struct.pack(">IHHH", 6, 1, len(self.tracks) + 1, TICKS)
        with open(path, "wb") as f:
            f.write(head)
            f.write(b"MTrk" + struct.pack(">I", len(meta)) + meta)
            for t in self.tracks:
                f.write(t.chunk())
