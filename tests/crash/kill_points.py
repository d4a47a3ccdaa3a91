"""What the kill tests share: the preloaded library that kills the game after a given write-side call,
and the crash points tried side by side with a line for each one that went wrong."""
import os
from concurrent.futures import ThreadPoolExecutor


def preload(lib):
    """The environment that loads the killing library into the game, also into a sanitized one."""
    return {"LD_PRELOAD": lib, "ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "") + ":verify_asan_link_order=0"}


def try_points(points, try_point, total, what, good):
    """Runs try_point(n) for every point, some at a time; each returns (n, None) or (n, why it went wrong).
    Prints the first 20 faults and "WHAT: tried T of TOTAL, GOOD C"; returns the exit status."""
    workers = max(2, min(8, os.cpu_count() or 2))
    with ThreadPoolExecutor(max_workers=workers) as pool:
        results = list(pool.map(try_point, points))
    bad = [(n, why) for n, why in results if why]
    for n, why in bad[:20]:
        print(f"crash point {n}: {why}")
    print(f"{what}: tried {len(points)} of {total}, {good} {len(points) - len(bad)}")
    return 0 if not bad else 1
