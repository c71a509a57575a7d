#!/usr/bin/env bash
# Plays N headless races in a row in one game process (default 1000) with the careful automatic
# player, and prints the process's memory at each tenth of the races: the peak so far (VmHWM) and
# the resident size now (VmRSS). Options after the seed go to the game (say "--reward double
# --shop yes" to play the candy game and the shop between races too).
#
# Memory must stay flat: the first tenth of the races reaches the run's working size (every
# scene, level and screen has been built once), and after that the peak may rise by at most 2%
# (the slack of the allocator's free lists and of the largest level drawn). A run that keeps
# something of every race grows further the longer it plays: keeping 1.3 kB a race fails over a
# thousand races. Ends with a verdict line naming the growth in all and per
# race; exits 1 when the game failed or memory was not flat. Give N of 200 or more: a first tenth
# of fewer than 20 races has not yet built everything once.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
races="${1:-1000}"
seed="${2:-1}"
shift $(( $# < 2 ? $# : 2 ))
case "$races" in ''|*[!0-9]*|0) echo "soak: N must be a whole number of races, not '$races'" >&2; exit 2 ;; esac
case "$seed" in ''|*[!0-9]*) echo "soak: SEED must be a whole number, not '$seed'" >&2; exit 2 ;; esac

bash "$root/scripts/build.sh" release freezeline >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
log="$work/game.log"
"$root/build/release/freezeline" --headless --autoplay careful --races "$races" --seed "$seed" \
  --data-dir "$work/data" --log-file "$log" "$@" >"$work/console.txt" 2>&1 &
game=$!

memory() { awk '/^VmHWM|^VmRSS/ {printf "%s %s ", $1, $2}' "/proc/$game/status" 2>/dev/null; }
ended() { grep -cE 'level event Level_[0-9]+ = (win|lose)$' "$log" 2>/dev/null || true; }

echo "soak: $races races, seed $seed${*:+, options $*}, pid $game"
tenth=1 first=0 last=0
while kill -0 "$game" 2>/dev/null; do
  done_races=$(ended)
  while [ "$tenth" -le 10 ] && [ "${done_races:-0}" -ge $(( races * tenth / 10 )) ]; do
    read -r _ hwm _ rss _ <<<"$(memory) x 0 x 0" || true
    # The game has just ended: its own summary gives the last figure.
    [ "$hwm" -gt 0 ] || break 2
    [ "$tenth" -eq 1 ] && first=$hwm
    last=$hwm
    printf 'soak: %3d%%  %7d races  peak %8s kB  resident %8s kB\n' $(( tenth * 10 )) "$done_races" "$hwm" "$rss"
    tenth=$(( tenth + 1 ))
  done
  sleep 0.2
done
status=0
wait "$game" || status=$?
ended_races=$(ended)
summary=$(grep '^freezeline: .* races;' "$work/console.txt" | tail -1 || true)
echo "$summary"
# The run ends with its last race, before a sample can be taken: its summary gives the peak.
if [ "$tenth" -le 10 ] && [ "$ended_races" -ge "$races" ]; then
  last=$(sed -n 's/.*; peak memory \([0-9]*\) kB$/\1/p' <<<"$summary")
  if [ -z "$last" ]; then echo "soak: FAILED: the game's summary names no peak memory"; exit 1; fi
  printf 'soak: %3d%%  %7d races  peak %8s kB  (at exit)\n' 100 "$ended_races" "$last"
  tenth=11
fi
if [ "$status" -ne 0 ] || [ "$tenth" -le 10 ]; then
  echo "soak: FAILED: the game exited $status after $ended_races of $races races"
  tail -20 "$work/console.txt" >&2
  exit 1
fi
growth=$(( last - first ))
allowed=$(( first * 2 / 100 ))
later=$(( ended_races - races / 10 ))
per_race=$(( later > 0 ? growth * 1024 / later : 0 ))
percent=$(awk -v g="$growth" -v f="$first" 'BEGIN { printf "%.1f", (f > 0) ? 100 * g / f : 0 }')
facts="peak memory $first kB at the first tenth and $last kB at the end: ${growth} kB (${percent}%, ${per_race} bytes a race over the last $later races)"
if [ "$growth" -gt "$allowed" ]; then
  echo "soak: FAILED: not flat: $facts; flat allows at most 2% ($allowed kB)"
  exit 1
fi
echo "soak: PASSED: flat: $ended_races races, exit 0, $facts; flat allows at most 2% ($allowed kB)"
