#!/usr/bin/env bash
# Runs one fuzz target for a while on its seed corpus.
#
#   scripts/fuzz.sh BUILD_DIR upload|session SECONDS [libFuzzer options]
#
# BUILD_DIR is a build configured with -DVELLUMSTONE_FUZZ=ON (clang). New
# inputs the fuzzer finds go to BUILD_DIR/fuzz-corpus/TARGET; the seeds in
# the repository are only read. A crash or failed check leaves its input as
# BUILD_DIR/crash-* (or leak-*, timeout-*) and exits non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1 target=$2 seconds=$3
shift 3
case $target in
  upload) seeds=loading/testdata/fuzz_upload ;;
  session) seeds=mainloop/testdata/fuzz_session ;;
  *) echo "unknown fuzz target: $target" >&2; exit 2 ;;
esac
# The tokens a target's inputs are made of, where it has them.
dict=()
[ -f "$seeds.dict" ] && dict=(-dict="$(pwd)/$seeds.dict")
# Absolute paths: the session target works in a folder of its own.
build=$(cd "$build" && pwd)
seeds=$(pwd)/$seeds
work="$build/fuzz-corpus/$target"
mkdir -p "$work"
exec "$build/${target}_fuzz" -max_total_time="$seconds" -timeout=10 \
  -rss_limit_mb=2048 -max_len=16384 -print_final_stats=1 \
  -artifact_prefix="$build/" "${dict[@]}" "$@" "$work" "$seeds"
