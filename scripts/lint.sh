#!/usr/bin/env bash
# Checks the format and the lint of the code, and fails on any finding:
# clang-format (.clang-format) over every C++ file of the tree, clang-tidy
# (.clang-tidy) over every file a build compiles.
#
#   scripts/lint.sh BUILD_DIR     a configured build with compile_commands.json
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1

files=$(git ls-files --cached --others --exclude-standard '*.cpp' '*.h' 2>/dev/null ||
        find common store loading reports mainloop bench -name '*.cpp' -o -name '*.h')
echo "clang-format: $(echo "$files" | wc -l) files"
# shellcheck disable=SC2086
clang-format --dry-run --Werror $files

echo "clang-tidy: every file of $build/compile_commands.json"
if ! run-clang-tidy -quiet -p "$build" -j "$(nproc)" >"$build/clang-tidy.log" 2>&1; then
  grep -E 'warning:|error:' "$build/clang-tidy.log" || tail -20 "$build/clang-tidy.log"
  echo "clang-tidy found the above (whole output in $build/clang-tidy.log)"
  exit 1
fi
echo "lint clean"
