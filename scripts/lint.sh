#!/usr/bin/env bash
# Checks the format and the lint of the code, and fails on any finding:
# clang-format (.clang-format) over every C++ file of the tree, clang-tidy
# (.clang-tidy) over every file a build compiles, several at a time, with a
# line as each quarter of them is done.
#
#   scripts/lint.sh BUILD_DIR     a configured build with compile_commands.json
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
jobs=$(nproc 2>/dev/null || echo 2)

files=$(git ls-files --cached --others --exclude-standard '*.cpp' '*.h' 2>/dev/null ||
        find common store loading reports mainloop bench -name '*.cpp' -o -name '*.h')
echo "clang-format: $(echo "$files" | wc -l) files"
# shellcheck disable=SC2086
clang-format --dry-run --Werror $files

# Largest first, so that the long ones do not start last.
mapfile -t sources < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' \
                         "$build/compile_commands.json" | sort -u | xargs ls -S)
total=${#sources[@]}
logs=$build/clang-tidy
rm -rf "$logs" "$build/clang-tidy.log"
mkdir -p "$logs"
echo "clang-tidy: $total files of $build/compile_commands.json, $jobs at a time"

# One file: its findings to a log of its own, then "status file" on a line
# of its own for the count below.
tidyOne() {  # build, logs, file
  local log
  log=$2/$(printf '%s' "${3#"$PWD"/}" | tr / _).log
  if clang-tidy -quiet -p "$1" "$3" >"$log" 2>&1; then
    echo "0 $3"
  else
    echo "1 $3"
  fi
}
export -f tidyOne

finished=0 failed=0 quarter=$(((total + 3) / 4))
while read -r status _; do
  finished=$((finished + 1))
  [ "$status" = 0 ] || failed=$((failed + 1))
  if [ $((finished % quarter)) = 0 ] || [ "$finished" = "$total" ]; then
    echo "clang-tidy: $finished/$total files"
  fi
done < <(printf '%s\0' "${sources[@]}" |
         xargs -0 -n 1 -P "$jobs" bash -c 'tidyOne "$@"' _ "$build" "$logs")
cat "$logs"/*.log >"$build/clang-tidy.log" 2>/dev/null || true
if [ "$finished" != "$total" ] || [ "$failed" != 0 ]; then
  grep -E 'warning:|error:' "$build/clang-tidy.log" || tail -20 "$build/clang-tidy.log"
  echo "clang-tidy found the above in $failed of $total files" \
       "(whole output in $build/clang-tidy.log)"
  exit 1
fi
echo "lint clean"
