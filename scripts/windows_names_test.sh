#!/usr/bin/env bash
# The Windows program under wine with the names a clerk's PC has: folders
# and files in other languages, loaded from piped keystrokes saved as UTF-8
# and, where the ANSI code page (1252 here) holds the name, as ANSI; paths
# pasted in quotes or with blanks around them; a path of more than 260
# characters; and north.txt saved as a spreadsheet's CSV and as UTF-16. Each
# load must open the file, echo its name as UTF-8, and add its four orders.
#
#   windows_names_test.sh WINE VELLUMSTONE_EXE
set -euo pipefail
wine=$1
exe=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$(dirname "$0")/.."
examples=$PWD/examples

failures=0
# Loads the file at Windows path $2 (its name in UTF-8 is $3) with the
# keystrokes' bytes $1; checks the echo and the count.
check_load() {  # typed-path-bytes, windows-path-utf8, what
  printf 'U\n%s\nQ\n' "$1" >"$work/keys.txt"
  timeout 120 "$wine" "$exe" <"$work/keys.txt" 2>&1 | tr -d '\r' >"$work/out.txt" || true
  if ! grep -q -F -x -- "$2" "$work/out.txt" ||
     ! grep -q -F $'\t4 added to vectors,  4 total records now loaded.' "$work/out.txt"; then
    echo "FAIL: $3"
    failures=$((failures + 1))
  fi
}

# The Windows path of a file under $work, with backslashes.
windows_path() { printf 'Z:%s' "$(printf '%s' "$work/$1" | tr / '\\')"; }

for name in 'José' 'Año 2016' 'Müller & Söhne' '東京' 'Ελλάδα'; do
  mkdir -p "$work/$name"
  cp "$examples/north.txt" "$work/$name/north $name.txt"
  path=$(windows_path "$name/north $name.txt")
  check_load "$path" "$path" "$name, typed as UTF-8"
  check_load "\"$path\"" "$path" "$name, pasted in double quotes"
  check_load "  '$path' " "$path" "$name, pasted in single quotes and blanks"
  if ansi=$(printf '%s' "$path" | iconv -f UTF-8 -t CP1252 2>/dev/null); then
    check_load "$ansi" "$path" "$name, typed as ANSI (code page 1252)"
  fi
done

long=$work
while [ ${#long} -lt 300 ]; do long=$long/folder-with-a-long-name; done
mkdir -p "$long"
cp "$examples/north.txt" "$long/north.txt"
path=$(windows_path "${long#"$work"/}/north.txt")
check_load "$path" "$path" "a path of ${#path} characters"

cp loading/testdata/csv/north.csv "$work/north.csv"
path=$(windows_path north.csv)
check_load "$path" "$path" "a spreadsheet's CSV"
# Windows drops the spaces and dots that end a name: the file opens, and is
# read as the CSV it is.
check_load "$path " "$path " "a spreadsheet's CSV typed with a space after it"
check_load "$path." "$path." "a spreadsheet's CSV typed with a dot after it"
{ printf '\xff\xfe'; sed 's/$/\r/' "$examples/north.txt" | iconv -f UTF-8 -t UTF-16LE; } \
  >"$work/north-utf16.txt"
path=$(windows_path north-utf16.txt)
check_load "$path" "$path" "a file saved as UTF-16"

if [ "$failures" -gt 0 ]; then
  echo "FAIL: $failures of the loads by name"
  exit 1
fi
echo "the Windows program loaded every file by its name"
