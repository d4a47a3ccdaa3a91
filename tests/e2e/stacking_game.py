#!/usr/bin/env python3
"""A stacking game played through the headless driver as a player would: each drop is timed to the
dropper's x read back from `state`, so every box lands on the tower and the score rises by one per box;
then a drop far off the platform offers the one continue, the video pays it, a second miss ends the
game, and the board pays the score as diamonds.

    stacking_game.py CITYLOOM
"""
import json
import subprocess
import sys

BOXES = 6  # landed boxes before the first miss (below the continue limit)


class Game:
    def __init__(self, binary):
        self.p = subprocess.Popen([binary, "--headless", "--fresh", "--seed", "1"], stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)

    def ask(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()
        return json.loads(self.p.stdout.readline())

    def do(self, line):
        self.p.stdin.write(line + "\n")

    def state(self):
        return self.ask("state")

    def frames_until(self, test, limit, what):
        for _ in range(limit):
            s = self.state()
            if test(s):
                return s
            self.do("frames 1")
        fail(f"{what} did not happen within {limit} frames: {s}")

    def tap_screen(self):
        self.do("pointer down 540 700")
        self.do("pointer up 540 700")

    def close(self):
        self.p.stdin.close()
        self.p.wait(timeout=30)


def fail(message):
    print("stacking game:", message)
    sys.exit(1)


def main():
    game = Game(sys.argv[1])
    game.do("load BoxStacker")
    game.do("frames 1")
    for n in range(1, BOXES + 1):
        game.frames_until(lambda s: abs(s["dropperX"]) < 0.09 and not s["scanning"], 400, "a centred dropper")
        game.tap_screen()
        s = game.frames_until(lambda s: s["CurrentScore"] >= n and not s["scanning"], 400, f"box {n} landing")
        if s["CurrentScore"] != n or s["gameOverbool"]:
            fail(f"after box {n} the score is {s['CurrentScore']} (game over: {s['gameOverbool']})")
        if s["bodies"] != n:
            fail(f"after box {n} {s['bodies']} bodies are awake")

    # A drop at the far end of the swing misses the tower: the continue offer, paid by a video.
    game.frames_until(lambda s: abs(s["dropperX"]) > 2.5 and not s["scanning"], 400, "a dropper at the edge")
    game.tap_screen()
    game.frames_until(lambda s: game.ask("shown AdsOneMorePanel")["shown"], 400, "the continue offer")
    offered = game.state()["CurrentScore"]  # a box that grazed the tower on its way down counted
    game.do("tap AdsViewContinue")
    game.do("wait 4")  # the video card counts down and pays
    game.frames_until(lambda s: game.ask("shown OM_AdsReward_Get")["shown"], 200, "the continue's reward")
    game.do("tap OM_AdsReward_Get")
    s = game.frames_until(lambda s: s["OneMoreCount"] == 1 and not s["gameOverbool"], 200, "the continue")
    if s["CurrentScore"] != offered:
        fail(f"the continue changed the score from {offered} to {s['CurrentScore']}")

    # The second miss ends the game: no second offer.
    game.frames_until(lambda s: abs(s["dropperX"]) > 2.5 and not s["scanning"], 400, "a dropper at the edge")
    game.tap_screen()
    game.frames_until(lambda s: s["gameOverbool"], 400, "the game's end")
    if game.ask("shown AdsOneMorePanel")["shown"]:
        fail("a second continue was offered")
    final = game.state()["CurrentScore"]
    dia = game.ask("pref get MiniDiaCount_Quarrytop")
    if final < BOXES or dia.get("value") != final:
        fail(f"the result should be {final} mini-game diamonds, not {dia}")

    game.do("tap MainGameOn")
    game.do("frames 3")
    board = game.ask("pref get DiaCount_Quarrytop")
    if board.get("value") != final:
        fail(f"the board should have paid {final} diamonds, not {board}")
    game.close()
    print(f"stacking game: {BOXES} boxes landed one point each, one continue, {final} diamonds paid")


if __name__ == "__main__":
    main()
