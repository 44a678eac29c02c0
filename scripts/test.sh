#!/usr/bin/env bash
# Builds and runs every test: a normal optimised build with g++, then a build
# with AddressSanitizer and UndefinedBehaviorSanitizer (with clang, which also
# builds and briefly runs the fuzz targets, when clang is installed).
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)

# The terminal test drives the program through tmux; the memory test reads
# peak memory with /usr/bin/time. Installed here when missing and possible.
missing=()
command -v tmux >/dev/null 2>&1 || missing+=(tmux)
[ -x /usr/bin/time ] || missing+=(time)
if [ ${#missing[@]} -gt 0 ] && command -v apt-get >/dev/null 2>&1 &&
   [ "$(id -u)" = 0 ]; then
  apt-get update -qq && apt-get install -y -qq "${missing[@]}" >/dev/null
fi

echo "== optimised build (g++) =="
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_COMPILER="${CXX:-g++}" -DVELLUMSTONE_WERROR=ON >/dev/null
cmake --build build-test -j"$jobs"
ctest --test-dir build-test --output-on-failure -j"$jobs"

echo "== sanitizer build =="
sanitize_args=(-DVELLUMSTONE_SANITIZE=ON)
if command -v clang++ >/dev/null 2>&1; then
  sanitize_args+=(-DCMAKE_CXX_COMPILER=clang++ -DVELLUMSTONE_FUZZ=ON)
fi
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELLUMSTONE_WERROR=ON "${sanitize_args[@]}" >/dev/null
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
