#!/usr/bin/env bash
# Installs what is missing, builds the release and sanitizer flavours and runs the tests in both,
# then builds the game and the fuzz targets with clang and fuzzes each target for 30 seconds.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export XDG_DATA_HOME="$scratch/data" XDG_CACHE_HOME="$scratch/cache" XDG_CONFIG_HOME="$scratch/config"
export SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_CONFIG_HOME"

status=0
for flavour in release asan; do
  bash "$root/scripts/build.sh" "$flavour"
  echo "== tests: $flavour"
  # Under the sanitizers a window test now and then passes and then dies in LeakSanitizer's own
  # tracer at exit ("Tracer caught signal 11", with the GL driver's threads alive); such a test
  # gets one more try there. A test that fails twice fails the run, and the log keeps both tries.
  retry=()
  [ "$flavour" = asan ] && retry=(--repeat until-pass:2)
  ctest --test-dir "$root/build/$flavour" --output-on-failure --parallel "$(nproc)" "${retry[@]}" || status=1
done
echo "== clang: the game and the fuzz targets"
bash "$root/scripts/build.sh" fuzz freezeline fuzzers || status=1
echo "== fuzz: 30 s a target"
bash "$root/scripts/fuzz.sh" 30 || status=1
exit $status
