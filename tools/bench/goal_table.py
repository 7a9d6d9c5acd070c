#!/usr/bin/env python3
"""Runs the benchmarks and the whole-program timings on one quiet core and prints one table of
every speed goal: the measured figure, the goal, their ratio and whether the goal is met.

    goal_table.py --build build-rel [--core N] [--runs 5] [--repetitions 3]

Figures are the minimum over several runs (the machine may be busy: the least disturbed run is
the closest to the program's own cost). A goal nothing measures yet reads "not measured"."""

import argparse
import json
import os
import subprocess
import sys
import tempfile
import time


def cpu_times():
    out = {}
    with open("/proc/stat") as f:
        for line in f:
            parts = line.split()
            if parts[0].startswith("cpu") and parts[0] != "cpu":
                vals = [int(v) for v in parts[1:]]
                out[int(parts[0][3:])] = (vals[3] + vals[4], sum(vals))
    return out


def quiet_core():
    """The core that was idle the longest over half a second, among those we may run on."""
    allowed = os.sched_getaffinity(0)
    a = cpu_times()
    time.sleep(0.5)
    b = cpu_times()
    best, best_idle = min(allowed), -1.0
    for c in allowed:
        if c in a and c in b:
            total = b[c][1] - a[c][1]
            idle = (b[c][0] - a[c][0]) / total if total else 0.0
            if idle > best_idle:
                best, best_idle = c, idle
    return best


def pinned(core, cmd):
    return ["taskset", "-c", str(core)] + cmd


def run_bench(core, exe, repetitions, extra=()):
    """{benchmark name: (min cpu time in us, counters of that run)} of one benchmark program."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "out.json")
        subprocess.run(pinned(core, [exe, f"--benchmark_out={out}", "--benchmark_out_format=json",
                                     f"--benchmark_repetitions={repetitions}", *extra]),
                       check=True)
        with open(out) as f:
            data = json.load(f)
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}
    best = {}
    for b in data["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        name = b.get("run_name", b["name"]).split("/min_time:")[0]
        t = b["cpu_time"] * scale[b.get("time_unit", "ns")]
        if name not in best or t < best[name][0]:
            best[name] = (t, b)
    return best


def min_wall(core, cmd, runs, env=None):
    """The least wall time of `runs` runs of `cmd`, in seconds, and the last run's output."""
    best, out = None, ""
    for _ in range(runs):
        t0 = time.perf_counter()
        p = subprocess.run(pinned(core, cmd), capture_output=True, text=True, env=env)
        dt = time.perf_counter() - t0
        if p.returncode != 0:
            sys.stderr.write(f"goal_table: {' '.join(cmd)} ended with {p.returncode}\n"
                             f"{p.stderr}")
            return None, ""
        out = p.stdout
        best = dt if best is None else min(best, dt)
    return best, out


def allocation_test(build, pattern):
    """0 when the counting-allocator tests matching `pattern` pass, else the most heap blocks a
    frame took as their message tells; None without the test program."""
    exe = os.path.join(build, "corvanta_tests")
    if not os.path.exists(exe):
        return None
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    p = subprocess.run([exe, f"--gtest_filter={pattern}"], capture_output=True, text=True,
                       env=env)
    if p.returncode == 0:
        return 0
    worst = 0
    for line in p.stdout.splitlines():
        if "frames allocated" in line:
            for item in line.split(";", 1)[-1].split():
                worst = max(worst, int(item.split(":")[1]))
    return worst or None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build-rel")
    ap.add_argument("--core", type=int, default=None)
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--tests", default="build", help="build folder holding corvanta_tests")
    ap.add_argument("--repetitions", type=int, default=3)
    args = ap.parse_args()
    core = args.core if args.core is not None else quiet_core()
    exe = lambda name: os.path.join(args.build, name)
    rows = []  # (goal, figure or None, unit, goal figure, "max" or "min")

    combat = run_bench(core, exe("bench_combat"), args.repetitions)
    one = combat.get("BM_BusyCombatFrame/1")
    rows.append(("busy level frame, one core", one and one[0], "us", 16.7, "max"))
    for n in (2, 4, 8):
        r = combat.get(f"BM_BusyCombatFrame/{n}")
        rows.append((f"growth: {n} copies / 1 copy", r and one and r[0] / one[0], "x",
                     8.5 * n / 8, "max"))
    dense = combat.get("BM_BusyCombatDense")
    per_pair = lambda r: r[0] * 1e3 / r[1]["pairs"] if r and r[1].get("pairs") else None
    rows.append(("dense (8x in one field): ns per pair", per_pair(dense), "ns",
                 per_pair(one), "max"))

    physics = run_bench(core, exe("bench_physics"), args.repetitions)
    ours, box = physics.get("BM_Ours"), physics.get("BM_Box2D")
    rows.append(("trigger pass / Box2D sensors", ours and box and ours[0] / box[0], "x", 0.05,
                 "max"))

    # The counting-allocator tests of whole autoplayed levels (the suite's build): 0 when they
    # pass, else the most blocks one frame took.
    rows.append(("heap allocations per steady frame, undrawn, levels 1/50/100",
                 allocation_test(args.tests, "*WholeLevelAllocation*undrawn*"), "", 0, "max"))
    # One repetition: each plays level 50 drawn up to the measured moment first.
    render = run_bench(core, exe("bench_render"), 1) if os.path.exists(exe("bench_render")) else {}
    frame = lambda size: next((r for n, r in render.items()
                               if n.startswith(f"BM_SoftwareFrameLevel50/{size}")), None)
    small, large = frame("1280/720"), frame("2400/1080")
    calls = small and small[1].get("draw_calls")
    rows.append(("draw calls per play-screen frame (level 50)", calls, "", 30, "max"))
    rows.append(("software-rendered frame, level 50, 1280x720", small and small[0] / 1e3, "ms",
                 1.5, "max"))
    rows.append(("software-rendered frame, level 50, 2400x1080", large and large[0] / 1e3, "ms",
                 3.0, "max"))
    for size, r in (("1280x720", small), ("2400x1080", large)):
        rows.append((f"heap blocks SDL takes per drawn frame, level 50, {size}",
                     r and r[1].get("sdl_blocks"), "", 0, "max"))

    game = exe("corvanta")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    t, _ = min_wall(core, [game, "--headless", "--level", "1", "--frames", "1"], args.runs, env)
    rows.append(("start-up: headless level to first frame", t and t * 1e3, "ms", 40, "max"))
    t, _ = min_wall(core, [game, "--headless", "--frames", "1"], args.runs, env)
    rows.append(("start-up: drawn main menu to first frame", t and t * 1e3, "ms", 150, "max"))
    for level in (1, 50, 100):
        t, out = min_wall(core, [game, "--headless", "--level", str(level), "--autoplay",
                                 "--seed", "1"], max(1, args.runs // 2), env)
        x = None
        if t:
            frames = json.loads(out.strip().splitlines()[-1])["frames"]
            x = frames / 60.0 / t
        rows.append((f"whole autoplayed level {level}, with start-up", x, "x real time", 5000,
                     "min"))

    print()
    print(f"Speed goals, measured on core {core} of {os.cpu_count()}, load average "
          f"{' '.join(f'{v:.1f}' for v in os.getloadavg())}; minimum of several runs")
    header = ("goal", "measured", "goal", "ratio", "met")
    table = []
    for name, fig, unit, goal, sense in rows:
        goal_s = ("<= " if sense == "max" else ">= ") + (f"{goal:g} {unit}".strip()
                                                          if goal is not None else "?")
        if fig is None or goal is None:
            table.append((name, "not measured", goal_s, "", ""))
            continue
        ratio = fig / goal if goal else (0.0 if fig == 0 else float("inf"))
        met = fig <= goal if sense == "max" else fig >= goal
        table.append((name, f"{fig:.4g} {unit}".strip(), goal_s, f"{ratio:.2f}",
                      "yes" if met else "no"))
    widths = [max(len(r[i]) for r in table + [header]) for i in range(5)]
    line = lambda r: "  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip()
    print(line(header))
    print(line(tuple("-" * w for w in widths)))
    for r in table:
        print(line(r))


if __name__ == "__main__":
    main()
