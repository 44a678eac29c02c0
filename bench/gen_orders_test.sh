#!/usr/bin/env bash
# Checks the order generator's seeds: the same N and seed give the same
# file, neighbouring seeds give files of their own, the file of no seed and
# that of seed 1 (the benchmark's two) start as they always have, and a seed
# that is not a whole number from 1 to 2^64 - 1 is refused.
#
#   gen_orders_test.sh GEN_ORDERS
set -euo pipefail
generate=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

for seed in 1 2 3 4 5 6 7 8 18446744073709551614 18446744073709551615; do
  "$generate" 1000 "$seed" >"$work/$seed"
done
"$generate" 1000 2 | cmp -s - "$work/2" || fail "seed 2 gave two files"
same=$(cd "$work" && cksum -- * | sort -n |
       awk '$1 == last { printf "%s%s and %s", sep, seed, $3; sep = ", " }
            { last = $1; seed = $3 }')
[ -z "$same" ] || fail "seeds $same gave the same file"

first() { "$generate" 3 "$@" | sed -n 2p; }
[ "$(first)" = "2015/01/18 2015/02/16 q 14.73 7.49 5.08 2 0 VS000000001 SOUTH" ] ||
  fail "the file of no seed starts with: $(first)"
[ "$(first 1)" = "2015/02/14 2015/04/15 Q 6.76 5.67 4.06 0 0 VS000000001 Other" ] ||
  fail "the file of seed 1 starts with: $(first 1)"

for seed in 0 x 2x -1 18446744073709551616 ""; do
  if "$generate" 3 "$seed" >/dev/null 2>&1; then fail "seed '$seed' was taken"; fi
done
echo "seeds: each its own file, the same every time"
