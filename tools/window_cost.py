#!/usr/bin/env python3
"""Measures what the game costs in a real window on a virtual X display (Xvfb): the share of one
core it uses and its memory, over a few seconds each, on idle home, on an idle game page, and on the
game page while the mouse swipes round the wheel without stopping. A measurement, not a test:

    tools/window_cost.py [--exe build/release/quorvel] [--seconds 10]

Needs Xvfb and xdotool (tools/bootstrap.sh installs them). Prints one line per state.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_ticks(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def memory_mb(pid):
    values = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key in ("VmRSS", "VmHWM"):
                values[key] = int(rest.split()[0]) / 1024
    return values.get("VmRSS", 0), values.get("VmHWM", 0)


def dump_home(exe, data):
    """Where home's Play button and, past it, the wheel's boxes are, from a headless run."""
    script = ("wait 2\ndump-tree home.json\ntap-object Canvas/HomePage/PlayButton\nwait 3\n"
              "dump-tree game.json\nquit\n")
    work = tempfile.mkdtemp(prefix="quorvel-cost-")
    shutil.copytree(data, os.path.join(work, "data"))
    subprocess.run([exe, "--headless", "--size", "540x960", "--data-dir",
                    os.path.join(work, "data"), "--platform", "none", "--seed", "1", "--script",
                    "-"], input=script.encode(), cwd=work, check=True, capture_output=True)
    home = json.load(open(os.path.join(work, "home.json")))
    game = json.load(open(os.path.join(work, "game.json")))
    shutil.rmtree(work)

    def centre(o):
        r = o["rect"]
        return r["x"] + r["width"] / 2, r["y"] + r["height"] / 2

    play = next(centre(o) for o in home["objects"] if o["path"] == "Canvas/HomePage/PlayButton")
    boxes = [centre(o) for o in game["objects"]
             if o["path"] == "Canvas/GamePage/Wheel/CenterPoint/LetterBox"]
    return play, boxes


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--exe", default=os.path.join(ROOT, "build", "release", "quorvel"))
    ap.add_argument("--seconds", type=float, default=10)
    args = ap.parse_args()
    args.exe = os.path.abspath(args.exe)
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            sys.exit(f"window_cost: {tool} is missing (tools/bootstrap.sh installs it)")

    data = tempfile.mkdtemp(prefix="quorvel-cost-data-")
    # A returning player at level 30 with coins enough that home offers no purchase.
    with open(os.path.join(data, "prefs.json"), "w") as f:
        json.dump({"int": {"usr_max_passed_lvl": 29, "usr_credit_amount": 501}}, f)
    play, boxes = dump_home(args.exe, data)

    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24",
                             "-nolisten", "tcp"], pass_fds=(w,), stderr=subprocess.DEVNULL)
    os.close(w)
    display = ":" + os.read(r, 16).decode().strip()
    os.close(r)
    env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
    game = subprocess.Popen([args.exe, "--data-dir", data, "--platform", "none", "--seed", "1"],
                            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def xdo(*words):
        return subprocess.run(["xdotool", *words], env=env, capture_output=True, text=True,
                              check=True).stdout

    try:
        # A search fails outright when a window it looks at goes meanwhile (the renderer probe).
        for attempt in range(5):
            try:
                wid = xdo("search", "--sync", "--onlyvisible", "--name", "Quorvel").split()[0]
                break
            except subprocess.CalledProcessError:
                if attempt == 4:
                    raise
                time.sleep(0.2)
        geo = dict(line.split("=") for line in xdo("getwindowgeometry", "--shell", wid).split())
        x0, y0, ww, wh = (float(geo[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
        scale = min(ww / 1080, wh / 1920)
        ox, oy = x0 + (ww - 1080 * scale) / 2, y0 + (wh - 1920 * scale) / 2

        def at(p):
            return str(int(ox + p[0] * scale)), str(int(oy + p[1] * scale))

        def measure(name, during=None):
            start, t0 = cpu_ticks(game.pid), time.monotonic()
            while time.monotonic() - t0 < args.seconds:
                if during:
                    during()
                else:
                    time.sleep(0.1)
            share = (cpu_ticks(game.pid) - start) / TICKS / (time.monotonic() - t0)
            rss, peak = memory_mb(game.pid)
            print(f"{name:<22} {share:5.2f} of a core   {rss:6.1f} MB resident ({peak:.1f} MB peak)")

        time.sleep(4)
        measure("idle home")
        xdo("mousemove", *at(play), "click", "1")
        time.sleep(4)
        measure("idle game page")

        def swipe_round():
            path = [a for p in boxes for a in ("mousemove", *at(p), "sleep", "0.05")]
            xdo("mousemove", *at(boxes[0]), "mousedown", "1", *path, "mouseup", "1")

        if boxes:
            measure("game page, swiping", swipe_round)
    finally:
        game.terminate()
        game.wait(10)
        xvfb.terminate()
        xvfb.wait(10)
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()
