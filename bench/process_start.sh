#!/usr/bin/env bash
# Whole process: `cityloom --headless --fresh` on an empty script, start to exit. Prints the median
# and the spread of N runs (default 30). Usage: bench/process_start.sh path/to/cityloom [N]
set -euo pipefail
bin=${1:?path to cityloom}
runs=${2:-30}
times=()
for _ in $(seq "$runs"); do
    t0=$(date +%s%N)
    "$bin" --headless --fresh </dev/null >/dev/null 2>&1
    t1=$(date +%s%N)
    times+=($(((t1 - t0) / 1000)))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
n=${#sorted[@]}
echo "start to exit over $n runs: median $((sorted[n / 2] / 1000)).$(((sorted[n / 2] % 1000) / 100)) ms," \
    "fastest $((sorted[0] / 1000)) ms, slowest $((sorted[n - 1] / 1000)) ms"
