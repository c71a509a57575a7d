#!/usr/bin/env bash
# Kills the game with SIGKILL N times (default 1000) while it plays headless races, and checks
# after each kill that the next start boots on a whole save holding every gem saved before.
# Half the kills fall at random moments; the other half are aimed, by strace, at one call of the
# save path (the unlink, open, write, fsync, close, link or rename of data.dat, its temporary file,
# its backup or the data folder), the call picked in turn and its occurrence at random.
# Runs JOBS lanes at once (default 2), each with its own data folder; the kills are shared out
# between them, and a run that ends before its kill is run again. Ends with a verdict line;
# exits 1 when any start failed, any save was reset or damaged, or any saved gem was lost.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
kills="${1:-1000}"
jobs="${JOBS:-2}"
case "$kills" in ''|*[!0-9]*|0) echo "crash-test: N must be a whole number of kills, not '$kills'" >&2; exit 2 ;; esac
command -v strace >/dev/null || { echo "crash-test: needs strace (scripts/setup.sh installs it)" >&2; exit 2; }

bash "$root/scripts/build.sh" release freezeline >/dev/null
game="$root/build/release/freezeline"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
calls=(unlink openat write fsync close link rename)

# The number after "Gem": in a report, or -1 when there is none.
gems_in() { sed -n 's/^ *"Gem": \(-\?[0-9]*\),\?$/\1/p' "$1" 2>/dev/null | head -1 | grep . || echo -1; }

lane() {
  local lane=$1 count=$2 data="$work/lane$1/data" tally="$work/lane$1/tally"
  mkdir -p "$data"
  local killed=0 random=0 aimed=0 missed=0 failed=0 resets=0 damaged=0 lost=0 gems=0 i
  # Runs that end before their kill do not count; try again until the lane has its kills.
  for (( i = 0; random + aimed < count && i < 2 * count; i++ )); do
    local seed=$(( lane * 100000 + i + 1 )) code=0
    if (( i % 2 == 0 )); then
      "$game" --headless --autoplay careful --races 40 --seed "$seed" --data-dir "$data" >/dev/null 2>&1 &
      local pid=$!
      sleep "$(( RANDOM % 6 )).$(( RANDOM % 1000 ))"
      if kill -9 "$pid" 2>/dev/null; then random=$(( random + 1 )); else missed=$(( missed + 1 )); fi
      { wait "$pid" || true; } 2>/dev/null
    else
      # Four races make eight saves: one write, link and rename each, two of the other calls.
      local call=${calls[$(( (i / 2) % ${#calls[@]} ))]} most=16
      case "$call" in write|link|rename) most=8 ;; esac
      local when=$(( RANDOM % most + 1 ))
      { strace -f -qq -o /dev/null -e trace="$call" -e inject="$call":signal=SIGKILL:when="$when" \
          -P "$data/data.dat" -P "$data/data.dat.tmp" -P "$data/data.dat.bak" -P "$data" \
          "$game" --headless --autoplay careful --races 4 --seed "$seed" --data-dir "$data" >/dev/null 2>&1 || code=$?
      } 2>/dev/null
      if (( code == 137 )); then aimed=$(( aimed + 1 )); else missed=$(( missed + 1 )); fi
    fi
    # The next start: it must boot, find a whole save and keep every gem saved so far.
    local report="$work/lane$lane/report.json" log="$work/lane$lane/boot.log"
    rm -f "$report"
    if ! "$game" --headless --frames 90 --seed "$seed" --data-dir "$data" --report "$report" --log-file "$log" \
        >/dev/null 2>&1; then
      failed=$(( failed + 1 ))
    fi
    local now
    now=$(gems_in "$report")
    if grep -qE 'unreadable|is damaged|lacks|Loaded the previous save' "$log" 2>/dev/null; then damaged=$(( damaged + 1 )); fi
    if ls "$data" | grep -q '\.corrupt-'; then damaged=$(( damaged + 1 )); fi
    if (( now < 0 )); then failed=$(( failed + 1 ));
    elif (( now == 0 && gems > 0 )); then resets=$(( resets + 1 ));
    elif (( now < gems )); then lost=$(( lost + 1 )); fi
    (( now > gems )) && gems=$now
    rm -f "$log"
  done
  killed=$(( random + aimed ))
  echo "$killed $random $aimed $missed $failed $resets $damaged $lost $gems" >"$tally"
}

per=$(( (kills + jobs - 1) / jobs ))
pids=()
for (( lane = 1; lane <= jobs; lane++ )); do
  lane "$lane" "$per" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done

read -r killed random aimed missed failed resets damaged lost gems <<<"$(awk '
  { for (i = 1; i <= NF; i++) s[i] += $i } END { for (i = 1; i <= 9; i++) printf "%d ", s[i] }' "$work"/lane*/tally)"
verdict=PASSED
(( failed + resets + damaged + lost > 0 )) && verdict=FAILED
echo "crash-test: $verdict: $killed kills ($random at random moments, $aimed aimed at calls of the save path;" \
     "$missed runs ended before their kill), $failed failed boots, $resets resets, $damaged damaged saves," \
     "$lost losses of saved gems; $gems gems saved in the end across $jobs lanes"
[ "$verdict" = PASSED ]
