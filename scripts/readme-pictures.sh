#!/usr/bin/env bash
# Renders the README pictures: docs/pictures/NAME.png from docs/pictures/NAME.script, each on a fresh
# save with seed 1. A script's first line may give extra options: "# args: --lang ko".
#   scripts/readme-pictures.sh [BUILD_DIR]      (default build/dev)
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/dev}/src/app/cityloom"
[ -x "$game" ] || { echo "readme-pictures: build the game first ($game is missing)" >&2; exit 2; }
for script in docs/pictures/*.script; do
    name="${script%.script}"
    args=$(head -n 1 "$script" | sed -n 's/^#[[:space:]]*args:[[:space:]]*//p')
    # shellcheck disable=SC2086 # the options are words on purpose
    CITYLOOM_ASSETS="$PWD/assets" "$game" --screenshot "$name.png" --script "$script" --fresh --seed 1 $args 2>/dev/null
    echo "wrote $name.png"
done
