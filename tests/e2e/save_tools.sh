#!/bin/sh
# The player's save tools from the command line: snapshots at start and every hour of play, --snapshots,
# --restore N, --export/--import round trip, a damaged or foreign import refused with the save untouched,
# --help and --version.
#   save_tools.sh CITYLOOM
set -u
game=$1
dir=$(mktemp -d) || exit 2
trap 'rm -rf "$dir"' EXIT
save="$dir/save.sqlite3"
fails=0

fail() {
    echo "FAIL: $*" >&2
    fails=$((fails + 1))
}
play() { # play "COMMANDS" -> the driver's answers
    printf '%s\n' "$1" | "$game" --headless --save "$save" --seed 1 2>/dev/null
}
gold() {
    play 'pref get GoldQuarrytop'
}
expect_gold() { # expect_gold VALUE WHAT
    got=$(gold)
    [ "$got" = "{\"key\":\"GoldQuarrytop\",\"type\":\"string\",\"value\":\"$1\"}" ] || fail "$2: $got"
}
snapshots() {
    "$game" --save "$save" --snapshots 2>/dev/null | grep -c '^ *[0-9][0-9]*  '
}

# --help and --version answer and exit without touching any save.
"$game" --help | grep -q -- '--restore N' || fail "--help lists no --restore"
"$game" --version | grep -Eq '^cityloom [0-9]+\.[0-9]+' || fail "--version: $("$game" --version)"
[ -e "$save" ] && fail "--help or --version made a save"

# Every start on a save that holds something takes a snapshot; an hour of play takes one more.
play 'pref set GoldQuarrytop string 111' >/dev/null
"$game" --save "$save" --snapshots | grep -q 'No snapshots' || fail "the start of a new empty save took a snapshot"
play 'pref set GoldQuarrytop string 222
wait 3601' >/dev/null
[ "$(snapshots)" = 2 ] || fail "a start and an hour should leave 2 snapshots, not $(snapshots)"
"$game" --save "$save" --snapshots | sed -n 2p | grep -q ' hourly ' || fail "the newest is not the hourly one"

# Snapshot 1 is the start of the second run: gold 111. The save before the restore is kept as snapshot 3.
"$game" --save "$save" --restore 1 >"$dir/out" 2>&1 || fail "--restore 1 failed: $(cat "$dir/out")"
grep -q 'now snapshot 3' "$dir/out" || fail "--restore 1 said: $(cat "$dir/out")"
expect_gold 111 "after --restore 1"
# (snapshot 4 is now the start of the run that read the gold)
"$game" --save "$save" --snapshots | sed -n 3p | grep -q '^  3 .* restore ' || fail "no restore snapshot 3"
# A number stays with its snapshot: the same command brings back the same file.
play 'pref set GoldQuarrytop string 555' >/dev/null
"$game" --save "$save" --restore 1 >/dev/null 2>&1 || fail "--restore 1 again failed"
expect_gold 111 "after --restore 1 again"
for n in 99 0 -1; do
    msg=$("$game" --save "$save" --restore "$n" 2>&1 >/dev/null) && fail "--restore $n succeeded"
    echo "$msg" | grep -q "^cityloom: there is no snapshot $n " || fail "--restore $n said: $msg"
done

# A snapshot changed after it was taken is refused before the save is touched.
newest=$(ls "$dir"/snapshots/save-*.sqlite3 | sort | tail -n 1)
printf 'X' | dd of="$newest" bs=1 seek=3000 conv=notrunc 2>/dev/null
cp "$save" "$dir/before"
number=$("$game" --save "$save" --snapshots | sed -n 2p | awk '{print $1}')
msg=$("$game" --save "$save" --restore "$number" 2>&1 >/dev/null) && fail "a changed snapshot was restored"
echo "$msg" | grep -q 'checksum does not match' || fail "a changed snapshot said: $msg"
cmp -s "$save" "$dir/before" || fail "a refused restore changed the save"

# Ten at most are kept.
for i in 1 2 3 4 5 6 7 8 9; do play 'frames 1' >/dev/null; done
[ "$(snapshots)" = 10 ] || fail "kept $(snapshots) snapshots, not 10"

# Export, change the save, import: the exported values come back.
"$game" --save "$save" --export "$dir/save.txt" >/dev/null 2>&1 || fail "--export failed"
head -n 1 "$dir/save.txt" | grep -q '^cityloom-save-export 1$' || fail "export header: $(head -n 1 "$dir/save.txt")"
play 'pref set GoldQuarrytop string 333' >/dev/null
"$game" --save "$save" --import "$dir/save.txt" >/dev/null 2>&1 || fail "--import failed"
expect_gold 111 "after --import"

# A damaged, a foreign and a missing file are refused with a message, the save file byte for byte as it was.
sed 's/111/911/' "$dir/save.txt" >"$dir/damaged.txt"
printf 'GoldQuarrytop=5\n' >"$dir/foreign.txt"
cp "$save" "$dir/before"
for bad in damaged foreign missing; do
    msg=$("$game" --save "$save" --import "$dir/$bad.txt" 2>&1 >/dev/null) && fail "$bad import succeeded"
    echo "$msg" | grep -q 'The save is unchanged' || fail "$bad import said: $msg"
    cmp -s "$save" "$dir/before" || fail "$bad import changed the save"
done
expect_gold 111 "after the refused imports"

[ "$fails" -eq 0 ] || exit 1
echo "save tools: all checks passed"
