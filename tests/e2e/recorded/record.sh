#!/bin/bash
# Records the window sessions of this folder again, as a player plays them: `cityloom --record` in a real
# window under Xvfb, with pointer clicks, drags and keys sent through xdotool. Run it after a screen
# changed and commit what it writes (NAME.script and NAME.export for each session).
#
# Usage: record.sh CITYLOOM [SESSION...]     (default: every session below)
#
# Each session is a short play written in window pixels of a 540 x 960 window (x right, y down), the
# size the window opens at. Before the window plays it, the same play runs headless on the same seed
# and clock through the raw pointer (`pointer down|move|up`), and its `expect` lines check that each
# click hit what it was meant to; a miss stops here with the check that failed, before anything is
# recorded. After the window, the recording is replayed headless: its save must equal the window's, the
# session's `end` checks must hold and the save must differ from a new one. A screenshot of the end is
# left in NAME.end.png (in $RECORD_OUT, default a temporary folder named at the end) to look at.
#
# Play lines:
#   click X Y           press and release at X Y
#   drag X1 Y1 X2 Y2    press at X1 Y1, move there in small steps, release
#   key NAME            a key press (back)
#   sleep S             wait S seconds (long enough for the animations)
#   expect CMD => TEXT  headless only: the driver's answer to CMD holds TEXT
#   end CMD => TEXT     checked on the replay of the recording
set -u -o pipefail
game="${1:?usage: record.sh CITYLOOM [SESSION...]}"
shift
here=$(cd "$(dirname "$0")" && pwd)
game=$(cd "$(dirname "$game")" && pwd)/$(basename "$game")
width=540
height=960
seed=20270104
lang=en

die() { echo "record.sh: $*" >&2; exit 1; }
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || die "needs $tool on the PATH: Xvfb (the X virtual framebuffer) and xdotool, from their packages"
done
[ -x "$game" ] || die "$game is not an executable cityloom"

out="${RECORD_OUT:-$(mktemp -d "${TMPDIR:-/tmp}/cityloom-record.XXXXXX")}"
mkdir -p "$out"

# The board's tiles in window pixels, where a building on tile X Y is drawn (the camera of Play_01 on
# a 540 x 960 screen: tile 0 0 is the bottom corner, x runs up to the right, y up to the left).
tile() { echo "$((268 + 26 * $1 - 25 * $2)) $((578 - 12 * $1 - 12 * $2))"; }

# --- The sessions ---------------------------------------------------------------------------------
# Fixed places on the 540 x 960 window (the HUD's anchors):
#   519 186  the tutorial's close cross        213 668  the generator ("3/3")
#   484 668  the TAP button                    51 370   the stacking game's button ("Stack")
#   447 171  the roulette's bar ("Full")       270 594  "Get" on the new-building card
#   the rest: see each session

session_first_steps() {
    local start
    start=$(cat <<EOF
sleep 3
expect shown DialoguePanel => "shown":true
click 519 186
sleep 1.5
expect shown DialoguePanel => "shown":false
click 213 668
sleep 1
click 213 668
sleep 1
click 213 668
sleep 2
EOF
)
    # Where the generator put its buildings, as the game says on the same seed: the last two are
    # dragged one onto the other. 270 594 is "Get" on the card of the new building.
    local tiles from to
    tiles=$(probe "$start" board | grep -o '{"x":[0-9]*,"y":[0-9]*,"level":1' |
        sed 's/{"x":\([0-9]*\),"y":\([0-9]*\).*/\1 \2/' | tail -n 2)
    from=$(echo "$tiles" | sed -n 2p)
    to=$(echo "$tiles" | sed -n 1p)
    [ -n "$from" ] && [ -n "$to" ] || die "first_steps: the generator made no two buildings to merge"
    cat <<EOF
$start
drag $(tile $from) $(tile $to)
sleep 2
expect board => "level":2
expect pref get DiaCount_Quarrytop => "absent":true
click 270 594
sleep 1.5
expect pref get DiaCount_Quarrytop => "value":5
click 484 668
sleep 0.7
click 484 668
sleep 2
end board => "level":2
end pref get DiaCount_Quarrytop => "value":5
EOF
}

session_minigame_run() {
    # The dropper swings from the middle as the game opens: the first two boxes go down as it passes
    # the middle, then taps every half second until the stack falls and the game-over card shows.
    # 270 500 is the sky above the card's buttons; 188 653 the card's "Town" (with a score; without one
    # the card has "Back to town" above "Again" instead, and the checks below stop the recording); back
    # in town, 270 563 is the check on the card that says the score is paid.
    cat <<EOF
sleep 3
click 519 186
sleep 1.5
expect shown DialoguePanel => "shown":false
expect pref get BoxGameKeyQuarrytop => "absent":true
click 51 370
sleep 1.5
expect scene => "BoxStacker"
click 270 500
sleep 2
click 270 500
$(for _ in 1 2 3 4 5 6 7 8; do printf 'sleep 0.5\nclick 270 500\n'; done)
sleep 4
expect state => "gameOverbool":true
click 188 653
sleep 4
expect scene => "Play_01"
expect shown GQLoadingPanel => "shown":true
click 270 563
sleep 1.5
expect shown GQLoadingPanel => "shown":false
end scene => "Play_01"
end pref get BoxGameKeyQuarrytop => "value":0
end pref get DiaCount_Quarrytop => "type":"int"
EOF
}

session_roulette_spins() {
    # 270 762 is the wheel's "SPIN", where the button that takes the prize shows once it stops;
    # 487 128 the wheel's close cross.
    cat <<EOF
sleep 3
click 519 186
sleep 1.5
expect shown DialoguePanel => "shown":false
click 447 171
sleep 1.5
expect shown RouleWindow => "shown":true
click 270 762
sleep 6
expect shown RouleRewardButton => "shown":true
click 270 762
sleep 2
click 270 762
sleep 6
click 270 762
sleep 2
expect text RouleWindow/bar_0countText => 2/5
click 487 128
sleep 1.5
expect shown RouleWindow => "shown":false
end pref get KEY_COUNTQuarrytop => "value":1
end pref get DiaCount_Quarrytop => "type":"int"
EOF
}

sessions=("$@")
[ ${#sessions[@]} -gt 0 ] || sessions=(first_steps minigame_run roulette_spins)

# --- Headless: the play as a driver script ----------------------------------------------------------
# The driver's pointer is in screen pixels with y up.
to_driver() { # PLAY-FILE CHECKS(expect|end|none)
    awk -v h="$height" -v checks="$2" '
        function y(v) { return h - v }
        $1 == "click" { print "pointer down " $2 " " y($3); print "wait 0.08"; print "pointer up " $2 " " y($3) }
        $1 == "drag" {
            print "pointer down " $2 " " y($3); print "wait 0.15"
            for (k = 1; k <= 10; ++k)
                printf "pointer move %d %d\nwait 0.03\n", $2 + ($4 - $2) * k / 10, y($3 + ($5 - $3) * k / 10)
            print "wait 0.15"; print "pointer up " $4 " " y($5)
        }
        $1 == "key" { print "key " $2 }
        $1 == "sleep" { print "wait " $2 }
        ($1 == "expect" || $1 == "end") && (checks == $1 || checks == "all") {
            line = $0; sub(/^[a-z]+ /, "", line); split(line, part, " => "); print part[1]
        }
    ' "$1"
}

# The checks, in order, as CMD<TAB>TEXT lines.
checks_of() { # PLAY-FILE KIND...
    local kinds="$2"
    awk -v kinds="$kinds" 'index(" " kinds " ", " " $1 " ") {
        line = $0; sub(/^[a-z]+ /, "", line); split(line, part, " => "); print part[1] "\t" part[2] }' "$1"
}

# Answers (the driver's lines that are not its log) against the checks, in order.
verify() { # ANSWERS CHECKS NAME WHAT
    local n=0 cmd text answer
    while IFS=$'\t' read -r cmd text; do
        n=$((n + 1))
        answer=$(sed -n "${n}p" "$1")
        case "$answer" in
        *"$text"*) ;;
        *) die "$3: $4: '$cmd' answered '${answer:-nothing}', expected it to hold '$text'" ;;
        esac
    done <"$2"
}

# The device clock of now, as the window's own starts at.
clock=$(date "+%Y-%m-%d %H:%M:%S")
run_headless() { # SCRIPT SAVE ANSWERS
    "$game" --headless --seed "$seed" --lang "$lang" --clock "$clock" --save "$2" --script "$1" \
        2>"$3.err" | { grep -v '^\[' || true; } >"$3"
}

# The driver's answer to CMD after a play on a new save (the last answer).
probe() { # PLAY-TEXT CMD...
    local play="$out/probe.play"
    echo "$1" >"$play"
    shift
    { echo "window $width $height"; to_driver "$play" none; echo "$*"; } >"$out/probe.script"
    rm -f "$out/probe.sqlite3"
    run_headless "$out/probe.script" "$out/probe.sqlite3" "$out/probe.answers" ||
        die "the headless probe failed: $(grep -v '^\[' "$out/probe.answers.err" | head -n 3)"
    tail -n 1 "$out/probe.answers"
}

# --- The window -----------------------------------------------------------------------------------
display=""
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT
start_display() {
    for n in $(seq 90 120); do
        [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -extension MIT-SHM >/dev/null 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 50); do
            DISPLAY=":$n" xdotool getmouselocation >/dev/null 2>&1 && { display=":$n"; return; }
            sleep 0.1
        done
        kill "$xvfb_pid" 2>/dev/null
        xvfb_pid=""
    done
    die "no X display could be started with Xvfb"
}

play_window() { # PLAY-FILE WINDOW-ID
    local win="$2"
    while read -r verb a b c d; do
        case "$verb" in
        click)
            xdotool mousemove --window "$win" "$a" "$b" mousedown 1
            sleep 0.08
            xdotool mouseup 1 ;;
        drag)
            xdotool mousemove --window "$win" "$a" "$b" mousedown 1
            sleep 0.15
            for k in 1 2 3 4 5 6 7 8 9 10; do
                xdotool mousemove --window "$win" $((a + (c - a) * k / 10)) $((b + (d - b) * k / 10))
                sleep 0.03
            done
            sleep 0.15
            xdotool mouseup 1 ;;
        key)
            case "$a" in back) xdotool key --window "$win" Escape ;; *) xdotool key --window "$win" "$a" ;; esac ;;
        sleep) sleep "$a" ;;
        esac
    done <"$1"
}

record_window() { # NAME PLAY-FILE
    local name="$1" play="$2" script="$out/$1.script" save="$out/$1.window.sqlite3"
    rm -f "$script" "$save"
    # The window's clock starts at the device's own time; the seed is this script's.
    DISPLAY="$display" SDL_AUDIODRIVER=dummy "$game" --record "$script" --seed "$seed" --lang "$lang" \
        --save "$save" >"$out/$name.window.log" 2>&1 &
    local pid=$!
    local win=""
    for _ in $(seq 100); do
        win=$(DISPLAY="$display" xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
        [ -n "$win" ] && break
        sleep 0.1
    done
    [ -n "$win" ] || { kill "$pid" 2>/dev/null; die "$name: the game's window did not open (see $out/$name.window.log)"; }
    local geometry
    geometry=$(DISPLAY="$display" xdotool getwindowgeometry "$win" | sed -n 's/.*Geometry: //p')
    [ "$geometry" = "${width}x${height}" ] || { kill "$pid" 2>/dev/null; die "$name: the window is $geometry, the plays are written for ${width}x${height}"; }
    DISPLAY="$display" xdotool windowfocus --sync "$win" 2>/dev/null || true
    DISPLAY="$display" play_window "$play" "$win"
    # Ended as a desktop ends a program (the window's close request), so the game saves on its way out.
    kill -TERM "$pid"
    wait "$pid" || die "$name: the window ended with an error (see $out/$name.window.log)"
    [ -s "$script" ] || die "$name: the window wrote no recording"
}

start_display
for name in "${sessions[@]}"; do
    declare -F "session_$name" >/dev/null || die "no session named $name"
    play="$out/$name.play"
    "session_$name" >"$play"

    # 1. The play headless: every click must hit what it is meant to.
    checks_of "$play" "expect end" >"$out/$name.dry.checks"
    { echo "window $width $height"; to_driver "$play" all; } >"$out/$name.dry.script"
    rm -f "$out/$name.dry.sqlite3"
    run_headless "$out/$name.dry.script" "$out/$name.dry.sqlite3" "$out/$name.dry.answers" ||
        die "$name: the headless play failed: $(cat "$out/$name.dry.answers.err" | grep -v '^\[' | head -n 3)"
    verify "$out/$name.dry.answers" "$out/$name.dry.checks" "$name" "the headless play"

    # 2. The window.
    record_window "$name" "$play"
    "$game" --save "$out/$name.window.sqlite3" --export "$out/$name.window.txt" >/dev/null 2>&1 ||
        die "$name: the window's save does not export"

    # 3. The replay: the same save, the end checks, and a change from a new save.
    header=$(sed -n 2p "$out/$name.script")
    rclock=$(echo "$header" | sed -n 's/.*--clock "\([0-9: -]*\)".*/\1/p')
    checks_of "$play" "end" >"$out/$name.end.checks"
    { cat "$out/$name.script"; to_driver "$play" end | grep -v -e '^pointer' -e '^wait' -e '^key';
      echo "screenshot $out/$name.end.png"; } >"$out/$name.replay.script"
    rm -f "$out/$name.replay.sqlite3"
    "$game" --headless --seed "$seed" --lang "$lang" --clock "$rclock" --save "$out/$name.replay.sqlite3" \
        --script "$out/$name.replay.script" 2>"$out/$name.replay.err" | { grep -v '^\[' || true; } >"$out/$name.replay.answers" ||
        die "$name: the recording does not replay: $(grep -v '^\[' "$out/$name.replay.err" | head -n 3)"
    verify "$out/$name.replay.answers" "$out/$name.end.checks" "$name" "the replay of the recording"
    "$game" --save "$out/$name.replay.sqlite3" --export "$out/$name.replay.txt" >/dev/null 2>&1 ||
        die "$name: the replay's save does not export"
    cmp -s "$out/$name.window.txt" "$out/$name.replay.txt" ||
        die "$name: the replay stored otherwise than the window: $(diff "$out/$name.window.txt" "$out/$name.replay.txt" | head -n 10)"
    rm -f "$out/$name.new.sqlite3"
    "$game" --headless --seed "$seed" --lang "$lang" --clock "$rclock" --save "$out/$name.new.sqlite3" \
        --script /dev/null >/dev/null 2>&1
    "$game" --save "$out/$name.new.sqlite3" --export "$out/$name.new.txt" >/dev/null 2>&1
    strip() { grep -v -e '_goldPerSec	' -e '^entries ' -e '^crc32 ' -e 'Timer' "$1"; }
    if cmp -s <(strip "$out/$name.window.txt") <(strip "$out/$name.new.txt"); then
        die "$name: the session left the save as a new one is"
    fi

    # 4. Into the folder: the recording and its export, as replay_recorded.sh reads them.
    cp "$out/$name.script" "$here/$name.script"
    grep -v -e '_goldPerSec	' -e '^entries ' "$out/$name.window.txt" >"$here/$name.export"
    echo "recorded $name ($(grep -c '^step ' "$here/$name.script") frames); its end: $out/$name.end.png"
done
