#!/usr/bin/env bash
# The Windows program under wine with paths that do not open, and the reason
# it gives: the names Windows keeps for its devices (NUL, CON, PRN, AUX,
# COM1 to COM9, LPT1 to LPT9, in any case, with any extension), refused
# even where a file of that name is on the disk, while names that only look
# like them load; a folder pasted as Explorer's "Copy as path" gives it; and
# a file that another program holds open without sharing it (hold_file.exe,
# as a spreadsheet can), told as in use while it is held and loaded once it
# is let go. Each refusal is checked as the whole block the program prints.
#
#   windows_open_test.sh WINE VELLUMSTONE_EXE HOLD_FILE_EXE
set -euo pipefail
wine=$1
# The runs start in a folder of their own: the programs by absolute paths.
exe=$(realpath "$2")
hold=$(realpath "$3")
work=$(mktemp -d)
holder=
trap '[ -z "$holder" ] || kill "$holder" 2>/dev/null || true; rm -rf "$work"' EXIT
cd "$(dirname "$0")/.."
examples=$PWD/examples

failures=0
fail() {  # what, expected file, got file
  echo "FAIL: $1"
  diff "$2" "$3" | head -20 || true
  failures=$((failures + 1))
}

# Runs the program in $work, where names without a folder are looked for,
# on the keystrokes "U, path" for each path given, then Q; leaves its output
# without CRs in $work/out.txt. A run that does not reach the session's last
# line (wine failing to start it, or the program ending early) is told with
# its exit status and output, and run once more, so that a check fails for
# what the program printed, never for a start of wine that went wrong.
load_each() {  # paths...
  { for path in "$@"; do printf 'U\n%s\n' "$path"; done; printf 'Q\n'; } >"$work/keys.txt"
  local attempt status
  for attempt in 1 2; do
    status=0
    (cd "$work" && timeout 120 "$wine" "$exe" <keys.txt >out.raw 2>&1) || status=$?
    tr -d '\r' <"$work/out.raw" >"$work/out.txt"
    grep -q -x 'Thank you for using Vellumstone Calculator\.' "$work/out.txt" && return 0
    echo "the run under wine (attempt $attempt) ended before the session did, with exit status $status; its output:"
    head -c 4000 "$work/out.txt"
    echo
  done
}

# The blocks of out.txt that say a file did not open, through the session's
# line after them.
refusals() {
  awk '/^Data file failed to open$/ { on = 1 } on { print }
       /^File data did not successfully load\.$/ { on = 0 }' "$work/out.txt"
}

# What the program prints for a path that does not open.
refusal() {  # typed path, reason line
  printf 'Data file failed to open\n%s\n%s\n' "$1" "$2"
  printf 'Please verify the file path/name and try again.\n'
  printf 'File data did not successfully load.\n'
}

# Loads each path given and checks that each is refused with `reason`.
check_refused() {  # what, reason, paths...
  local what=$1 reason=$2
  shift 2
  load_each "$@"
  for path in "$@"; do refusal "$path" "$reason"; done >"$work/expected.txt"
  refusals >"$work/got.txt"
  if ! cmp -s "$work/expected.txt" "$work/got.txt"; then
    fail "$what" "$work/expected.txt" "$work/got.txt"
    echo "what the program printed after its menu, each time:"
    grep -v -E '  [A-Z]$|^$' "$work/out.txt" | head -60
  fi
}

# The Windows path of a file under $work, with backslashes.
windows_path() { printf 'Z:%s' "$(printf '%s' "$work/$1" | tr / '\\')"; }

device="Reason: this is a device, not a file."
mkdir -p "$work/orders"
# Files of devices' names on the disk, which Windows itself would never
# open as files: the name alone refuses them.
for name in nul.csv com1.txt CON aux.txt; do
  cp "$examples/north.txt" "$work/$name"
  cp "$examples/north.txt" "$work/orders/$name"
done
check_refused "device names" "$device" \
  nul.csv CON com1.txt NUL con Aux PRN prn.csv AUX.TXT lpt1 LPT9.csv com9 \
  nul.tar.gz 'com1 .txt' 'nul.csv.' 'con. ' 'con:' 'c:nul'
check_refused "device names in a folder" "$device" \
  "$(windows_path orders/nul.csv)" "$(windows_path orders/aux.txt)" \
  "\"$(windows_path orders/com1.txt)\"" 'orders\CON' 'orders/com1.txt' \
  '..\NUL.csv' '\\.\COM1'
# A device reached by a name that is not a device's: the handle tells.
check_refused "a device by another name" "$device" 'Z:\dev\null' 'Z:\dev\zero'

# Names that only look like devices' load as the files they are.
names=(com10.txt lpt0.txt nulls.txt console.txt auxiliary.txt con-list.txt 'com 1.txt' c0m1.txt)
for name in "${names[@]}"; do cp "$examples/north.txt" "$work/$name"; done
load_each "${names[@]}"
loaded=$(grep -c -F $'\t4 added to vectors,' "$work/out.txt" || true)
if [ "$loaded" != ${#names[@]} ] || [ -n "$(refusals)" ]; then
  echo "FAIL: names like devices' loaded $loaded of ${#names[@]} files"
  refusals | head -20
  failures=$((failures + 1))
fi

mkdir -p "$work/Sales 2016"
folder=$(windows_path "Sales 2016")
check_refused "a folder" "Reason: this is a folder, not a file." \
  "$folder" "\"$folder\"" "$folder\\" " '$folder' "
check_refused "a missing file or folder" "Reason: no such file or folder." \
  "$(windows_path missing.txt)" "\"$(windows_path nowhere/north.txt)\"" \
  'Q:\north.txt' 'north*.txt'

# A file the spreadsheet holds: hold_file.exe opens it without sharing it
# and holds it until its standard input, a FIFO opened here, ends.
cp "$examples/north.txt" "$work/held.txt"
mkfifo "$work/hold-input"
exec 3<>"$work/hold-input"
# (Without this script's end of the FIFO, which would keep it from ending.)
(cd "$work" && exec timeout 300 "$wine" "$hold" held.txt <hold-input >hold-output 2>&1 3>&-) &
holder=$!
for _ in $(seq 1 300); do
  grep -q '^holding' "$work/hold-output" 2>/dev/null && break
  sleep 0.1
done
if ! grep -q '^holding' "$work/hold-output" 2>/dev/null; then
  echo "FAIL: hold_file.exe never held the file:"
  cat "$work/hold-output" 2>/dev/null || true
  exit 1
fi
check_refused "a file held open without sharing" \
  "Reason: the file is in use by another program; close it in the spreadsheet first." \
  held.txt "$(windows_path held.txt)"
exec 3>&-
wait "$holder" || true
holder=
if ! grep -q '^released' "$work/hold-output"; then
  echo "FAIL: hold_file.exe did not let the file go:"
  cat "$work/hold-output"
  exit 1
fi
load_each held.txt
if [ -n "$(refusals)" ] ||
   ! grep -q -F -x $'\t4 added to vectors,  4 total records now loaded.' "$work/out.txt"; then
  echo "FAIL: the file did not load once it was let go"
  refusals | head -20
  failures=$((failures + 1))
fi

if [ "$failures" -gt 0 ]; then
  echo "FAIL: $failures of the checks of paths that do not open"
  exit 1
fi
echo "the Windows program refused devices, folders, missing files and a file in use, each with its reason, and loaded the file once it was let go"
