#!/usr/bin/env python3
"""Kills `--import` after each write-side call on the save's files and checks the next start.

Usage: import_kills.py CITYLOOM KILLAFTER_SO

The import replaces a save holding gold 222 with an export holding gold 111. For each crash point N (a
sample of CITYLOOM_IMPORT_SAMPLE, default 60, spread over the whole import) it is killed after call N;
the next start must read one of the two golds, find no damaged file, and leave nothing of the staging
store (save.sqlite3.import with its WAL, SHM, lock and mark) behind. Prints "import kills: tried T,
clean C" and exits 1 unless C == T.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

import kill_points

CLOCK = "2026-03-01 09:00:00"


def run(game, args, env_extra=None, script=None):
    env = dict(os.environ)
    env.update(env_extra or {})
    return subprocess.run([game, "--seed", "1", "--clock", CLOCK] + args, input=script, capture_output=True,
                          text=True, env=env, timeout=120)


def gold(game, save):
    out = run(game, ["--headless", "--save", save], script="pref get GoldQuarrytop\n")
    for line in out.stdout.splitlines():
        if line.startswith("{"):
            return json.loads(line).get("value"), out
    return None, out


def main():
    game, lib = sys.argv[1], os.path.abspath(sys.argv[2])
    preload = kill_points.preload(lib)
    with tempfile.TemporaryDirectory(prefix="cityloom-import-") as tmp:
        base = os.path.join(tmp, "base")
        save = os.path.join(base, "save.sqlite3")
        export = os.path.join(tmp, "export.txt")
        run(game, ["--headless", "--save", save], script="pref set GoldQuarrytop string 111\n")
        if run(game, ["--save", save, "--export", export]).returncode != 0:
            print("the export failed")
            return 1
        run(game, ["--headless", "--save", save], script="pref set GoldQuarrytop string 222\n")
        shutil.rmtree(os.path.join(base, "snapshots"), ignore_errors=True)

        ref_dir = os.path.join(tmp, "ref")
        shutil.copytree(base, ref_dir)
        ref_save = os.path.join(ref_dir, "save.sqlite3")
        count_file = os.path.join(tmp, "count")
        ref = run(game, ["--save", ref_save, "--import", export],
                  dict(preload, CITYLOOM_KILL_PATH=ref_save, CITYLOOM_KILL_COUNT=count_file))
        if ref.returncode != 0:
            print("the import itself failed:", ref.returncode, ref.stderr[-2000:])
            return 1
        with open(count_file) as f:
            total = int(f.read())
        sample = int(os.environ.get("CITYLOOM_IMPORT_SAMPLE", "60"))
        step = max(1, total // sample)
        points = sorted(set(list(range(1, total + 1, step)) + [total]))

        def try_point(n):
            here = os.path.join(tmp, f"n{n}")
            shutil.copytree(base, here)
            saved = os.path.join(here, "save.sqlite3")
            killed = run(game, ["--save", saved, "--import", export],
                         dict(preload, CITYLOOM_KILL_PATH=saved, CITYLOOM_KILL_AFTER=str(n)))
            if killed.returncode not in (-9, 0):
                return n, f"the import ended with status {killed.returncode}"
            got, again = gold(game, saved)
            if again.returncode != 0:
                return n, f"the next start failed with status {again.returncode}: {again.stderr.strip()[-300:]}"
            if "damaged" in again.stderr:
                return n, f"the next start found a damaged save: {again.stderr.strip()[-300:]}"
            if got not in ("111", "222"):
                return n, f"the next start reads gold {got}"
            left = sorted(name for name in os.listdir(here) if ".import" in name)
            if left:
                return n, f"left behind: {', '.join(left)}"
            return n, None

        return kill_points.try_points(points, try_point, total, "import kills", "clean")


if __name__ == "__main__":
    sys.exit(main())
