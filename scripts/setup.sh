#!/usr/bin/env bash
# Installs the Debian 12 packages the game and its tests need, if any are missing.
# As root it runs apt-get; as a normal user it uses sudo when there is one, else prints the command.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-noto-cjk fonttools
    libbox2d-dev libsqlite3-dev libgmp-dev libcpp-httplib-dev libtomlplusplus-dev
    libcli11-dev libfmt-dev zlib1g-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev clang-format git
    python3 python3-matplotlib
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

cmd="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y ${missing[*]}"
echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    bash -c "$cmd"
elif command -v sudo >/dev/null 2>&1; then
    sudo bash -c "$cmd"
else
    echo "setup: these packages are missing; as root run:" >&2
    echo "  $cmd" >&2
    exit 1
fi
