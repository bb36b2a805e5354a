#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need; only what is missing.
set -euo pipefail
source "$(dirname "$0")/lib/apt_missing.sh"
apt_install_missing bootstrap cmake ninja-build g++ pkg-config ccache \
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev \
  nlohmann-json3-dev libcurl4-openssl-dev libssl-dev zlib1g-dev \
  googletest libgtest-dev libgmock-dev libcpp-httplib-dev libsqlite3-dev libbenchmark-dev \
  libpq-dev postgresql \
  fonts-dejavu-core xvfb xdotool clang libclang-rt-dev clang-format
