#!/usr/bin/env python3
"""Kills a scripted headless session after each write-side call on its save and checks the restart.

Usage: crash_points.py CITYLOOM KILLAFTER_SO

The session (taps of the generator, merges made while the finger is down, a landmark purchase, moves
and an auto run) is run once to count the write-side calls on the save and to record every state it
showed: after each command and after each frame, the board value (2^(level-1) summed over the
buildings, plus the stock), the landmarks, the gold and every other currency (diamonds, tickets,
mini-game keys). Then, for each crash point N, it runs again
with SIGKILL after call N, restarts the game on what is left, and the restart must show one of the
recorded states without having found a damaged file.

Every N is tried unless there are more than CITYLOOM_CRASH_SAMPLE (default 400); then that many are
spread over the whole session, and CITYLOOM_CRASH_POINTS=all tries every N all the same. Prints "crash points: tried T, consistent C" and exits 1 unless C == T.
"""
import json
import os
import subprocess
import sys
import tempfile

import kill_points

CLOCK = "2026-03-01 09:00:00"

# What the player does. "wait S" lines are run frame by frame so that every frame's state is seen.
SESSION = """
pref set currentCoolTreeQuarrytop int 8
pref set maxCoolTreeQuarrytop int 8
pref set maxAllTreeQuarrytop int 30
pref set DiaCount_Quarrytop int 40
load Play_01
tap EndDialogue
wait 0.6
tap TreeCoolMake
wait 0.25
tap TreeCoolMake
wait 0.25
tap TreeCoolMake
wait 0.25
tap TreeCoolMake
wait 0.25
tap TreeCoolMake
wait 0.25
drag 0 0 1 0
wait 0.2
tap OnClick_LvpopupClose
wait 0.2
drag 2 0 1 0
wait 0.2
tap SpecialButton_0/PurchaseItem
wait 0.3
pause
resume
drag 3 0 5 5
wait 0.2
tap TreeCoolMake
wait 0.25
tap TreeCoolMake
wait 0.25
drag 3 3 6 6
wait 0.2
tap AutoItemOn
wait 3
pause
""".strip().splitlines()

FPS = 60


def expanded_script():
    """The session with a state and board query after every command and every frame."""
    lines = []
    for line in SESSION:
        if line.startswith("wait "):
            for _ in range(round(float(line.split()[1]) * FPS)):
                lines += ["frames 1", "state", "board"]
        else:
            lines += [line, "state", "board"]
    return "\n".join(lines) + "\n"


def state_of(state_line, board_line):
    state = json.loads(state_line)
    board = json.loads(board_line)
    value = state["currentCoolTree"]
    landmarks = []
    for b in board["buildings"]:
        if b["kind"] == "Special":
            landmarks.append(b["level"])
        else:
            value += 1 << (b["level"] - 1)
    return (value, tuple(sorted(landmarks)), state["gold"], state["Dia"], state["Ticket"], state["BoxGameKey"])


# A restart's state: the gold as stored (its first frame already pays a second of income), the rest
# after that first frame.
RESTART = "pref get GoldQuarrytop\nframes 1\nstate\nboard\n"


def restart_state(output):
    lines = [l for l in output.splitlines() if l.startswith("{")]
    if len(lines) != 3 or not lines[0].startswith('{"key"'):
        return set()
    stored = json.loads(lines[0])
    state = json.loads(lines[1])
    state["gold"] = stored.get("value", "0")
    return {state_of(json.dumps(state), lines[2])}


def states_in(output):
    lines = [l for l in output.splitlines() if l.startswith("{")]
    found = set()
    for i in range(len(lines) - 1):
        if lines[i].startswith('{"scene"') and lines[i + 1].startswith('{"buildings"'):
            found.add(state_of(lines[i], lines[i + 1]))
    return found


def run(game, args, env_extra, script, timeout=120):
    env = dict(os.environ)
    env.update(env_extra)
    return subprocess.run([game, "--headless", "--seed", "1", "--clock", CLOCK] + args, input=script,
                          capture_output=True, text=True, env=env, timeout=timeout)


def main():
    game, lib = sys.argv[1], os.path.abspath(sys.argv[2])
    script = expanded_script()
    preload = kill_points.preload(lib)
    with tempfile.TemporaryDirectory(prefix="cityloom-crash-") as tmp:
        save = os.path.join(tmp, "ref", "save.sqlite3")
        count_file = os.path.join(tmp, "count")
        ref = run(game, ["--save", save], dict(preload, CITYLOOM_KILL_PATH=save, CITYLOOM_KILL_COUNT=count_file),
                  script)
        if ref.returncode != 0:
            print("the session itself failed:", ref.returncode, ref.stdout[-2000:], ref.stderr[-2000:])
            return 1
        with open(count_file) as f:
            total = int(f.read())
        shown = states_in(ref.stdout)
        # The restart of a save that never got a write shows the first run.
        first = run(game, ["--save", os.path.join(tmp, "none", "save.sqlite3")], {}, RESTART)
        shown |= restart_state(first.stdout)

        if os.environ.get("CITYLOOM_CRASH_POINTS") == "all":
            points = list(range(1, total + 1))
        else:
            sample = int(os.environ.get("CITYLOOM_CRASH_SAMPLE", "400"))
            step = max(1, total // sample)
            points = sorted(set(list(range(1, total + 1, step)) + [total]))

        def try_point(n):
            save = os.path.join(tmp, f"n{n}", "save.sqlite3")
            killed = run(game, ["--save", save], dict(preload, CITYLOOM_KILL_PATH=save, CITYLOOM_KILL_AFTER=str(n)),
                         script)
            if killed.returncode != -9:
                return n, f"not killed (status {killed.returncode})"
            again = run(game, ["--save", save], {}, RESTART)
            if again.returncode != 0:
                return n, f"restart failed with status {again.returncode}: {again.stderr.strip()[-300:]}"
            if "damaged" in again.stderr:
                return n, f"restart found a damaged save: {again.stderr.strip()[-300:]}"
            got = restart_state(again.stdout)
            if len(got) != 1 or not got <= shown:
                return n, f"restart shows {sorted(got)}, never shown by the session"
            return n, None

        return kill_points.try_points(points, try_point, total, "crash points", "consistent")


if __name__ == "__main__":
    sys.exit(main())
