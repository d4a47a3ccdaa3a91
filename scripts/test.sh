#!/usr/bin/env bash
# Sets up, builds and runs every test: unit and end-to-end tests under the dev preset (warnings are
# errors) and under AddressSanitizer + UndefinedBehaviorSanitizer, then each fuzz target briefly.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc)
fuzz_seconds=${CITYLOOM_FUZZ_SECONDS:-30}

echo "== format"
git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'tools/*.cpp' 'tools/*.h' 'server/*.cpp' 'server/*.h' |
    xargs clang-format --dry-run -Werror

for preset in dev asan; do
    echo "== $preset: build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j"$jobs"
    echo "== $preset: tests"
    ctest --preset "$preset" -j"$jobs"
done

echo "== fuzz: ${fuzz_seconds}s per target"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$jobs"
for target in build/fuzz/tests/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    corpus=$(mktemp -d)
    "$target" -max_total_time="$fuzz_seconds" -print_final_stats=0 "$corpus" 2>&1 | tail -n 2
    rm -rf "$corpus"
done
echo "== web: the page in headless Chromium"
# Sets up its own toolchain (Debian's emscripten and chromium, the libraries in build/web-sysroot, built
# once per checkout), builds the page with em++ (every source of the game compiles with both standard
# libraries) and plays it in the browser, with the dev build's time server serving the page.
bash scripts/web-setup.sh
cmake --preset web >/dev/null
cmake --build --preset web -j"$jobs" --target cityloom
[ -d tests/web/node_modules/puppeteer-core ] || (cd tests/web && npm ci --no-audit --no-fund)
node tests/web/page.test.mjs --server build/dev/server/cityloom-timeserver --page build/web/src/app
echo "== all tests passed"
