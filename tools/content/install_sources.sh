#!/usr/bin/env bash
# Installs the word sources the content generators read (not needed to build or play).
set -euo pipefail
source "$(dirname "$0")/../lib/apt_missing.sh"
apt_install_missing install_sources scowl wamerican wordnet-base python3
