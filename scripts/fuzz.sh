#!/usr/bin/env bash
# Builds the fuzz flavour (clang, libFuzzer, Address + UB sanitizers) and runs every fuzz target of
# fuzz/ at once, each for SECONDS seconds (default 30) on a copy of its seed corpus, with its
# dictionary. Extra arguments pick targets by name (fuzz_save, fuzz_script, ...).
# Prints one line per target (executions, executions a second, crashes) and exits 1 when any
# target crashed; the crashing inputs are kept under build/fuzz/findings/TARGET/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-30}"
shift || true
case "$seconds" in ''|*[!0-9]*) echo "fuzz: SECONDS must be a whole number, not '$seconds'" >&2; exit 2 ;; esac

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for source in "$root"/fuzz/fuzz_*.cpp; do
    # Left out, as the build leaves it out, while the file it needs does not exist yet.
    needs=$(sed -n '1s|^// needs: ||p' "$source")
    if [ -n "$needs" ] && [ ! -e "$root/$needs" ]; then
      echo "fuzz: $(basename "$source" .cpp) left out until $needs exists"
      continue
    fi
    targets+=("$(basename "$source" .cpp)")
  done
fi
bash "$root/scripts/build.sh" fuzz "${targets[@]}" >/dev/null

work="$root/build/fuzz/runs"
findings="$root/build/fuzz/findings"
mkdir -p "$work" "$findings"
pids=()
for target in "${targets[@]}"; do
  name="${target#fuzz_}"
  corpus="$work/$name/corpus"
  rm -rf "$work/$name"
  mkdir -p "$corpus" "$findings/$name"
  cp "$root/fuzz/corpus/$name"/* "$corpus/"
  # Inputs up to 64 KiB, so the real catalogue fits and deep nesting can be built.
  "$root/build/fuzz/$target" "$corpus" -dict="$root/fuzz/$target.dict" -max_total_time="$seconds" \
    -max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/$name/" >"$work/$name/log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
  wait "${pids[$i]}" || status=1
  name="${targets[$i]#fuzz_}"
  log="$work/$name/log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  crashes=$(find "$findings/$name" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  printf 'fuzz: %-10s %s s  %12s executions  %8s exec/s  %s crashes\n' "$name" "$seconds" "${runs:-?}" "${rate:-?}" "$crashes"
  if [ "$crashes" -ne 0 ]; then
    grep -m1 -A12 'ERROR:' "$log" >&2 || tail -20 "$log" >&2
  fi
done
exit $status
