#!/usr/bin/env bash
# Configures and builds one flavour: "release" (optimised) or "asan" (debug, Address + UB sanitizers).
set -euo pipefail
flavour="${1:-release}"
root="$(cd "$(dirname "$0")/.." && pwd)"
case "$flavour" in
  release) args=(-DCMAKE_BUILD_TYPE=Release) ;;
  asan) args=(-DCMAKE_BUILD_TYPE=Debug -DFREEZELINE_SANITIZE=ON -DFREEZELINE_BENCH=OFF) ;;
  *) echo "build: unknown flavour '$flavour' (release or asan)" >&2; exit 2 ;;
esac
cmake -S "$root" -B "$root/build/$flavour" -G Ninja "${args[@]}" >/dev/null
cmake --build "$root/build/$flavour" --parallel "$(nproc)"
