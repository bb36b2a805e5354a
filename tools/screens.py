#!/usr/bin/env python3
"""Plays a fresh player's first levels in the real binary and writes the screens of docs/screens/.

Drives `quorvel --headless --script -` line by line: a dump-tree tells where the wheel's letters
are, the level's answers come from the packaged data (tools/content/decode.py), and each word is
swiped over its letters as a finger would.

    tools/screens.py BINARY OUT_DIR
"""
import json
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LETTER_BOX = "Canvas/GamePage/Wheel/CenterPoint/LetterBox"
CLEAR_NEXT = "LevelClearDialog/View/Buttons/Next"
BOARD_ROW = "Canvas/GamePage/BoardArea/Viewport/Container/Board/Row"


def decoded(path):
    out = subprocess.run([sys.executable, os.path.join(ROOT, "tools/content/decode.py"), path],
                         check=True, capture_output=True, text=True, cwd=ROOT).stdout
    return json.loads(out)


def answers(level):
    index = decoded("Travel/index")
    level_id, pack = index[level - 1][0], index[level - 1][1]
    return decoded("Travel/%d" % pack)[str(level_id)]["answers"]


class Game:
    def __init__(self, binary, work):
        self.work = work
        self.count = 0
        self.proc = subprocess.Popen(
            [binary, "--headless", "--script", "-", "--data-dir", os.path.join(work, "data"),
             "--platform", "none", "--seed", "1", "--size", "540x960"],
            stdin=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, cwd=ROOT)

    def send(self, *lines):
        for line in lines:
            self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def _written(self, path):
        deadline = time.time() + 120
        while time.time() < deadline:
            if self.proc.poll() is not None:
                sys.exit("screens: the game stopped early (exit %d)" % self.proc.returncode)
            if os.path.exists(path):
                # The runner writes the whole file before it reads the next line.
                self.count += 1
                done = os.path.join(self.work, "done%d.json" % self.count)
                self.send("frames 1", "dump-prefs " + done)
                while not os.path.exists(done):
                    time.sleep(0.02)
                return
            time.sleep(0.02)
        sys.exit("screens: no reply from the game for " + path)

    def tree(self):
        self.count += 1
        path = os.path.join(self.work, "tree%d.json" % self.count)
        self.send("dump-tree " + path)
        self._written(path)
        with open(path) as f:
            return json.load(f)

    def shot(self, path):
        self.send("screenshot " + path)
        self._written(path)

    def has(self, path):
        return any(o["path"] == path for o in self.tree()["objects"])

    def swipe(self, word):
        boxes = [o for o in self.tree()["objects"] if o["path"] == LETTER_BOX and "rect" in o]
        centres = [(o.get("text", ""), o["rect"]["x"] + o["rect"]["width"] / 2,
                    o["rect"]["y"] + o["rect"]["height"] / 2) for o in boxes]
        used, points = set(), []
        for c in word:
            i = next((i for i, b in enumerate(centres) if i not in used and b[0] == c), None)
            if i is None:
                sys.exit("screens: the wheel has no letter %s for %s" % (c, word))
            used.add(i)
            points.append(centres[i][1:])
        lines = ["down %g %g" % points[0]]
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            lines += ["move %g %g" % ((x0 + x1) / 2, (y0 + y1) / 2), "move %g %g" % (x1, y1)]
        lines += ["up %g %g" % points[-1], "wait 1.5"]
        self.send(*lines)

    def wait_for(self, path, seconds=30):
        self.send("wait-for %s %d" % (path, seconds))

    def quit(self):
        self.send("quit")
        self.proc.stdin.close()
        self.proc.wait(timeout=60)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    binary, out = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    os.makedirs(out, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        game = Game(binary, work)
        game.send("wait 3")
        game.shot(os.path.join(out, "home.png"))
        game.send("tap-object Canvas/HomePage/ShopButton", "wait 1.5")
        game.shot(os.path.join(out, "shop.png"))
        game.send("tap-object ShopDialog/View/CloseButton", "wait 1")
        if game.has("ShopFreeCoinsDialog"):
            game.send("key escape", "wait 1")
        game.send("tap-object Canvas/HomePage/PlayButton", "wait 2")
        for level in (1, 2, 3):
            for word in answers(level):
                game.swipe(word)
            if level == 3:
                # From the third level on the job-title card comes before the clear dialog.
                game.wait_for("UpgradeTransitionDialog")
                game.send("wait 1.5")
                game.shot(os.path.join(out, "title_card.png"))
            game.wait_for(CLEAR_NEXT)
            game.send("wait 1")
            if level == 1:
                game.shot(os.path.join(out, "level_clear.png"))
            game.send("tap-object " + CLEAR_NEXT, "wait 2.5")
        words = answers(4)
        game.swipe(words[0])
        game.shot(os.path.join(out, "game_page.png"))
        # A found word's cell opens the dictionary on that word.
        shown = [o for o in game.tree()["objects"]
                 if o["path"].startswith(BOARD_ROW) and o["path"].endswith("/Frame/Letter")
                 and o.get("text") and "rect" in o]
        if shown:
            r = shown[0]["rect"]
            game.send("tap %g %g" % (r["x"] + r["width"] / 2, r["y"] + r["height"] / 2), "wait 1")
        if game.has("DictionaryDialog"):
            game.shot(os.path.join(out, "dictionary.png"))
        game.quit()
    print("screens: written to " + out)


if __name__ == "__main__":
    main()
