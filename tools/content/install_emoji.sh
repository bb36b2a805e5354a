#!/usr/bin/env bash
# Installs what gen_pictures.py draws from (not needed to build or play: the pictures it writes are
# committed): Debian's rsvg-convert and the npm package of the emoji graphics, unpacked into a
# scratch folder outside the repository. Prints that folder's svg directory.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../lib/apt_missing.sh"
apt_install_missing install_emoji librsvg2-bin >&2
command -v npm >/dev/null || apt_install_missing install_emoji npm >&2

PACKAGE="@twemoji/svg@15.0.0"
dest="${QUORVEL_EMOJI_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvel-emoji}"
pkg="$dest/node_modules/@twemoji/svg"
if [ ! -f "$pkg/package.json" ]; then
  echo "install_emoji: fetching $PACKAGE with npm into $dest" >&2
  mkdir -p "$dest"
  [ -f "$dest/package.json" ] || echo '{"private": true}' > "$dest/package.json"
  npm install --prefix "$dest" --no-audit --no-fund --ignore-scripts --save=false "$PACKAGE" >/dev/null
fi
echo "$pkg"
