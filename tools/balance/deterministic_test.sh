#!/bin/sh
# Two short simulator runs with one seed must write the same samples and level times.
#   deterministic_test.sh BALANCE CITYLOOM
set -u
out=$(mktemp -d) || exit 2
trap 'rm -rf "$out"' EXIT
for run in a b; do
    "$1" simulate --hours 0.05 --seed 7 --game "$2" --out "$out/$run" --no-plots --quiet >/dev/null || exit 1
done
# The run must have played: a level above the first and more than the first sample.
[ "$(wc -l <"$out/a/levels.csv")" -ge 3 ] || { echo "the player reached no level" >&2; exit 1; }
[ "$(wc -l <"$out/a/samples.csv")" -ge 6 ] || { echo "too few samples" >&2; exit 1; }
cmp "$out/a/samples.csv" "$out/b/samples.csv" && cmp "$out/a/levels.csv" "$out/b/levels.csv"
