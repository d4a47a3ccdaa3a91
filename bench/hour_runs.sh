# Sourced by the whole-process hour benchmarks. hour_runs BIN SCRIPT RUNS WORK LABEL plays SCRIPT (one
# hour of game time) RUNS times, each on a new SQLite save in WORK with seeds 1..RUNS, prints a line
# per run and then the median and the spread of how many times faster than real time the hour played.
hour_runs() {
    local bin=$1 script=$2 runs=$3 work=$4 label=$5 run t0 t1 ms ratios=() sorted n
    for run in $(seq "$runs"); do
        rm -f "$work"/save.sqlite3*
        t0=$(date +%s%N)
        "$bin" --headless --save "$work/save.sqlite3" --seed "$run" --script "$script" >"$work/out" 2>/dev/null ||
            true
        t1=$(date +%s%N)
        ms=$(((t1 - t0) / 1000000))
        ratios+=($((3600 * 1000 / (ms > 0 ? ms : 1))))
        echo "$label, run $run: $ms ms, $(tail -n 1 "$work/out" | cut -c1-120)"
    done
    sorted=($(printf '%s\n' "${ratios[@]}" | sort -n))
    n=${#sorted[@]}
    echo "$label over $n runs: median ${sorted[n / 2]}x real time, slowest ${sorted[0]}x, fastest ${sorted[n - 1]}x"
}
