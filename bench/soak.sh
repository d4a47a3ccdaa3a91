#!/usr/bin/env bash
# An 8-hour headless soak: the hour of play of hour_of_play.sh, eight times over in one process on an
# SQLite save, with the resident memory read at the end of every hour. Passes when the last hour's
# resident memory is within 5 MB of the first hour's.
#   bench/soak.sh path/to/cityloom [HOURS]
set -euo pipefail
bin=${1:?path to cityloom}
hours=${2:-8}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"; [[ -n ${GAME_PID:-} ]] && kill "$GAME_PID" 2>/dev/null || true' EXIT

"$here/hour_of_play.sh" --hour >"$work/hour.script"

coproc GAME { exec "$bin" --headless --save "$work/save.sqlite3" --seed 1 2>/dev/null; }
exec 3>&"${GAME[1]}" 4<&"${GAME[0]}"

# Sends commands, then waits for the answer of a `scene` query: everything before it has run.
sync_after() {
    cat "$1" >&3
    echo "scene" >&3
    local line
    while IFS= read -r line <&4; do
        [[ $line == '{"scene":'* ]] && return 0
    done
    echo "cityloom ended early" >&2
    exit 1
}

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$GAME_PID/status"; }

{
    echo "pref set maxAllTreeQuarrytop int 20"
    echo "pref set DiaCount_Quarrytop int 5000"
    echo "pref set currentCoolTreeQuarrytop int 3"
    echo "load Play_01"
} >"$work/start.script"
sync_after "$work/start.script"

first=0
last=0
t0=$(date +%s%N)
for hour in $(seq 1 "$hours"); do
    sync_after "$work/hour.script"
    kb=$(rss_kb)
    ((hour == 1)) && first=$kb
    last=$kb
    echo "hour $hour: resident $((kb / 1024)).$(((kb % 1024) * 10 / 1024)) MB"
done
t1=$(date +%s%N)
echo "quit" >&3
wait "$GAME_PID" || true
GAME_PID=

growth=$((last - first))
echo "$hours hours of play in $(((t1 - t0) / 1000000)) ms; resident memory from hour 1 to hour $hours:" \
    "$((growth / 1024)).$(((growth < 0 ? -growth : growth) % 1024 * 10 / 1024)) MB"
if ((growth > 5 * 1024 || growth < -5 * 1024)); then
    echo "FAIL: not flat within 5 MB" >&2
    exit 1
fi
echo "flat within 5 MB"
