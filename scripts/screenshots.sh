#!/usr/bin/env bash
# Plays the first race of a fresh game in a window, from tests/fixtures/scripts/race-window.txt,
# once on each graphics setting, and writes its screenshots into OUT_FOLDER/high and
# OUT_FOLDER/low (low: no shadows, no sky, for weak devices):
#   countdown.png  the countdown before the start: racers behind the line, the doll red, one digit
#   green.png      a green phase: green lights, the doll green, the racers running
#   laser.png      just after the doll turned: laser beams from the guns to the racers shot
#   red.png        a red phase: the doll red and turned to the racers, red lights
#   finish.png     the player across the finish line, in the confetti
#   win.png        the win panel with its collect and x2 buttons
#   home.png       back on the home screen
# Usage: scripts/screenshots.sh OUT_FOLDER [release|asan]   (builds the game when it is missing)
# Runs its own Xvfb when there is one (stopped by its process id), else SDL's off-screen driver.
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 OUT_FOLDER [release|asan]" >&2
  exit 2
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
flavour="${2:-release}"
game="$root/build/$flavour/freezeline"
script="$root/tests/fixtures/scripts/race-window.txt"
seed=7  # the script's times are this seed's phases

[ -x "$game" ] || bash "$root/scripts/build.sh" "$flavour"
mkdir -p "$1"
out="$(cd "$1" && pwd)"
work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

export SDL_AUDIODRIVER=dummy MESA_SHADER_CACHE_DISABLE=1
# An asan game would fail its exit on the GL driver's blocks, kept to the end of the process.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
if command -v Xvfb >/dev/null; then
  # Xvfb writes the number of the display it took once it takes connections.
  coproc XVFB { exec Xvfb -displayfd 1 -screen 0 540x960x24 -nolisten tcp 2>"$work/xvfb.log"; }
  # shellcheck disable=SC2153  # XVFB_PID is set by coproc
  xvfb_pid="$XVFB_PID"
  if ! read -r display <&"${XVFB[0]}"; then
    echo "screenshots: Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
  fi
  export DISPLAY=":$display"
  unset SDL_VIDEODRIVER
  echo "screenshots: Xvfb on $DISPLAY (pid $xvfb_pid)"
else
  export SDL_VIDEODRIVER=offscreen
  echo "screenshots: no Xvfb; SDL's off-screen driver draws"
fi

for graphics in high low; do
  rm -rf "$work/data"
  mkdir -p "$work/data" "$out/$graphics"
  # The script writes its pictures to the working folder.
  # The script's times were taken on a boot with these stand-in delays; --verbose keeps the
  # information lines read below.
  (cd "$out/$graphics" && "$game" --data-dir "$work/data" --seed "$seed" --script "$script" --verbose \
    --set analytics_dependency_seconds=0.1 --set remote_config_fetch_seconds=0.5 \
    --set "graphics=$graphics" >"$work/game.log" 2>&1) || {
    echo "screenshots: the game failed ($graphics); its log:" >&2
    cat "$work/game.log" >&2
    exit 1
  }
  grep -q "level event Level_1 = win" "$work/game.log" || echo "screenshots: warning: the race was not won ($graphics)" >&2
  grep "screenshot: wrote" "$work/game.log" | sed "s|screenshot: wrote |$out/$graphics/|; s|^\[info\] ||"
done
