#!/usr/bin/env bash
# Installs what the sound generator needs (sox with its Ogg Vorbis writer, espeak-ng for the spoken
# compliments); only what is missing. Not needed to build or play the game.
set -euo pipefail
source "$(dirname "$0")/../lib/apt_missing.sh"
apt_install_missing sounds sox libsox-fmt-base espeak-ng
