#!/usr/bin/env bash
# An idle hour through `cityloom --headless` on an SQLite save: the board is laid with 1, 10 and 100
# buildings of many levels (level 1 + k mod 40 for building k, row by row), nothing is touched, and
# the game runs 3,600 s of 60 fps frames. Two more boards follow: 100 buildings owning all 60 levels
# (level 1 + k mod 60), and the same with a 1,000-digit gold amount. Prints, per board, how many times
# faster than real time the hour plays: the median and the spread of N runs (default 3).
#   bench/idle_hour.sh path/to/cityloom [N] [BOARDS...]
# A board is a size (levels 1-40), "all60" or "all60-gold1000"; the default is all five.
set -euo pipefail
source "$(dirname "$0")/hour_runs.sh"
bin=${1:?path to cityloom}
runs=${2:-3}
shift $(($# < 2 ? $# : 2))
sizes=("$@")
((${#sizes[@]})) || sizes=(1 10 100 all60 all60-gold1000)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

layout() {
    local n=$1 levels=${2:-40} k entries=()
    for ((k = 0; k < n; ++k)); do entries+=("$((k % 10)).$((k / 10)).$((1 + k % levels))"); done
    local IFS=,
    echo "${entries[*]}"
}

for board in "${sizes[@]}"; do
    size=$board levels=40 gold=
    case $board in
    all60) size=100 levels=60 ;;
    all60-gold1000) size=100 levels=60 gold=9$(printf '%0999d' 0) ;;
    esac
    {
        echo "pref set TileListQuarrytop string $(layout "$size" "$levels")"
        echo "pref set ObjChildCountQuarrytop int $size"
        echo "pref set maxAllTreeQuarrytop int 100"
        # Every level reached, so the lists show every row.
        echo "pref set TreeLevelIntQuarrytop int $levels"
        if [[ -n $gold ]]; then echo "pref set GoldQuarrytop string $gold"; fi
        echo "load Play_01"
        echo "wait 3600"
        echo "state"
    } >"$work/idle.script"
    hour_runs "$bin" "$work/idle.script" "$runs" "$work" "idle hour, $board buildings"
done
