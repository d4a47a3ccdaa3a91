#!/bin/sh
# `cmake --install` puts the game, its assets, the desktop entry and the icon in the usual places, and
# the installed game plays from its own assets (no CITYLOOM_ASSETS, no source tree needed).
#   install_layout.sh BUILD_DIR
set -u
build=$1
prefix=$(mktemp -d) || exit 2
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "cmake --install failed" >&2; exit 1; }
fails=0
for f in bin/cityloom bin/cityloom-timeserver share/cityloom/assets/BuildingTable.csv share/cityloom/assets/scenes/Play_01.toml \
    share/applications/cityloom.desktop share/icons/hicolor/256x256/apps/cityloom.png; do
    [ -f "$prefix/$f" ] || { echo "FAIL: $f not installed" >&2; fails=$((fails + 1)); }
done
grep -q '^Exec=cityloom$' "$prefix/share/applications/cityloom.desktop" || { echo "FAIL: desktop Exec" >&2; fails=$((fails + 1)); }
log=$(printf 'text goldDisplayer\n' | env -u CITYLOOM_ASSETS "$prefix/bin/cityloom" --headless --fresh 2>&1 >/dev/null)
echo "$log" | grep -q "assets from $prefix/share/cityloom/assets" || { echo "FAIL: installed game used other assets: $log" >&2; fails=$((fails + 1)); }
[ "$fails" -eq 0 ]
