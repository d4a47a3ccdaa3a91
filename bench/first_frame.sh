#!/usr/bin/env bash
# Start to first presented frame under Xvfb, the game beside a bare SDL2 window that shows one
# full-window picture, alternating in one run: the median of RUNS runs of each and their ratio.
#   bench/first_frame.sh [BUILD_DIR] [RUNS]
set -euo pipefail
dir=${1:-build/dev}
runs=${2:-9}
game=$dir/src/app/cityloom
bare=$dir/bench/bare_window
command -v xvfb-run >/dev/null || { echo "xvfb-run not found (apt-get install xvfb)" >&2; exit 2; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
picture=$(dirname "$0")/../assets/sprites/ui/bg_sky.png
run() { # COMMAND... : prints the first-frame milliseconds
    xvfb-run -a -s "-screen 0 1080x1920x24" bash -c "$* 2>\"$log\" & pid=\$!; sleep 1.5; kill -TERM \$pid; wait \$pid" || true
    sed -n 's/.*first frame presented \([0-9.]*\) ms.*/\1/p' "$log" | head -n 1
}
g=() b=()
for ((i = 0; i < runs; i++)); do
    g+=("$(run "\"$game\" --fresh")")
    b+=("$(run "\"$bare\" 540 960 \"$picture\"")")
done
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
mg=$(median "${g[@]}") mb=$(median "${b[@]}")
echo "first frame (ms), median of $runs: game $mg, bare SDL2 window $mb, ratio $(awk -v a="$mg" -v b="$mb" 'BEGIN {printf "%.2f", a / b}')"
