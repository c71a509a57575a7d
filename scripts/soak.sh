#!/usr/bin/env bash
# Plays N headless races in a row in one game process (default 1000) with the careful automatic
# player, and prints the process's memory at each tenth of the races: the peak so far (VmHWM) and
# the resident size now (VmRSS). Memory should stay flat. Ends with a verdict line; exits 1 when
# the game failed or the peak of the last tenth is more than 10% above the first tenth's.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
races="${1:-1000}"
seed="${2:-1}"
case "$races" in ''|*[!0-9]*|0) echo "soak: N must be a whole number of races, not '$races'" >&2; exit 2 ;; esac

bash "$root/scripts/build.sh" release freezeline >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
log="$work/game.log"
"$root/build/release/freezeline" --headless --autoplay careful --races "$races" --seed "$seed" \
  --data-dir "$work/data" --log-file "$log" >"$work/console.txt" 2>&1 &
game=$!

memory() { awk '/^VmHWM|^VmRSS/ {printf "%s %s ", $1, $2}' "/proc/$game/status" 2>/dev/null; }
ended() { grep -cE 'level event Level_[0-9]+ = (win|lose)$' "$log" 2>/dev/null || true; }

echo "soak: $races races, seed $seed, pid $game"
tenth=1 first=0 last=0
while kill -0 "$game" 2>/dev/null; do
  done_races=$(ended)
  while [ "$tenth" -le 10 ] && [ "${done_races:-0}" -ge $(( races * tenth / 10 )) ]; do
    read -r _ hwm _ rss _ <<<"$(memory) x 0 x 0" || true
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
if [ "$tenth" -eq 10 ] && [ "$ended_races" -ge "$races" ]; then
  last=$(sed -n 's/.*; peak memory \([0-9]*\) kB$/\1/p' <<<"$summary")
  printf 'soak: %3d%%  %7d races  peak %8s kB  (at exit)\n' 100 "$ended_races" "$last"
  tenth=11
fi
if [ "$status" -ne 0 ] || [ "$tenth" -le 10 ]; then
  echo "soak: FAILED: the game exited $status after $ended_races of $races races"
  tail -20 "$work/console.txt" >&2
  exit 1
fi
growth=$(( first > 0 ? (last - first) * 100 / first : 0 ))
if [ "$growth" -gt 10 ]; then
  echo "soak: FAILED: peak memory grew ${growth}% from the first tenth ($first kB) to the last ($last kB)"
  exit 1
fi
echo "soak: PASSED: $ended_races races, exit 0, peak memory $first kB at the first tenth and $last kB at the last (${growth}% growth)"
