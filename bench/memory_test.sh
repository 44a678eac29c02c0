#!/usr/bin/env bash
# Loads a generated file of a million orders and checks that the program's
# peak memory stays within 1.5 times the size of the orders it stores.
#
#   memory_test.sh PROGRAM GEN_ORDERS       exits 77 (skipped) without time
set -euo pipefail
program=$1 generate=$2
. "$(dirname "$0")/stored_data.sh"
[ -x /usr/bin/time ] || { echo "/usr/bin/time is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$generate" 1000000 >"$work/orders.txt"
printf 'U\n%s\nQ\n' "$work/orders.txt" >"$work/keys"
/usr/bin/time -f "%M" -o "$work/peak" "$program" <"$work/keys" >"$work/out"
stored=$(grep -m1 'added to vectors' "$work/out" | awk '{ print $1 }')
awk -v stored="$stored" -v data="$(stored_data_kib "$stored")" \
    -v peak="$(cat "$work/peak")" 'BEGIN {
  printf "%d orders stored, %.1f MiB of data, peak %.1f MiB (%.2f times)\n",
         stored, data / 1024, peak / 1024, peak / data
  exit !(stored > 900000 && peak <= 1.5 * data)
}'
