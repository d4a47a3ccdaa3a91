#!/bin/sh
# Plays one headless script and compares what the game printed with the expected answers.
#   run_e2e.sh CITYLOOM SCRIPT
# The script's first line may give extra options, quoted as in a shell: "# args: --lang ko" or
# "# args: --clock \"2026-05-01 10:00:00\"". Standard error (the log) is
# not compared. The expected answers are SCRIPT with ".script" replaced by ".expected".
set -u
game=$1
script=$2
expected="${script%.script}.expected"
[ -f "$expected" ] || { echo "missing $expected" >&2; exit 2; }

args=$(head -n 1 "$script" | sed -n 's/^#[[:space:]]*args:[[:space:]]*//p')
out=$(mktemp) || exit 2
trap 'rm -f "$out"' EXIT

# The options are read as the shell reads words, so a quoted value may hold blanks (--clock "...").
eval "set -- $args"
"$game" --headless --fresh --seed 1 "$@" --script "$script" >"$out" 2>/dev/null
status=$?
# 1 only says a command answered with an error line, which the expected answers hold too.
if [ "$status" -gt 1 ]; then
    echo "cityloom stopped with status $status on $script" >&2
    exit 1
fi
diff -u "$expected" "$out"
