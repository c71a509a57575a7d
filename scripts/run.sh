#!/usr/bin/env bash
# Installs what is missing, builds the game binary alone and starts it in a window (headless, with the
# automatic player, where there is no display). Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" release freezeline
exec "$root/build/release/freezeline" "$@"
