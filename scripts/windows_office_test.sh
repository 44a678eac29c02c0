#!/usr/bin/env bash
# The Windows program under wine on the office suites' saves in a PC's code
# page (scripts/office_exports.sh makes them, as scripts/office_test.sh
# does): the names sheets of Germany (1252), Poland (1250), Russia (1251),
# Greece (1253), Turkey (1254) and Japan (932), CSV and Text saves of
# LibreOffice and Gnumeric, with every text cell quoted and Text saves named
# .csv among them. Each is loaded with LANG set for its country,
# from which wine takes the ANSI code page and the region's short date
# (wine needs the locale itself for that, so LOCPATH names the ones
# localedef made). O must find each order number typed in UTF-8, and what
# the program prints after the first file's name must be what it prints for
# the same sheet's UTF-8 CSV. Off unless VELLUMSTONE_OFFICE_TESTS is ON
# (scripts/windows_test.sh sets it from the Linux build's option of that
# name); skipped, with a line that says so, without LibreOffice, Gnumeric or
# localedef. Run by scripts/windows_test.sh, with WINEPREFIX set and the wine
# server started.
#
#   windows_office_test.sh WINE VELLUMSTONE_EXE
set -euo pipefail
wine=$1
exe=$2
# As CMake reads a true option.
case ${VELLUMSTONE_OFFICE_TESTS:-OFF} in
  [Oo][Nn] | 1 | [Tt][Rr][Uu][Ee] | [Yy] | [Yy][Ee][Ss]) ;;
  *)
    echo "SKIPPED: office exports under wine: VELLUMSTONE_OFFICE_TESTS is not ON"
    exit 0 ;;
esac
cd "$(dirname "$0")/.."
# shellcheck source=scripts/office_exports.sh
source scripts/office_exports.sh
unset LANGUAGE "${!LC_@}"
missing=$(office_check_tools)
if [ -n "$missing" ]; then
  echo "SKIPPED: office exports under wine: $missing"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! why=$(office_make_exports "$work" \
             '^(libreoffice|gnumeric)-(de_DE|pl_PL|ru_RU|el_GR|tr_TR|ja_JP)-names-.*-cp[0-9]+(-quoted|-renamed)?$'); then
  echo "SKIPPED: office exports under wine: $why"
  exit 0
fi
export LOCPATH=$work/locales

windows_path() { printf 'Z:%s' "$(printf '%s' "$1" | tr / '\\')"; }

# The program's output after the first file's name, with LANG=$1.
run_session() {  # lang numbers output files...
  local lang=$1 numbers=$2 output=$3 file windows_files=()
  shift 3
  for file in "$@"; do windows_files+=("$(windows_path "$file")"); done
  office_keys "$work/keys" "$numbers" "${windows_files[@]}"
  LANG=$lang timeout 120 "$wine" "$exe" <"$work/keys" >"$work/raw" 2>&1 || true
  office_after_first_name <"$work/raw" >"$output"
}

passed=0 failed=0
while IFS=$'\t' read -r _ suite locale separator charset form prefix ext reference order _ _ what; do
  numbers=$(office_numbers "$work" "$reference")
  if [ ! -f "$work/expected-$reference" ]; then
    mapfile -t references < <(office_sheet_files "$work/reference/$reference-%s.csv" \
                                "${office_files[@]}")
    run_session C "$numbers" "$work/expected-$reference" "${references[@]}"
  fi
  mapfile -t files < <(office_sheet_files "$work/$prefix-%s.$ext" "${office_files[@]}")
  fields=("$suite" "$locale" "$separator" "$charset" "$form"
          "$(office_shown_date "${files[0]}" "$charset")" "$what, under wine")
  run_session "$locale.UTF-8" "$numbers" "$work/actual" "${files[@]}"
  # A NOTE that the dates were read in the locale's order, as thin evidence
  # makes a load say, is no difference.
  office_without_date_notes "$order" "$work/actual" >"$work/actual-notes"
  mv "$work/actual-notes" "$work/actual"
  lost=$(office_not_found "$work/expected-$reference" "$work/actual" "$numbers")
  if [ -z "$lost" ] && cmp -s "$work/expected-$reference" "$work/actual"; then
    office_report PASS "${fields[@]}"
    passed=$((passed + 1))
    continue
  fi
  office_report FAIL "${fields[@]}"
  [ -z "$lost" ] || echo "        O did not find: $lost"
  office_first_differences "$work/expected-$reference" "$work/actual"
  failed=$((failed + 1))
done <"$work/cases.tsv"

if [ "$failed" -gt 0 ]; then
  echo "FAIL: office exports under wine: $passed passed, $failed failed"
  exit 1
fi
echo "the Windows program loaded every office export in a code page as its UTF-8 reference ($passed)"
