#!/bin/sh
# Window sessions recorded with `cityloom --record FILE` (tests/e2e/recorded/*.script), replayed headless
# on a new save: each replay must store what the window stored, entry for entry. The recorded save's
# export is NAME.export, without the incomes the balance table gives every building and the entry
# count, so a new table needs no new recordings.
# Usage: replay_recorded.sh CITYLOOM FOLDER
game="$1"
folder="$2"
work=$(mktemp -d "${TMPDIR:-/tmp}/cityloom-replay.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
for script in "$folder"/*.script; do
    name=$(basename "$script" .script)
    # The header's replay line: --seed N --lang L --clock "T".
    header=$(sed -n 2p "$script")
    seed=$(echo "$header" | sed -n 's/.*--seed \([0-9]*\).*/\1/p')
    lang=$(echo "$header" | sed -n 's/.*--lang \([a-z]*\).*/\1/p')
    clock=$(echo "$header" | sed -n 's/.*--clock "\([0-9: -]*\)".*/\1/p')
    if [ -z "$seed" ] || [ -z "$lang" ] || [ -z "$clock" ]; then
        echo "FAIL $name: no replay line in its header"; failures=$((failures + 1)); continue
    fi
    save="$work/$name/save.sqlite3"
    if ! "$game" --headless --seed "$seed" --lang "$lang" --clock "$clock" --save "$save" --script "$script" \
        >"$work/$name.out" 2>"$work/$name.err"; then
        echo "FAIL $name: the replay failed"; cat "$work/$name.out" "$work/$name.err"; failures=$((failures + 1)); continue
    fi
    "$game" --save "$save" --export "$work/$name.txt" >/dev/null 2>&1 || { echo "FAIL $name: no export"; failures=$((failures + 1)); continue; }
    grep -v -e '_goldPerSec	' -e '^entries ' "$work/$name.txt" >"$work/$name.got"
    if cmp -s "$work/$name.got" "${script%.script}.export"; then
        echo "ok   $name"
    else
        echo "FAIL $name: the replay stored otherwise than the window:"
        diff "${script%.script}.export" "$work/$name.got" | head -n 20
        failures=$((failures + 1))
    fi
done
exit "$failures"
