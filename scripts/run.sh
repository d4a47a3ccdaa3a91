#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game (e.g. --lang ko, --fresh).
# The calendar runs on a time server: unless one is set (--time-url, or time_url in settings.toml beside
# the save), a local cityloom-timeserver is started for this run and stopped after it.
# Relative paths given to --save, --screenshot, --export, --import and --script are the caller's.
set -euo pipefail
caller=$PWD
args=()
path_option=""
for arg in "$@"; do
    if [ -n "$path_option" ]; then
        [[ -z "$arg" || "$arg" == /* ]] || arg=$caller/$arg
        path_option=""
    else
        case "$arg" in
        --save | --screenshot | --export | --import | --script) path_option=1 ;;
        --save= | --screenshot= | --export= | --import= | --script=) ;;
        --save=/* | --screenshot=/* | --export=/* | --import=/* | --script=/*) ;;
        --save=* | --screenshot=* | --export=* | --import=* | --script=*) arg=${arg%%=*}=$caller/${arg#*=} ;;
        esac
    fi
    args+=("$arg")
done
set -- ${args[@]+"${args[@]}"}
cd "$(dirname "$0")/.."
bash scripts/setup.sh

# Starts the time server with ARGS in the background and waits for the address it prints: sets
# server_pid and url, and stops the server when this script ends.
#   start_server WHAT ARGS...
start_server() {
    local what=$1
    shift
    address_file=$(mktemp)
    build/release/server/cityloom-timeserver "$@" >"$address_file" &
    server_pid=$!
    trap 'kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; rm -f "$address_file"' EXIT
    for _ in $(seq 50); do
        [ -s "$address_file" ] && break
        sleep 0.1
    done
    url=$(head -n 1 "$address_file")
    [ -n "$url" ] || { echo "run.sh: $what did not start" >&2; exit 1; }
}

# --web: the same game as a web page, served with its time endpoint on 127.0.0.1 until interrupted.
if [ "${1:-}" = "--web" ]; then
    bash scripts/web-setup.sh
    cmake --preset release >/dev/null
    cmake --build --preset release -j"$(nproc)" --target cityloom-timeserver
    cmake --preset web >/dev/null
    cmake --build --preset web -j"$(nproc)" --target cityloom
    shift
    start_server "the page's server" --page build/web/page "$@"
    trap 'exit 0' INT TERM
    echo "run.sh: the game is at ${url%/Load_Time.php}/ (Ctrl+C stops the server)"
    wait "$server_pid"
    exit 0
fi
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target cityloom cityloom-timeserver

configured=""
save=""
prev=""
for arg in "$@"; do
    case "$arg" in
    --time-url | --time-url=*) configured=1 ;;
    --save=*) save=${arg#--save=} ;;
    esac
    [ "$prev" = "--save" ] && save=$arg
    prev=$arg
done
if [ -n "$save" ]; then
    data_dir=$(dirname -- "$save")
else
    data_dir=${XDG_DATA_HOME:-$HOME/.local/share}/cityloom
fi
if [ -z "$configured" ] && [ -f "$data_dir/settings.toml" ] &&
    grep -Eq '^[[:space:]]*time_url[[:space:]]*=' "$data_dir/settings.toml"; then
    configured=1
fi

if [ -z "$configured" ]; then
    start_server "the local time server" --port 0
    echo "run.sh: local time server at $url" >&2
    set -- --time-url "$url" "$@"
fi
build/release/src/app/cityloom "$@"
