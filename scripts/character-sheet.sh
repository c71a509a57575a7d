#!/usr/bin/env bash
# Draws the fourteen characters side by side in a hidden window and writes the sheets into
# OUT_FOLDER: front.png (facing the camera), side.png (facing right) and front-far.png (the far
# build the crowd is drawn with beyond 15 m, facing the camera).
# Usage: scripts/character-sheet.sh OUT_FOLDER [release|asan]   (builds the tests when missing)
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 OUT_FOLDER [release|asan]" >&2
  exit 2
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
flavour="${2:-release}"
tests="$root/build/$flavour/freezeline_tests"
[ -x "$tests" ] || bash "$root/scripts/build.sh" "$flavour" freezeline_tests
mkdir -p "$1"
out="$(cd "$1" && pwd)"
FREEZELINE_LOOK_DIR="$out" SDL_AUDIODRIVER=dummy "$tests" --gtest_filter='CharacterSheetTest.*' --gtest_brief=1
ls "$out"/front.png "$out"/side.png "$out"/front-far.png
