#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game (e.g. --lang ko, --fresh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target cityloom
exec build/release/src/app/cityloom "$@"
