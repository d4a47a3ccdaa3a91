#!/bin/sh
# Two short simulator runs with one seed must write the same samples and level times.
#   deterministic_test.sh BALANCE CITYLOOM
set -u
out=$(mktemp -d) || exit 2
trap 'rm -rf "$out"' EXIT
for run in a b; do
    "$1" simulate --profile greedy --hours 0.05 --seed 7 --game "$2" --out "$out/$run" --no-plots --quiet \
        >/dev/null || exit 1
done
# The run must have played: a level above the first and more than the first sample.
[ "$(wc -l <"$out/a/greedy/levels.csv")" -ge 3 ] || { echo "the player reached no level" >&2; exit 1; }
[ "$(wc -l <"$out/a/greedy/samples.csv")" -ge 3 ] || { echo "too few samples" >&2; exit 1; }
for f in samples levels events; do
    cmp "$out/a/greedy/$f.csv" "$out/b/greedy/$f.csv" || exit 1
done
