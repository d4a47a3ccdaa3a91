#!/usr/bin/env bash
# An idle hour through `cityloom --headless` on an SQLite save: the board is laid with 1, 10 and 100
# buildings of many levels (level 1 + k mod 40 for building k, row by row), nothing is touched, and
# the game runs 3,600 s of 60 fps frames. Prints, per board size, how many times faster than real
# time the hour plays: the median and the spread of N runs (default 3).
#   bench/idle_hour.sh path/to/cityloom [N] [SIZES...]
set -euo pipefail
source "$(dirname "$0")/hour_runs.sh"
bin=${1:?path to cityloom}
runs=${2:-3}
shift $(($# < 2 ? $# : 2))
sizes=("$@")
((${#sizes[@]})) || sizes=(1 10 100)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

layout() {
    local n=$1 k entries=()
    for ((k = 0; k < n; ++k)); do entries+=("$((k % 10)).$((k / 10)).$((1 + k % 40))"); done
    local IFS=,
    echo "${entries[*]}"
}

for size in "${sizes[@]}"; do
    {
        echo "pref set TileListQuarrytop string $(layout "$size")"
        echo "pref set ObjChildCountQuarrytop int $size"
        echo "pref set maxAllTreeQuarrytop int 100"
        echo "load Play_01"
        echo "wait 3600"
        echo "state"
    } >"$work/idle.script"
    hour_runs "$bin" "$work/idle.script" "$runs" "$work" "idle hour, $size buildings"
done
