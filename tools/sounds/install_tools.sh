#!/usr/bin/env bash
# Installs what the sound generator needs (sox with its Ogg Vorbis writer, espeak-ng for the spoken
# compliments); only what is missing. Not needed to build or play the game.
set -euo pipefail
pkgs=(sox libsox-fmt-base espeak-ng)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "sounds: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq || true
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
