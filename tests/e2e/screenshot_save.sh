#!/bin/sh
# A picture of the player's save changes nothing in it: --screenshot on a save leaves its bytes, the
# files beside it and its snapshots as they were. Without a display the window mode says so in one line
# and stops, the save untouched.
#   screenshot_save.sh CITYLOOM
set -u
game=$1
dir=$(mktemp -d) || exit 2
trap 'rm -rf "$dir"' EXIT
save="$dir/play/save.sqlite3"
mkdir -p "$dir/play"
fails=0
fail() {
    echo "FAIL: $*" >&2
    fails=$((fails + 1))
}
state() { # every file of the save's folder with its checksum, and the snapshot list
    (cd "$dir/play" && find . -type f | sort | xargs sha256sum)
    "$game" --save "$save" --snapshots 2>/dev/null
}

# Two runs: a value in the save and a snapshot of it on the shelf.
for gold in 111 222; do
    printf 'pref set GoldQuarrytop string %s\nwait 5\n' "$gold" | "$game" --headless --save "$save" --seed 1 \
        >/dev/null 2>&1 || fail "the headless run that wrote $gold failed"
done
before=$(state)
echo "$before" | grep -q ' start ' || fail "no snapshot to compare: $before"

"$game" --screenshot "$dir/picture.png" --save "$save" 2>"$dir/log" || fail "--screenshot failed: $(cat "$dir/log")"
[ -s "$dir/picture.png" ] || fail "no picture written"
after=$(state)
[ "$before" = "$after" ] || fail "--screenshot changed the save:
$before
--- after:
$after"

# The picture of a save that does not exist makes no save.
"$game" --screenshot "$dir/none.png" --save "$dir/none/save.sqlite3" 2>/dev/null || fail "--screenshot of no save failed"
[ -e "$dir/none/save.sqlite3" ] && fail "--screenshot made a save"

# No display: one line, a non-zero status, the save as it was.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" --save "$save" 2>&1)
status=$?
[ $status -ne 0 ] || fail "the window mode without a display exited 0"
[ "$out" = "cityloom: no display: use --screenshot or --headless" ] || fail "without a display it said: $out"
[ "$before" = "$(state)" ] || fail "the window mode without a display changed the save"
[ "$fails" -eq 0 ]
