#!/usr/bin/env bash
# Start to first presented frame under Xvfb, the game beside a bare SDL2 window that shows one
# full-window picture, alternating in one run: the median of RUNS runs of each and their ratio. Both
# count from asking for the window, the start of the video driver included; the second ratio leaves
# that start (the same fixed cost in both) out of both.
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
run() { # COMMAND... : prints the first-frame milliseconds and the video driver's start
    xvfb-run -a -s "-screen 0 1080x1920x24" bash -c "$* 2>\"$log\" & pid=\$!; sleep 1.5; kill -TERM \$pid; wait \$pid" || true
    local line
    line=$(grep -m 1 'first frame presented' "$log" || true)
    echo "$(sed -n 's/.*first frame presented \([0-9.]*\) ms.*/\1/p' <<<"$line") $(sed -n 's/.*video driver \([0-9.]*\).*/\1/p' <<<"$line")"
    [[ -n ${FIRST_FRAME_VERBOSE:-} ]] && echo "$line" >&2 || true
}
g=() b=() gv=() bv=()
for ((i = 0; i < runs; i++)); do
    read -r t v < <(run "\"$game\" --fresh"); g+=("$t"); gv+=("$(awk -v a="$t" -v b="$v" 'BEGIN {print a - b}')")
    read -r t v < <(run "\"$bare\" 540 960 \"$picture\""); b+=("$t"); bv+=("$(awk -v a="$t" -v b="$v" 'BEGIN {print a - b}')")
done
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
mg=$(median "${g[@]}") mb=$(median "${b[@]}") mgv=$(median "${gv[@]}") mbv=$(median "${bv[@]}")
echo "first frame (ms), median of $runs: game $mg, bare SDL2 window $mb, ratio $(ratio "$mg" "$mb")"
echo "  without the video driver's start: game $mgv, bare SDL2 window $mbv, ratio $(ratio "$mgv" "$mbv")"
