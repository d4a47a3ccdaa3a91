#!/usr/bin/env bash
# Sets up, builds and runs every test: unit and end-to-end tests under the dev preset (warnings are
# errors) and under AddressSanitizer + UndefinedBehaviorSanitizer, then each fuzz target briefly, then
# the web page in headless Chromium. Each step prints "== NAME (seconds so far)"; a failing step says
# "== FAILED in step NAME".
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
fuzz_seconds=${CITYLOOM_FUZZ_SECONDS:-30}

# step NAME: starts the step called NAME; a failure from here on until the next step names it.
current_step=""
step() {
    current_step=$1
    echo "== $1 ($SECONDS s)"
}
trap 'status=$?; [ $status -eq 0 ] || echo "== FAILED in step \"$current_step\" (status $status, after $SECONDS s)" >&2' EXIT

step "set-up"
bash scripts/setup.sh

step "format"
git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'tools/*.cpp' 'tools/*.h' 'server/*.cpp' 'server/*.h' |
    xargs clang-format --dry-run -Werror

# The test builds (test-dev, test-asan, test-fuzz) are the dev, asan and fuzz presets, the optimised
# ones without debug info, in folders of their own; test-asan and test-fuzz are unity builds (a clean
# checkout builds them in about half the time), test-dev is the plain build the developers use, so a
# file that only compiles inside a unity batch fails here. The developer's own folders stay as they are.
for preset in dev asan; do
    step "$preset: build"
    cmake --preset "test-$preset" >/dev/null
    cmake --build --preset "test-$preset" -j"$jobs"
    step "$preset: tests"
    ctest --preset "test-$preset" -j"$jobs"
done

# ThreadSanitizer over the tests whose code runs on more than one thread (labelled "threads": the
# save's checkpoint worker, web requests and their watchdog, the start-up loader, the window's scene
# build, videos rewarded from another thread); only those tests and the game are built.
step "tsan: build"
cmake --preset test-tsan >/dev/null
cmake --build --preset test-tsan -j"$jobs"
step "tsan: the threaded tests"
ctest --preset test-tsan -j"$jobs"

step "fuzz: build"
cmake --preset test-fuzz >/dev/null
cmake --build --preset test-fuzz -j"$jobs"

# fuzz_target BINARY: runs one fuzz target for fuzz_seconds from its committed seeds
# (tests/fuzz/corpus/NAME; new finds go to a scratch folder), its output in a log beside it, and prints
# its name with its result.
fuzz_target() {
    local target=$1 name log corpus seeds status=0
    name=$(basename "$target")
    log=build/test-fuzz/logs/$name.log
    corpus=$(mktemp -d)
    seeds=tests/fuzz/corpus/${name#fuzz_}
    mkdir -p build/test-fuzz/logs
    "$target" -max_total_time="$fuzz_seconds" -print_final_stats=0 "$corpus" "$seeds" >"$log" 2>&1 || status=$?
    rm -rf "$corpus"
    if [ $status -eq 0 ]; then
        echo "  $name: passed ($(grep -Eo '^Done [0-9]+ runs' "$log" | tail -n 1 | cut -d' ' -f2 || echo '?') runs in ${fuzz_seconds} s)"
    else
        echo "  $name: FAILED (status $status); its log: $log" >&2
        grep -E 'ERROR|SUMMARY|Test unit written' "$log" | head -n 5 >&2 || true
        return 1
    fi
}
# As many targets at a time as there are cores (each is one process on one core); each prints its line
# when it ends.
step "fuzz: ${fuzz_seconds} s per target, $jobs at a time"
fuzz_failed=0
running=0
for target in build/test-fuzz/tests/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    if [ $running -ge "$jobs" ]; then
        wait -n || fuzz_failed=1
        running=$((running - 1))
    fi
    fuzz_target "$target" &
    running=$((running + 1))
done
while [ $running -gt 0 ]; do
    wait -n || fuzz_failed=1
    running=$((running - 1))
done
[ $fuzz_failed -eq 0 ]

# Sets up its own toolchain (Debian's emscripten and chromium, the libraries of the web sysroot, built
# once per machine), builds the page with em++ (every source of the game compiles with both standard
# libraries) and plays it in the browser, with the test-dev build's time server serving the page.
step "web: set-up"
bash scripts/web-setup.sh
step "web: build"
cmake --preset web >/dev/null
cmake --build --preset web -j"$jobs" --target cityloom
step "web: the page in headless Chromium"
[ -d tests/web/node_modules/puppeteer-core ] || (cd tests/web && npm ci --no-audit --no-fund)
node tests/web/page.test.mjs --server build/test-dev/server/cityloom-timeserver --page build/web/page
current_step=""
echo "== all tests passed ($SECONDS s)"
