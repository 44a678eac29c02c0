#!/usr/bin/env bash
# Installs a build into a fresh folder and runs the installed program on the
# installed examples, as the README tells an operator to.
#
#   install_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/vellumstone share/doc/vellumstone/README.md \
            share/vellumstone/examples/{north,south,east,west}.txt; do
  [ -f "$prefix/$file" ] || { echo "FAIL: not installed: $file"; exit 1; }
done
examples=$prefix/share/vellumstone/examples
printf 'U\n%s\nU\n%s\nU\n%s\nU\n%s\nQ\n' "$examples/north.txt" \
  "$examples/south.txt" "$examples/east.txt" "$examples/west.txt" |
  "$prefix/bin/vellumstone" >"$prefix/out"
grep -qF $'\t3 added to vectors,  15 total records now loaded.' "$prefix/out" ||
  { echo "FAIL: the installed examples did not load"; tail -20 "$prefix/out"; exit 1; }
echo "installed and ran on the examples"
