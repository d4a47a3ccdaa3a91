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

# The test builds (test-dev, test-asan, test-fuzz) are the dev, asan and fuzz presets built as unity
# builds, the optimised ones without debug info, in folders of their own: a clean checkout builds them
# in about half the time, and the developer's own build folders stay as they are.
for preset in dev asan; do
    echo "== $preset: build ($SECONDS s)"
    cmake --preset "test-$preset" >/dev/null
    cmake --build --preset "test-$preset" -j"$jobs"
    echo "== $preset: tests ($SECONDS s)"
    ctest --preset "test-$preset" -j"$jobs"
done

echo "== fuzz: ${fuzz_seconds}s per target ($SECONDS s)"
cmake --preset test-fuzz >/dev/null
cmake --build --preset test-fuzz -j"$jobs"
for target in build/test-fuzz/tests/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    corpus=$(mktemp -d)
    "$target" -max_total_time="$fuzz_seconds" -print_final_stats=0 "$corpus" 2>&1 | tail -n 2
    rm -rf "$corpus"
done
echo "== web: the page in headless Chromium ($SECONDS s)"
# Sets up its own toolchain (Debian's emscripten and chromium, the libraries in build/web-sysroot, built
# once per checkout), builds the page with em++ (every source of the game compiles with both standard
# libraries) and plays it in the browser, with the test-dev build's time server serving the page.
bash scripts/web-setup.sh
cmake --preset web >/dev/null
cmake --build --preset web -j"$jobs" --target cityloom
[ -d tests/web/node_modules/puppeteer-core ] || (cd tests/web && npm ci --no-audit --no-fund)
node tests/web/page.test.mjs --server build/test-dev/server/cityloom-timeserver --page build/web/page
echo "== all tests passed ($SECONDS s)"
