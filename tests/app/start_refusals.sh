#!/bin/sh
# The game refuses bad options, unusable saves and senseless scene values at start, with one plain
# line on standard error and a non-zero status, before it writes anything.
# Usage: start_refusals.sh CITYLOOM
game="$1"
work=$(mktemp -d "${TMPDIR:-/tmp}/cityloom-refusals.XXXXXX")
trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT
failures=0

# expect_refusal NAME PATTERN ARGS...: the run exits non-zero and says PATTERN on standard error.
expect_refusal() {
    name="$1"; pattern="$2"; shift 2
    if echo "quit" | "$game" --headless "$@" >"$work/out" 2>"$work/err"; then
        echo "FAIL $name: started"; failures=$((failures + 1)); return
    fi
    if ! grep -q -- "$pattern" "$work/err"; then
        echo "FAIL $name: no '$pattern' in:"; cat "$work/err"; failures=$((failures + 1)); return
    fi
    echo "ok   $name"
}

expect_refusal "empty --save" "needs a file name" --save ""
mkdir "$work/folder"
expect_refusal "--script names a folder" "is a folder" --save "$work/s1/save.sqlite3" --script "$work/folder"
expect_refusal "--clock garbage" "must look like" --save "$work/s2/save.sqlite3" --clock garbage
[ -e "$work/s2" ] && { echo "FAIL --clock garbage: touched the save's folder"; failures=$((failures + 1)); }
expect_refusal "save path is a folder" "is a folder, not a file" --save "$work/folder"
ln -s "$work/nowhere" "$work/dangling"
expect_refusal "dangling link" "which does not exist" --save "$work/dangling"
mkdir "$work/ro"; chmod 555 "$work/ro"
expect_refusal "read-only folder" "is read-only" --save "$work/ro/save.sqlite3"
mkdir "$work/rofile"; echo quit | "$game" --headless --save "$work/rofile/save.sqlite3" 2>/dev/null
chmod 444 "$work/rofile/save.sqlite3"
expect_refusal "read-only save" "is read-only" --save "$work/rofile/save.sqlite3"
chmod 000 "$work/rofile/save.sqlite3"
expect_refusal "chmod 000" "cannot be read" --save "$work/rofile/save.sqlite3"
expect_refusal "--record in the driver" "records a window session" --record "$work/rec.script"
# A recorded session starts a new save: an existing one is refused before any window opens.
if "$game" --record "$work/rec.script" --save "$work/rofile/save.sqlite3" >/dev/null 2>"$work/err"; then
    echo "FAIL --record on an existing save: started"; failures=$((failures + 1))
elif ! grep -q "starts a new save" "$work/err"; then
    echo "FAIL --record on an existing save: no 'starts a new save' in:"; cat "$work/err"; failures=$((failures + 1))
else
    echo "ok   --record on an existing save"
fi

# A second copy on the same save stops before writing; the first keeps playing.
mkfifo "$work/in"
"$game" --headless --save "$work/two/save.sqlite3" <"$work/in" >"$work/first.out" 2>&1 &
first=$!
exec 3>"$work/in"
echo "pref set a int 1" >&3
for _ in 1 2 3 4 5 6 7 8 9 10; do [ -e "$work/two/save.sqlite3" ] && break; sleep 0.2; done
expect_refusal "second copy" "in use by another copy" --save "$work/two/save.sqlite3"
echo "pref get a" >&3
echo "quit" >&3
exec 3>&-
wait "$first" || { echo "FAIL second copy: the first copy failed"; failures=$((failures + 1)); }
grep -q '"value":1' "$work/first.out" || { echo "FAIL second copy: first copy lost its value"; failures=$((failures + 1)); }

# Scene values outside their ranges, each in a copy of the assets with one value changed.
copy_assets() {
    rm -rf "$work/assets"; mkdir "$work/assets"
    for entry in "$CITYLOOM_ASSETS"/*; do ln -s "$entry" "$work/assets/"; done
    rm "$work/assets/scenes"; mkdir "$work/assets/scenes"
    for entry in "$CITYLOOM_ASSETS"/scenes/*; do ln -s "$entry" "$work/assets/scenes/"; done
}
bad_scene() {
    name="$1"; from="$2"; to="$3"; pattern="${4:-Play_01.toml}"
    copy_assets
    rm "$work/assets/scenes/Play_01.toml"
    sed "s/^$from\$/$to/" "$CITYLOOM_ASSETS/scenes/Play_01.toml" >"$work/assets/scenes/Play_01.toml"
    CITYLOOM_ASSETS="$work/assets" expect_refusal "$name" "$pattern" --fresh
}
bad_scene "TreeMaxLevelcount 1000" "TreeMaxLevelcount = 60" "TreeMaxLevelcount = 1000"
bad_scene "orthographicSize nan" "orthographicSize = 8.5" "orthographicSize = nan"
bad_scene "orthographicSize 0" "orthographicSize = 8.5" "orthographicSize = 0.0"
# The calendar's bars must show what it pays, for each of its eight days.
bad_scene "rewardcount shows 50, pays 3" "rewardcount = \[3, 6, 9, 12, 15, 18, 21, 100\]" \
    "rewardcount = [50, 6, 9, 12, 15, 18, 21, 100]" \
    "Play_01.toml: 'DailyRewardCtrl.rewardcount' must be the amounts the calendar pays, \[3, 6"
bad_scene "rewardcount of three days" "rewardcount = \[3, 6, 9, 12, 15, 18, 21, 100\]" \
    "rewardcount = [3, 6, 9]" "(it is \[3, 6, 9\])"
# An emptied scene file is refused for being empty, not for the first value a builder misses.
for scene in Play_01 BoxStacker; do
    copy_assets
    rm "$work/assets/scenes/$scene.toml"; : >"$work/assets/scenes/$scene.toml"
    CITYLOOM_ASSETS="$work/assets" expect_refusal "empty $scene.toml" "$scene.toml: holds no values" --fresh
done

# --fresh makes its folder only when asked for, and clears those of runs that were killed. In a
# temporary folder of this test's own: other tests make and clear --fresh folders meanwhile.
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"
stale="${TMPDIR:-/tmp}/cityloom-fresh-999999999-XXXXXX"
mkdir -p "$stale"
before=$(ls -d "${TMPDIR:-/tmp}"/cityloom-fresh-* 2>/dev/null | wc -l)
echo quit | "$game" --headless --save "$work/plain/save.sqlite3" 2>/dev/null
after=$(ls -d "${TMPDIR:-/tmp}"/cityloom-fresh-* 2>/dev/null | wc -l)
[ "$after" -le "$before" ] || { echo "FAIL a run without --fresh made a temporary folder"; failures=$((failures + 1)); }
echo quit | "$game" --headless --fresh 2>/dev/null
[ -e "$stale" ] && { echo "FAIL --fresh left the folder of a dead run"; failures=$((failures + 1)); rm -rf "$stale"; }

[ "$failures" -eq 0 ] && echo "all refusals as expected"
exit "$failures"
