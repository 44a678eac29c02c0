#!/usr/bin/env bash
# Builds and runs every test: an optimised build with g++, the Windows
# program cross-built and run under wine, a build with AddressSanitizer and
# UndefinedBehaviorSanitizer with clang (which also builds and briefly runs
# the fuzz targets), then the format and lint checks. Fails on the first
# failure.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)

# What the tests need beyond a C++ compiler, as Debian packages: CMake and
# GoogleTest to build them; clang, its fuzzing runtime, clang-tidy and
# clang-format for the sanitizer build, the fuzz targets and the lint; tmux
# for the terminal test; time (/usr/bin/time) for the memory tests;
# mingw-w64 and wine for the Windows program. Those
# missing are installed here when this runs as root on a system with
# apt-get (as CI does); otherwise the tests that need them say they are
# skipped.
needed=(cmake g++ libgtest-dev clang libclang-rt-14-dev clang-tidy clang-format
        tmux time g++-mingw-w64-x86-64-posix wine64)
missing=()
if command -v dpkg >/dev/null 2>&1; then
  for package in "${needed[@]}"; do
    dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
  done
fi
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
    echo "== installing ${missing[*]} =="
    { apt-get update -qq && apt-get install -y -qq "${missing[@]}" >/dev/null; } ||
      echo "== could not install them: the tests that need them are skipped =="
  else
    echo "== not installed (needs root): ${missing[*]} =="
  fi
fi

echo "== optimised build (g++) =="
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_COMPILER="${CXX:-g++}" -DVELLUMSTONE_WERROR=ON >/dev/null
cmake --build build-test -j"$jobs"
ctest --test-dir build-test --output-on-failure -j"$jobs"

echo "== Windows program (mingw-w64, wine) =="
./scripts/windows_test.sh build-test

echo "== sanitizer build =="
sanitize_args=(-DVELLUMSTONE_SANITIZE=ON)
if command -v clang++ >/dev/null 2>&1; then
  sanitize_args+=(-DCMAKE_CXX_COMPILER=clang++ -DVELLUMSTONE_FUZZ=ON)
else
  echo "clang++ is not installed: the fuzz targets are skipped"
fi
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVELLUMSTONE_WERROR=ON "${sanitize_args[@]}" >/dev/null
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

echo "== format and lint =="
if command -v clang-format >/dev/null 2>&1 && command -v run-clang-tidy >/dev/null 2>&1; then
  ./scripts/lint.sh build-sanitize
else
  echo "clang-format or clang-tidy is not installed: the lint is skipped"
fi
