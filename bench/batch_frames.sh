#!/usr/bin/env bash
# The game's real frames (render_bench's Game benchmarks) drawn one call at a time and in batches, side
# by side in one run: on SDL's software renderer (the window's choice without a GPU) and on its OpenGL
# renderer (under Xvfb a software OpenGL, as a browser's software WebGL), vsync off. Rounds alternate
# between the two ways so that a busy machine weighs on both alike; prints the median of ROUNDS for
# each frame (wall time, and the main thread's CPU time: what submitting the frame costs, beside the
# software OpenGL's own threads), with the renderer's draw calls per frame.
#
#   bench/batch_frames.sh [BUILD-DIR] [ROUNDS]
set -euo pipefail
build=${1:-build/dev}
rounds=${2:-3}
bench=$build/bench/render_bench
command -v xvfb-run >/dev/null || { echo "xvfb-run not found (apt-get install xvfb)" >&2; exit 2; }
[ -x "$bench" ] || { echo "no render_bench in $build" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

for ((r = 0; r < rounds; r++)); do
    for renderer in software accelerated; do
        for batch in 0 1; do
            # The accelerated renderer's teardown may crash in the system's OpenGL at exit: the
            # figures are printed by then.
            CITYLOOM_RENDERER=$renderer CITYLOOM_BATCH=$batch SDL_RENDER_VSYNC=0 xvfb-run -a \
                "$bench" --benchmark_filter='Game(Board|Dim|Undimmed|Merge)Frame' --benchmark_min_time=0.3 \
                2>/dev/null | grep '^BM_' >"$out/$renderer-$batch-$r" || true
        done
    done
done

median() { sort -g | awk '{a[NR] = $1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
printf '%-18s %-12s %22s %6s %22s %6s\n' frame renderer "one by one (wall/CPU)" draws "batched (wall/CPU)" draws
for renderer in software accelerated; do
    for name in $(awk '{print $1}' "$out/$renderer-0-0"); do
        row=()
        for batch in 0 1; do
            wall=$(cat "$out/$renderer-$batch-"* | awk -v n="$name" '$1 == n {print $2}' | median)
            cpu=$(cat "$out/$renderer-$batch-"* | awk -v n="$name" '$1 == n {print $4}' | median)
            row+=("$wall / $cpu ms")
            row+=("$(awk -v n="$name" '$1 == n {for (i = 1; i <= NF; i++) if ($i ~ /^draws=/) print substr($i, 7)}' \
                "$out/$renderer-$batch-0")")
        done
        printf '%-18s %-12s %22s %6s %22s %6s\n' "${name#BM_}" "$renderer" "${row[@]}"
    done
done
