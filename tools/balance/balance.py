#!/usr/bin/python3
"""The balance report: every level played by the reference player on a fresh profile on each
difficulty, every level played without turrets, and the campaign on one profile, all at once
on the machine's cores. Writes balance.csv, summary.md and three plots (stars.png, lives.png,
pressure.png) into the output folder and prints the summary.

    tools/balance/balance.py --exe build/corvanta [--levels 1-100] [--jobs N]
                             [--out build/balance] [--campaign-difficulty Normal] [--check]

--check exits 1 when a target is missed: Casual must win every level, Normal all but 3 in a
hundred, no level may be won without turrets, the campaign must win every level, and its mean
lives left must lie in each band of levels it covers (1-20: 9 to 10, 21-50: 7 to 9, 51-80: 5
to 8, 81-100: 3 to 7) with no level more than 3 lives off the median of its ten neighbours.
"""

import argparse
import concurrent.futures as cf
import csv
import json
import math
import os
import shutil
import statistics
import subprocess
import sys
import time

DIFFICULTIES = ["Casual", "Normal", "Veteran"]
BANDS = [(1, 20, 9.0, 10.0), (21, 50, 7.0, 9.0), (51, 80, 5.0, 8.0), (81, 100, 3.0, 7.0)]
NEIGHBOUR_SPAN = 3.0
# Enemy health scaling by difficulty and zero-based level index, as the wave manager applies it.
def health_scale(difficulty, index):
    if difficulty == "Casual":
        if index <= 1:
            return 0.95 * 0.9
        if index <= 7:
            return 0.95
        if index <= 24:
            return 1.0
        if index <= 29:
            return 1.1
        return 1.2
    if difficulty == "Normal":
        return 1.15 if index <= 9 else 1.2
    if index in (3, 5):
        return 1.25
    return 1.3 if index <= 7 else 1.2


def run(cmd):
    out = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    lines = [json.loads(l) for l in out.stdout.splitlines() if l.startswith("{")]
    return out.returncode, lines


def level_facts(data_dir, n):
    with open(os.path.join(data_dir, "Level_%03d.json" % n)) as f:
        d = json.load(f)
    health = coins = count = 0
    kinds = set()
    for wave in d["waves"]:
        for way in wave["ways"]:
            for a in way["attacks"]:
                health += a["fHealth"] * a["iCount"]
                coins += a["iKillCoin"] * a["iCount"]
                count += a["iCount"]
                kinds.add(a["enemyType"])
    coins += d["iLevelStartCoin"]
    ground = sum(1 for w in d["ways"] if w["wayType"] == "WayGround")
    return {"health": health, "coins": coins, "enemies": count, "kinds": len(kinds),
            "waves": len(d["waves"]), "ways": len(d["ways"]), "ground": ground,
            "healthPerCoin": health / max(1, coins)}


def plot(path, title, ylabel, levels, series, ymin=None, ymax=None):
    import cairo
    W, H, L, R, T, B = 900, 340, 60, 130, 34, 40
    surf = cairo.ImageSurface(cairo.FORMAT_RGB24, W, H)
    c = cairo.Context(surf)
    c.set_source_rgb(1, 1, 1)
    c.paint()
    values = [v for _, _, ys in series for v in ys if v is not None]
    lo = ymin if ymin is not None else min(values + [0])
    hi = ymax if ymax is not None else max(values + [1])
    if hi <= lo:
        hi = lo + 1
    x0, x1 = levels[0], max(levels[-1], levels[0] + 1)
    px = lambda x: L + (x - x0) / (x1 - x0) * (W - L - R)
    py = lambda y: H - B - (y - lo) / (hi - lo) * (H - T - B)
    c.select_font_face("DejaVu Sans")
    c.set_font_size(12)
    c.set_line_width(1)
    c.set_source_rgb(0.85, 0.85, 0.85)
    for i in range(6):
        y = lo + (hi - lo) * i / 5
        c.move_to(L, py(y))
        c.line_to(W - R, py(y))
        c.stroke()
    c.set_source_rgb(0.2, 0.2, 0.2)
    for i in range(6):
        y = lo + (hi - lo) * i / 5
        c.move_to(8, py(y) + 4)
        c.show_text("%.1f" % y)
    step = 10 if x1 - x0 > 20 else 1
    for x in range(x0, x1 + 1):
        if x % step == 0 or x == x0:
            c.move_to(px(x) - 8, H - B + 18)
            c.show_text(str(x))
    c.set_font_size(14)
    c.move_to(L, 18)
    c.show_text(title)
    c.set_font_size(12)
    c.move_to(W / 2 - 20, H - 6)
    c.show_text("level")
    c.move_to(8, T - 4)
    c.show_text(ylabel)
    for k, (name, colour, ys) in enumerate(series):
        c.set_source_rgb(*colour)
        c.set_line_width(2)
        started = False
        for x, y in zip(levels, ys):
            if y is None:
                started = False
                continue
            if started:
                c.line_to(px(x), py(y))
            else:
                c.move_to(px(x), py(y))
                started = True
        c.stroke()
        c.rectangle(W - R + 12, T + 20 * k, 14, 4)
        c.fill()
        c.set_source_rgb(0.1, 0.1, 0.1)
        c.move_to(W - R + 32, T + 20 * k + 6)
        c.show_text(name)
    surf.write_to_png(path)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--exe", required=True)
    ap.add_argument("--data-dir", default=os.path.join(os.path.dirname(__file__), "..", "..", "data"))
    ap.add_argument("--levels", default="1-100")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--out", default="build/balance")
    ap.add_argument("--campaign-difficulty", default="Normal", choices=DIFFICULTIES)
    ap.add_argument("--check", action="store_true")
    a = ap.parse_args()
    first, last = (int(x) for x in a.levels.split("-")) if "-" in a.levels else (int(a.levels),) * 2
    if not 1 <= first <= last <= 100:
        sys.exit("balance: --levels must be A-B with 1 <= A <= B <= 100")
    levels = list(range(first, last + 1))
    os.makedirs(a.out, exist_ok=True)
    levels_dir = os.path.join(a.data_dir, "levels")
    exe = [a.exe, "--headless", "--data-dir", a.data_dir]

    # The campaign starts on a new profile every time.
    profile = os.path.join(a.out, "campaign-profile")
    shutil.rmtree(profile, ignore_errors=True)
    os.makedirs(profile)
    started = time.time()
    fresh, bare, campaign_lines = {}, {}, []
    with cf.ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
        # The campaign is one long sequence: it starts first.
        camp = pool.submit(run, exe + ["--campaign", "--from", str(first), "--to", str(last),
                                       "--difficulty", a.campaign_difficulty,
                                       "--save-dir", profile])
        jobs = {}
        for n in levels:
            for d in DIFFICULTIES:
                jobs[pool.submit(run, exe + ["--level", str(n), "--autoplay", "--difficulty", d])] = ("fresh", n, d)
            jobs[pool.submit(run, exe + ["--level", str(n), "--difficulty", "Casual"])] = ("bare", n, "Casual")
        for f in cf.as_completed(jobs):
            kind, n, d = jobs[f]
            _, lines = f.result()
            line = lines[0] if lines else {"result": "error", "lifeRem": 0, "stars": 0}
            (fresh if kind == "fresh" else bare)[(n, d) if kind == "fresh" else n] = line
        _, campaign_lines = camp.result()
    seconds = time.time() - started

    camp_last, camp_attempts = {}, {}
    for l in campaign_lines:
        camp_last[l["level"]] = l
        camp_attempts[l["level"]] = l["attempt"]
    facts = {n: level_facts(levels_dir, n) for n in levels}

    def won(line):
        return line is not None and line.get("result") == "won"

    def upgrade_factor(n):
        line = camp_last.get(n)
        if not line or not line.get("upgrades"):
            return 1.0
        return statistics.mean(1.05 ** u for u in line["upgrades"])

    rows = []
    for n in levels:
        row = {"level": n}
        for d in DIFFICULTIES:
            l = fresh.get((n, d), {})
            row[d + "_result"] = l.get("result", "missing")
            row[d + "_lives"] = l.get("lifeRem", 0)
            row[d + "_stars"] = l.get("stars", 0)
            row[d + "_pressure"] = round(facts[n]["healthPerCoin"] * health_scale(d, n - 1), 2)
        row["noTurrets_result"] = bare.get(n, {}).get("result", "missing")
        c = camp_last.get(n, {})
        row["campaign_result"] = c.get("result", "missing")
        row["campaign_attempts"] = camp_attempts.get(n, 0)
        row["campaign_lives"] = c.get("lifeRem", 0)
        row["campaign_stars"] = c.get("stars", 0)
        row["campaign_pressure"] = round(facts[n]["healthPerCoin"] *
                                         health_scale(a.campaign_difficulty, n - 1) /
                                         upgrade_factor(n), 2)
        row["campaign_upgrades"] = sum(c.get("upgrades", []))
        for k in ("waves", "ways", "ground", "enemies", "kinds", "health", "coins"):
            row[k] = facts[n][k]
        rows.append(row)
    with open(os.path.join(a.out, "balance.csv"), "w", newline="") as f:
        w = csv.DictWriter(f, fieldnames=list(rows[0].keys()))
        w.writeheader()
        w.writerows(rows)

    failures = []
    lines = ["# Balance report", "",
             "Levels %d to %d, %d runs fresh, %d without turrets, campaign on %s: %d plays; %.0f s on %d jobs." %
             (first, last, len(fresh), len(bare), a.campaign_difficulty, len(campaign_lines), seconds, a.jobs),
             "", "| Fresh profile | won | lost levels | mean lives | mean stars |", "|---|---|---|---|---|"]
    for d in DIFFICULTIES:
        rs = [fresh.get((n, d), {}) for n in levels]
        lost = [n for n, r in zip(levels, rs) if not won(r)]
        lines.append("| %s | %d of %d | %s | %.2f | %.2f |" % (
            d, len(levels) - len(lost), len(levels), " ".join(map(str, lost)) or "none",
            statistics.mean(r.get("lifeRem", 0) for r in rs), statistics.mean(r.get("stars", 0) for r in rs)))
        if d == "Casual" and lost:
            failures.append("Casual loses levels " + " ".join(map(str, lost)))
        if d == "Normal" and len(lost) > math.floor(0.03 * len(levels)):
            failures.append("Normal loses %d levels, more than 3 in a hundred" % len(lost))
    bare_won = [n for n in levels if won(bare.get(n))]
    lines += ["", "Won without turrets: %s." % (" ".join(map(str, bare_won)) or "none")]
    if bare_won:
        failures.append("levels won without turrets: " + " ".join(map(str, bare_won)))

    camp_lost = [n for n in levels if not won(camp_last.get(n))]
    replayed = [n for n in levels if camp_attempts.get(n, 0) > 1]
    lives = {n: camp_last.get(n, {}).get("lifeRem", 0) for n in levels}
    lines += ["", "Campaign (%s, one profile): won %d of %d; lost %s; replayed %s; upgrades at the end %d." % (
        a.campaign_difficulty, len(levels) - len(camp_lost), len(levels),
        " ".join(map(str, camp_lost)) or "none", " ".join(map(str, replayed)) or "none",
        rows[-1]["campaign_upgrades"]), "",
        "| Levels | mean lives left | band | holds |", "|---|---|---|---|"]
    if camp_lost:
        failures.append("the campaign loses levels " + " ".join(map(str, camp_lost)))
    for lo, hi, bmin, bmax in BANDS:
        span = [n for n in levels if lo <= n <= hi]
        if not span:
            continue
        m = statistics.mean(lives[n] for n in span)
        whole = span[0] == lo and span[-1] == hi
        ok = bmin <= m <= bmax
        lines.append("| %d-%d%s | %.2f | %g to %g | %s |" % (
            lo, hi, "" if whole else " (part)", m, bmin, bmax, "yes" if ok else "no"))
        if whole and not ok:
            failures.append("campaign mean lives %.2f over %d-%d, outside %g to %g" % (m, lo, hi, bmin, bmax))
    off = []
    for n in levels:
        neigh = [lives[k] for k in range(n - 5, n + 6) if k != n and k in lives]
        if len(neigh) >= 4 and abs(lives[n] - statistics.median(neigh)) > NEIGHBOUR_SPAN:
            off.append("%d (%d vs %.1f)" % (n, lives[n], statistics.median(neigh)))
    lines += ["", "Levels more than 3 lives off the median of their ten neighbours: %s." % (", ".join(off) or "none")]
    if off:
        failures.append("campaign levels off their neighbours: " + ", ".join(off))
    seam = [n for n in range(3, 9) if n in facts]
    if seam:
        lines += ["", "| Seam | " + " | ".join(str(n) for n in seam) + " |",
                  "|---|" + "---|" * len(seam)]
        for key, name in (("enemies", "enemies"), ("kinds", "kinds"), ("waves", "waves"),
                          ("healthPerCoin", "health per coin")):
            lines.append("| %s | " % name + " | ".join(
                ("%.1f" % facts[n][key]) if key == "healthPerCoin" else str(facts[n][key]) for n in seam) + " |")
    lines += ["", "Targets: " + ("all met." if not failures else "MISSED: " + "; ".join(failures) + ".")]
    text = "\n".join(lines) + "\n"
    with open(os.path.join(a.out, "summary.md"), "w") as f:
        f.write(text)

    colours = {"Casual": (0.2, 0.6, 0.2), "Normal": (0.15, 0.4, 0.85), "Veteran": (0.85, 0.45, 0.1),
               "campaign": (0.75, 0.1, 0.2)}
    def series(key):
        s = [(d, colours[d], [r[d + "_" + key] for r in rows]) for d in DIFFICULTIES]
        return s + [("campaign", colours["campaign"], [r["campaign_" + key] for r in rows])]
    plot(os.path.join(a.out, "stars.png"), "Stars per level", "stars", levels, series("stars"), 0, 3)
    plot(os.path.join(a.out, "lives.png"), "Lives left per level", "lives", levels, series("lives"), 0, 10)
    plot(os.path.join(a.out, "pressure.png"),
         "Pressure: enemy health per coin (scaled by difficulty; campaign over its upgrades)",
         "hp/coin", levels, series("pressure"))
    print(text, end="")
    print("Written: %s/{balance.csv,summary.md,stars.png,lives.png,pressure.png}" % a.out)
    return 1 if (a.check and failures) else 0


if __name__ == "__main__":
    sys.exit(main())
