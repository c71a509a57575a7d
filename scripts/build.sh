#!/usr/bin/env bash
# Configures and builds one flavour: "release" (optimised), "asan" (debug, Address + UB sanitizers)
# or "fuzz" (clang, Address + UB sanitizers, the libFuzzer targets of fuzz/ and the game itself).
# Extra arguments name the targets to build (all of them when none is given).
set -euo pipefail
flavour="${1:-release}"
root="$(cd "$(dirname "$0")/.." && pwd)"
case "$flavour" in
  release) args=(-DCMAKE_BUILD_TYPE=Release) ;;
  asan) args=(-DCMAKE_BUILD_TYPE=Debug -DFREEZELINE_SANITIZE=ON -DFREEZELINE_BENCH=OFF) ;;
  # Light optimisation and line tables only: quick to build on a small CI machine, fast to fuzz,
  # and a crash still names its file and line.
  fuzz) args=(-DCMAKE_BUILD_TYPE= "-DCMAKE_CXX_FLAGS=-O1 -gline-tables-only" "-DCMAKE_C_FLAGS=-O1 -gline-tables-only"
              -DFREEZELINE_SANITIZE=ON -DFREEZELINE_FUZZ=ON -DFREEZELINE_BENCH=OFF
              -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
  *) echo "build: unknown flavour '$flavour' (release, asan or fuzz)" >&2; exit 2 ;;
esac
shift || true
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake -S "$root" -B "$root/build/$flavour" -G Ninja "${args[@]}" >/dev/null
cmake --build "$root/build/$flavour" --parallel "$(nproc)" "${targets[@]}"
