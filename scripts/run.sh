#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" release
if [ "$#" -eq 0 ]; then
  set -- --headless --seconds 10
fi
exec "$root/build/release/freezeline" "$@"
