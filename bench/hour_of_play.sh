#!/usr/bin/env bash
# A scripted hour of play through `cityloom --headless` on an SQLite save: the generator tapped as its
# stock refills, drags that merge or bounce back, taps for gold, the refill-all button now and then
# and an auto-merge run every three minutes. Prints how many times faster than real time the hour
# plays: the median and the spread of N runs (default 5).
#   bench/hour_of_play.sh path/to/cityloom [N]
#   bench/hour_of_play.sh --hour        one hour of driver commands on standard output (for soak.sh)
set -euo pipefail
source "$(dirname "$0")/hour_runs.sh"

# One hour of play as driver commands; no command queries anything, so nothing is printed except the
# error lines of refused taps (a hidden or locked button), which a player meets too.
print_hour() {
    local minute second
    for minute in $(seq 0 59); do
        for second in 0 15 30 45; do
            echo "tap TreeCoolMake"
            echo "wait 2"
            # Neighbours along the first row, where the generator puts its buildings: a merge when
            # the levels match, otherwise the building goes back.
            echo "drag $(((minute + second / 15) % 5 + 1)) 0 $(((minute + second / 15) % 5)) 0"
            echo "wait 1"
            echo "tap ClickButton"
            echo "tap ClickButton"
            echo "wait 12"
        done
        if ((minute % 3 == 0)); then echo "tap AutoItemOn"; fi
        if ((minute % 5 == 4)); then echo "tap ItemTreeMax"; fi
    done
}

if [[ ${1:-} == --hour ]]; then
    print_hour
    exit 0
fi

bin=${1:?path to cityloom}
runs=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

{
    # A player some way in: a larger board and diamonds for the auto runs and refills.
    echo "pref set maxAllTreeQuarrytop int 20"
    echo "pref set DiaCount_Quarrytop int 500"
    echo "pref set currentCoolTreeQuarrytop int 3"
    echo "load Play_01"
    print_hour
    echo "state"
} >"$work/hour.script"

hour_runs "$bin" "$work/hour.script" "$runs" "$work" "one hour of play"
