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

# The test builds (test-dev, test-asan, test-fuzz) are the dev, asan and fuzz presets, the optimised
# ones without debug info, in folders of their own; test-asan and test-fuzz are unity builds (a clean
# checkout builds them in about half the time), test-dev is the plain build the developers use, so a
# file that only compiles inside a unity batch fails here. The developer's own folders stay as they are.
for preset in dev asan; do
    echo "== $preset: build ($SECONDS s)"
    cmake --preset "test-$preset" >/dev/null
    cmake --build --preset "test-$preset" -j"$jobs"
    echo "== $preset: tests ($SECONDS s)"
    ctest --preset "test-$preset" -j"$jobs"
done

# ThreadSanitizer over the tests whose code runs on more than one thread (labelled "threads": the
# save's checkpoint worker, web requests and their watchdog, the start-up loader, the window's scene
# build, videos rewarded from another thread); only those tests and the game are built.
echo "== tsan: build and the threaded tests ($SECONDS s)"
cmake --preset test-tsan >/dev/null
cmake --build --preset test-tsan -j"$jobs"
ctest --preset test-tsan -j"$jobs"

echo "== fuzz: ${fuzz_seconds}s per target ($SECONDS s)"
cmake --preset test-fuzz >/dev/null
cmake --build --preset test-fuzz -j"$jobs"
for target in build/test-fuzz/tests/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    corpus=$(mktemp -d) # new finds go here; the committed seeds are read from tests/fuzz/corpus
    seeds="tests/fuzz/corpus/$(basename "$target" | sed 's/^fuzz_//')"
    "$target" -max_total_time="$fuzz_seconds" -print_final_stats=0 "$corpus" "$seeds" 2>&1 | tail -n 2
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
