#!/usr/bin/python3
"""Tunes the health of the generated levels by simulation. For every level from Level_006 to
Level_100 it searches, by halving an interval over several rounds, the largest health factor
at which the reference player on a fresh profile still wins on Normal with at least 8 lives
left: the edge. All levels are searched at once; each round makes the levels with the level
tool and plays them. The shipped factor is a share of the edge, following the median of the
neighbouring levels' edges so that difficulty changes gently, and never above the share of a
level's own edge:

    factor(n) = min(SHARE * median(edge(n-2) .. edge(n+2)), SHARE * edge(n), RAMP(n))

where RAMP holds the first generated levels to the enemy health per coin of Level_005 times
1.1 at Level_006, 12% more with each level after, so that the campaign does not jump at the
seam between the hand-made and the generated levels.

Then every level is played again on Casual and Normal; a lost one is eased until it is won.

    tools/levelgen/tune.py --levelgen build/corvanta_levelgen --exe build/corvanta \\
        --tuning tools/levelgen/tuning.json [--rounds 7] [--jobs 6]

The levels are made in a scratch copy of data/; run the level tool with the tuning file
afterwards to write the shipped ones.
"""

import argparse
import concurrent.futures as cf
import json
import os
import shutil
import statistics
import subprocess
import tempfile

FIRST, LAST = 6, 100
LEVELS = range(FIRST, LAST + 1)
MARGIN_LIVES = 8


def share(n):
    # Early levels keep more room for a player still learning; later ones come nearer the edge.
    return 0.75 + 0.1 * (n - FIRST) / (LAST - FIRST)


def play(exe, data, n, difficulty):
    out = subprocess.run([exe, "--headless", "--data-dir", data, "--level", str(n), "--autoplay",
                          "--difficulty", difficulty], stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True).stdout
    return json.loads(out.splitlines()[0])


def health_per_coin(folder, n):
    with open(os.path.join(folder, "Level_%03d.json" % n)) as f:
        d = json.load(f)
    health, coins = 0.0, d["iLevelStartCoin"]
    for wave in d["waves"]:
        for way in wave["ways"]:
            for at in way["attacks"]:
                health += at["fHealth"] * at["iCount"]
                coins += at["iKillCoin"] * at["iCount"]
    return health / max(1, coins)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--levelgen", required=True)
    ap.add_argument("--exe", required=True)
    ap.add_argument("--tuning", required=True)
    ap.add_argument("--rounds", type=int, default=7)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--seed", default="1")
    ap.add_argument("--edges", help="a file to keep the edges in; when it exists the search is skipped")
    a = ap.parse_args()
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    scratch = tempfile.mkdtemp(prefix="corvanta_tune_")
    data = os.path.join(scratch, "data")
    shutil.copytree(os.path.join(root, "data"), data)
    tuning = os.path.join(scratch, "tuning.json")

    def make(factors):
        with open(tuning, "w") as f:
            json.dump({str(n): round(v, 3) for n, v in sorted(factors.items())}, f, indent=0)
        subprocess.run([a.levelgen, "--first", str(FIRST), "--last", str(LAST), "--seed", a.seed,
                        "--out", os.path.join(data, "levels"), "--tuning", tuning],
                       stdout=subprocess.DEVNULL, check=True)

    def play_all(difficulty, pool):
        return dict(zip(LEVELS, pool.map(lambda n: play(a.exe, data, n, difficulty), LEVELS)))

    try:
        lo = {n: 0.25 for n in LEVELS}
        hi = {n: 4.0 for n in LEVELS}
        with cf.ThreadPoolExecutor(max_workers=a.jobs) as pool:
            searched = a.edges and os.path.exists(a.edges)
            if searched:
                with open(a.edges) as f:
                    lo = {int(k): v for k, v in json.load(f).items()}
            for r in range(0 if searched else a.rounds):
                mid = {n: (lo[n] * hi[n]) ** 0.5 for n in LEVELS}
                make(mid)
                normal = play_all("Normal", pool)
                for n in LEVELS:
                    held = normal[n]["result"] == "won" and normal[n]["lifeRem"] >= MARGIN_LIVES
                    (lo if held else hi)[n] = mid[n]
                print("round %d: edges %s" % (r + 1, " ".join("%d:%.2f" % (n, lo[n]) for n in LEVELS
                                                              if n % 10 == 0)), flush=True)
            edge = lo
            if a.edges and not searched:
                with open(a.edges, "w") as f:
                    json.dump({str(n): v for n, v in edge.items()}, f)
            make({n: 1.0 for n in LEVELS})
            per_coin = {n: health_per_coin(os.path.join(data, "levels"), n) for n in range(5, LAST + 1)}
            factors = {}
            for n in LEVELS:
                near = [edge[k] for k in range(n - 2, n + 3) if k in edge]
                ramp = per_coin[5] * (1.1 + 0.12 * (n - FIRST)) / per_coin[n]
                factors[n] = min(share(n) * statistics.median(near), share(n) * edge[n], ramp)
            for r in range(6):
                make(factors)
                normal, casual = play_all("Normal", pool), play_all("Casual", pool)
                lost = [n for n in LEVELS if normal[n]["result"] != "won" or casual[n]["result"] != "won"]
                print("check %d: lost %s" % (r + 1, lost or "none"), flush=True)
                if not lost:
                    break
                for n in lost:
                    factors[n] *= 0.85
        with open(a.tuning, "w") as f:
            json.dump({str(n): round(v, 3) for n, v in sorted(factors.items())}, f, indent=0)
            f.write("\n")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
