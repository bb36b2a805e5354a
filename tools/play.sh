#!/usr/bin/env bash
# Builds the game (release preset) and starts it: in a window when a display exists, otherwise a
# short headless run that writes a screenshot and says where it is. Extra arguments go to quorvel.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/bootstrap.sh
cmake --preset release >/dev/null
cmake --build --preset release --target quorvel
exe="$PWD/build/release/quorvel"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$exe" "$@"
fi

shot="$PWD/build/screenshots/home.png"
mkdir -p "$(dirname "$shot")"
"$exe" --headless --script - "$@" <<SCRIPT
# Let the splash hand over to the home page and its entrance settle, then take a picture.
wait 2
screenshot "$shot"
SCRIPT
echo "No display found: ran headless. Screenshot: $shot"
