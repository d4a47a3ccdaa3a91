#!/usr/bin/env bash
# Installs the Debian 12 packages the game and its tests need, if any are missing, then builds the few
# libraries taken from Debian's source packages (scripts/native-libs.sh).
# As root it runs apt-get; as a normal user it uses sudo when there is one, else prints the command.
set -euo pipefail

packages=(
    build-essential cmake pkg-config dpkg-dev
    libsdl2-dev libsdl2-ttf-dev libpng-dev fonts-noto-cjk fonttools
    libbox2d-dev libsqlite3-dev libgmp-dev libtomlplusplus-dev
    libcli11-dev libfmt-dev zlib1g-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang libclang-rt-14-dev clang-format git
    python3 python3-matplotlib
)

source "$(dirname "$0")/packages.sh"
install_missing setup -- "${packages[@]}"
bash "$(dirname "$0")/native-libs.sh"
