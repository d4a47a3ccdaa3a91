#!/bin/sh
# Four in-game days of the diligent player must stay inside the designed curve's band: the highest
# level at the end of each day between the band's bounds (pacing_band.csv, from docs/balance.md).
#   pacing_test.sh BALANCE CITYLOOM BAND
set -u
out=$(mktemp -d) || exit 2
trap 'rm -rf "$out"' EXIT
"$1" simulate --profile diligent --days 4 --seed 1 --game "$2" --out "$out" --no-plots --quiet >/dev/null || exit 1
python3 - "$out/diligent/samples.csv" "$3" <<'PY'
import csv, sys
samples = list(csv.DictReader(open(sys.argv[1])))
band = list(csv.DictReader(open(sys.argv[2])))
failed = False
for row in band:
    day = int(row["day"])
    levels = [int(s["level"]) for s in samples if float(s["day"]) < day]
    level = max(levels) if levels else 1
    lo, hi = int(row["min_level"]), int(row["max_level"])
    ok = lo <= level <= hi
    failed |= not ok
    print("day {}: level {} (band {} to {}){}".format(day, level, lo, hi, "" if ok else "  <- outside"))
sys.exit(1 if failed else 0)
PY
