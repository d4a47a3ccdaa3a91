#!/usr/bin/env bash
# The windowed game under Xvfb: time from asking for the window to its first presented frame, peak
# memory and CPU use while it idles at 60 frames a second. Prints the median of RUNS runs.
#
#   bench/render_window.sh [BINARY] [RUNS] [SECONDS]
#
# Needs xvfb-run (Debian package xvfb). Each run plays on a fresh temporary save and ends with
# SIGTERM, which the window treats as a close.
set -euo pipefail
bin=${1:-build/dev/src/app/cityloom}
runs=${2:-5}
secs=${3:-4}
command -v xvfb-run >/dev/null || { echo "xvfb-run not found (apt-get install xvfb)" >&2; exit 2; }
[ -x "$bin" ] || { echo "no game binary at $bin" >&2; exit 2; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT

first=() peak=() cpu=() fps=()
for ((i = 0; i < runs; i++)); do
    xvfb-run -a -s "-screen 0 1080x1920x24" bash -c "\"$bin\" --fresh 2>\"$log\" & pid=\$!; sleep $secs; kill -TERM \$pid; wait \$pid"
    first+=("$(sed -n 's/.*first frame presented \([0-9.]*\) ms.*/\1/p' "$log")")
    peak+=("$(sed -n 's/.*peak memory \([0-9.]*\) MB.*/\1/p' "$log")")
    cpu+=("$(sed -n 's/.*CPU \([0-9.]*\)% of one core.*/\1/p' "$log")")
    fps+=("$(sed -n 's/.*frames (\([0-9.]*\) fps).*/\1/p' "$log")")
done
grep -m1 "renderer" "$log" >&2 || true

median() { printf '%s\n' "$@" | sort -g | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
echo "runs: $runs of ${secs}s"
echo "first frame (ms):  median $(median "${first[@]}")   all: ${first[*]}"
echo "peak memory (MB):  median $(median "${peak[@]}")   all: ${peak[*]}"
echo "CPU (% of a core): median $(median "${cpu[@]}")   all: ${cpu[*]}"
echo "frame rate (fps):  median $(median "${fps[@]}")"
