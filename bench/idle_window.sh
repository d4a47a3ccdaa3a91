#!/usr/bin/env bash
# An idle game window next to a bare SDL2 window, both under Xvfb and side by side in one run:
# CPU share of one core while nothing happens (sampled from /proc after a warm-up, so start-up work
# is left out) and peak memory. The game plays a full board of 100 buildings of mixed levels.
#
#   bench/idle_window.sh [BUILD_DIR] [RUNS] [SECONDS]
set -euo pipefail
dir=${1:-build/dev}
runs=${2:-5}
secs=${3:-8}
warm=3
game=$dir/src/app/cityloom
bare=$dir/bench/bare_window
command -v xvfb-run >/dev/null || { echo "xvfb-run not found (apt-get install xvfb)" >&2; exit 2; }
[ -x "$game" ] && [ -x "$bare" ] || { echo "build cityloom and bare_window in $dir first" >&2; exit 2; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A full board, written through the game's own store.
{
    layout=""
    for ((i = 0; i < 100; i++)); do layout+="${layout:+,}$((i % 10)).$((i / 10)).$((1 + (i * 7) % 60))"; done
    echo "pref set TileListQuarrytop string $layout"
    echo "pref set ObjChildCountQuarrytop int 100"
    echo "pref set TreeLevelIntQuarrytop int 60"
    echo "quit"
} >"$tmp/board.script"
"$game" --headless --save "$tmp/board.sqlite3" --script "$tmp/board.script" 2>/dev/null

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)

# Runs one program under its own Xvfb; prints "CPU% PEAK_MB".
measure() {
    xvfb-run -a -s "-screen 0 1080x1920x24" bash -c "
        $1 2>\"$tmp/log\" & pid=\$!
        sleep $warm; a=\$(awk '{print \$14 + \$15}' /proc/\$pid/stat)
        sleep $secs; b=\$(awk '{print \$14 + \$15}' /proc/\$pid/stat)
        kill -TERM \$pid; wait \$pid
        echo \$a \$b >\"$tmp/ticks\""
    read -r a b <"$tmp/ticks"
    peak=$(sed -n 's/.*peak memory \([0-9.]*\) MB.*/\1/p' "$tmp/log" | tail -1)
    awk -v a="$a" -v b="$b" -v hz="$hz" -v s="$secs" -v p="$peak" 'BEGIN {printf "%.2f %s\n", 100 * (b - a) / hz / s, p}'
}

gcpu=() gmem=() bcpu=() bmem=()
for ((i = 0; i < runs; i++)); do
    cp "$tmp/board.sqlite3" "$tmp/play.sqlite3"
    read -r c m < <(measure "\"$game\" --save \"$tmp/play.sqlite3\"")
    gcpu+=("$c"); gmem+=("$m")
    read -r c m < <(measure "\"$bare\" 540 960")
    bcpu+=("$c"); bmem+=("$m")
done

median() { printf '%s\n' "$@" | sort -g | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
echo "runs: $runs, idle window of ${secs}s after ${warm}s"
echo "idle CPU (% of a core): game $(median "${gcpu[@]}")  bare SDL2 60 fps $(median "${bcpu[@]}")   game all: ${gcpu[*]}"
echo "peak memory (MB):       game $(median "${gmem[@]}")  bare SDL2 $(median "${bmem[@]}")   game all: ${gmem[*]}"
