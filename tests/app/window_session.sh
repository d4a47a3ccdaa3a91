#!/bin/sh
# A short window session on SDL's off-screen video driver: the first scene is built on a worker while
# the window opens, frames run, and the desktop's close (SIGTERM becomes the window's quit) ends it
# with status 0 and its closing line.
# Usage: window_session.sh CITYLOOM
game="$1"
work=$(mktemp -d "${TMPDIR:-/tmp}/cityloom-window.XXXXXX")
trap 'rm -rf "$work"' EXIT
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout --preserve-status -s TERM 5 "$game" --fresh 2>"$work/err"
status=$?
for line in "first frame presented" "window closed after"; do
    grep -q "$line" "$work/err" || { echo "FAIL: no '$line' in:"; cat "$work/err"; exit 1; }
done
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status"; cat "$work/err"; }
exit "$status"
