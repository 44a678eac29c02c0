#!/usr/bin/env bash
# The examples as real office suites save them on PCs of twelve locales:
# LibreOffice Calc and Gnumeric, CSV and Text (tab) saves, UTF-8, UTF-16,
# each locale's Windows code page and Mac Roman, dates as the locale's short
# date, with a four-digit year, with a time, with the month's name, and as
# day numbers (scripts/office_exports.sh has the table). Each export is loaded by the built program with LANG set
# to its locale, keystrokes piped (U for each sheet's file, A, R, S, O with
# order numbers typed in UTF-8, Q), and what it prints after the line naming
# the first file must be what loading the examples' .txt files prints; for a
# names sheet, what loading the same sheet's UTF-8 CSV prints; but for a
# NOTE that the dates were read in the locale's order. An export of
# the examples' orders is loaded in the C locale too, with the files whose
# dates show their order. Saves that test the cells: every text cell
# quoted; sheets of many orders, whose Gnumeric UTF-16 Text must hold a
# U+FEFF after its start and load as their UTF-8 CSV, O finding orders far
# into them; a Customer and a hidden Cost column, whose NOTE each load must
# print (and which is then passed over, as the examples print none); with
# empty and merged cells too, loading as their UTF-8 CSV, NOTE and all; and
# Text saves named .csv, loading as the Text save does. Prints one line per
# load (PASS or FAIL, suite, locale, separator, charset, date form, the
# first date as saved, what is loaded) and, for a failure, why and the first
# differing lines; exits 0 only when every load passes, 77 (skipped) with a
# line saying why without LibreOffice, Gnumeric or localedef. PATTERN, an
# extended regular expression, keeps the cases whose id (suite-locale-
# sheet-separator-charset, as gnumeric-pl_PL-names-short-semicolon-cp1250,
# then -quoted or -renamed for those saves) matches it.
#
#   office_test.sh BUILD_DIR [PATTERN]
set -euo pipefail
build=$(cd "$1" && pwd)
pattern=${2:-.}
program=$build/vellumstone
cd "$(dirname "$0")/.."
# shellcheck source=scripts/office_exports.sh
source scripts/office_exports.sh
# Only LANG, set for each load, names the locale.
unset LANGUAGE "${!LC_@}"

missing=$(office_check_tools)
if [ -n "$missing" ]; then
  echo "$missing: the office exports are not made"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
office_make_exports "$work" "$pattern" || exit 77
made=$SECONDS
echo "made the exports in $made s"

# The program's output after the first file's name, run with LANG=$1.
run_session() {  # lang numbers output files...
  local lang=$1 numbers=$2 output=$3 status=0
  shift 3
  office_keys "$work/keys" "$numbers" "$@"
  LANG=$lang timeout 60 "$program" <"$work/keys" >"$work/raw" 2>&1 || status=$?
  office_after_first_name <"$work/raw" >"$output"
  [ "$status" = 0 ] || echo "(the program ended with status $status)" >>"$output"
}

# The expected output of a session over the given files, in the C locale,
# made once each: its file is left in $expected.
declare -A expected_files=()
reference() {  # numbers files...
  local key="$*" numbers=$1
  shift
  if [ -z "${expected_files[$key]:-}" ]; then
    expected_files[$key]=$work/expected-${#expected_files[@]}
    run_session C "$numbers" "${expected_files[$key]}" "$@"
  fi
  expected=${expected_files[$key]}
}

passed=0 failed=0
# Loads the files with LANG=$lang and compares what the program prints with
# the expected output (with only the parts that show no names when $part
# is "without-names"); prints one line, and the first differing lines.
# Where $columns_note is "kept" or "passed", each file's load must print
# $office_columns_note, which "passed" then drops (the examples print
# none); where $inner_boms is yes, each file must hold a U+FEFF after its
# start; O must find each of $must_find.
part=whole columns_note=none inner_boms=no must_find=
check() {  # expected numbers lang report-fields... -- files...
  local expected_output=$1 numbers=$2 lang=$3 fields=() absent=() file problems=()
  shift 3
  while [ "$1" != -- ]; do fields+=("$1"); shift; done
  shift
  for file in "$@"; do [ -f "$file" ] || absent+=("${file##*/}"); done
  if [ ${#absent[@]} -gt 0 ]; then
    office_report FAIL "${fields[@]}"
    echo "        not made: ${absent[*]}; the suite said:"
    tail -3 "$work/logs/${fields[1]}.log" 2>/dev/null | sed 's/^/        /'
    failed=$((failed + 1))
    return
  fi
  # Without a U+FEFF inside, a save tests nothing of what it is for.
  if [ "$inner_boms" = yes ]; then
    for file in "$@"; do
      [ "$(office_inner_boms "$file")" -gt 0 ] || problems+=("no U+FEFF after the start of ${file##*/}")
    done
  fi
  run_session "$lang" "$numbers" "$work/actual" "$@"
  if [ "$columns_note" != none ]; then
    local notes
    notes=$(grep -caxF "$office_columns_note" "$work/actual" || true)
    [ "$notes" = $# ] || problems+=("$notes of the $# loads printed: ${office_columns_note#$'\t'}")
    if [ "$columns_note" = passed ]; then
      grep -avxF "$office_columns_note" "$work/actual" >"$work/actual-notes" || true
      mv "$work/actual-notes" "$work/actual"
    fi
  fi
  for number in $must_find; do
    office_o_shows "$work/actual" "$number" || problems+=("O did not find $number")
  done
  if [ "$part" = without-names ]; then
    office_without_names "$work/actual" >"$work/actual-part"
    mv "$work/actual-part" "$work/actual"
  fi
  # Where a file's dates show their order thinly, its load says in a NOTE
  # which order it read them in: that of the export's locale, or the NOTE
  # stays and differs.
  office_without_date_notes "$date_order" "$work/actual" >"$work/actual-notes"
  mv "$work/actual-notes" "$work/actual"
  # The Turkish names sheet writes NO1006's depth edges as 3, not -1
  # (scripts/office_sheets.py says why); both fail the same rule.
  if [ "${edges_of_three:-}" = yes ]; then
    sed -i 's/^\(2015\/10\/10  2015\/12\/15  X  10.00  12.00   2.00   3\)   3$/\1  -1/' "$work/actual"
  fi
  if [ ${#problems[@]} = 0 ] && cmp -s "$expected_output" "$work/actual"; then
    office_report PASS "${fields[@]}"
    passed=$((passed + 1))
    return
  fi
  office_report FAIL "${fields[@]}"
  printf '        %s\n' "${problems[@]}"
  office_first_differences "$expected_output" "$work/actual"
  local lost
  lost=$(office_not_found "$expected_output" "$work/actual" "$numbers")
  [ -z "$lost" ] || echo "        O did not find: $lost"
  failed=$((failed + 1))
}

example_numbers=$(office_numbers "$work" -)
mapfile -t examples < <(office_sheet_files "$PWD/examples/%s.txt" "${office_files[@]}")
read -r -a ordered <<<"$(office_ordered_files)"

# Each names sheet's UTF-8 reference must itself load as the examples do,
# in all that shows no names: the loads and S.
reference "$example_numbers" "${examples[@]}"
office_without_names "$expected" >"$work/examples-part"
part=without-names
date_order=none
for reference in $(cut -f9 "$work/cases.tsv" | grep -x -- 'names-.*' | sort -u); do
  mapfile -t files < <(office_sheet_files "$work/reference/$reference-%s.csv" "${office_files[@]}")
  edges_of_three=$([ "$reference" = names-tr ] && echo yes || echo no)
  check "$work/examples-part" "$(office_numbers "$work" "$reference")" C \
    gnumeric C comma utf-8 automatic "$(office_shown_date "${files[0]}" utf-8)" \
    "${reference/-/ }: the UTF-8 reference, as the examples" -- "${files[@]}"
done
part=whole
edges_of_three=no

# The gaps sheet's reference must show its gaps: north's empty order number
# and the two Region cells under the merge, south's empty length.
if grep -qx -- gaps <(cut -f9 "$work/cases.tsv"); then
  mapfile -t references < <(office_sheet_files "$work/reference/gaps-%s.csv" "${office_files[@]}")
  reference "$example_numbers" "${references[@]}"
  gaps=()
  for refusal in "order number:1" "length:1" "region:2"; do
    count=$(grep -caxF $'\t'"The ${refusal%:*} is empty." "$expected" || true)
    [ "$count" = "${refusal#*:}" ] || gaps+=("the ${refusal%:*} is empty $count times, not ${refusal#*:}")
  done
  fields=(gnumeric C comma utf-8 automatic "$(office_shown_date "${references[0]}" utf-8)"
          "gaps: the UTF-8 reference, refused where its cells are empty")
  if [ ${#gaps[@]} = 0 ]; then
    office_report PASS "${fields[@]}"
    passed=$((passed + 1))
  else
    office_report FAIL "${fields[@]}"
    printf '        %s\n' "${gaps[@]}"
    failed=$((failed + 1))
  fi
fi

while IFS=$'\t' read -r _ suite locale separator charset form prefix ext reference order kind save what; do
  mapfile -t files < <(office_sheet_files "$work/$prefix-%s.$ext" "${office_files[@]}")
  shown=$(office_shown_date "${files[0]}" "$charset")
  fields=("$suite" "$locale" "$separator" "$charset" "$form" "${shown:-?}")
  date_order=$order
  numbers=$(office_numbers "$work" "$reference")
  case $kind in columns) columns_note=passed ;; gaps) columns_note=kept ;; *) columns_note=none ;; esac
  # Gnumeric writes a U+FEFF into its UTF-16 Text every 2,000 bytes or so.
  inner_boms=$([ "$kind-$suite-$separator-$charset" = many-gnumeric-tab-utf-16 ] && echo yes || echo no)
  must_find=
  [ "$kind" != many ] || must_find=$numbers
  # A Text save named .csv loads as the Text save does, in its locale.
  if [ "$save" = renamed ]; then
    mapfile -t saves < <(office_sheet_files "$work/$prefix-%s.txt" "${office_files[@]}")
    run_session "$locale.UTF-8" "$numbers" "$work/as-saved" "${saves[@]}"
    office_without_date_notes "$order" "$work/as-saved" >"$work/as-saved-expected"
    check "$work/as-saved-expected" "$numbers" "$locale.UTF-8" "${fields[@]}" "$what" -- "${files[@]}"
    continue
  fi
  if [ "$reference" != - ]; then
    mapfile -t references < <(office_sheet_files "$work/reference/$reference-%s.csv" "${office_files[@]}")
    reference "$numbers" "${references[@]}"
    check "$expected" "$numbers" "$locale.UTF-8" "${fields[@]}" "$what" -- "${files[@]}"
    continue
  fi
  reference "$example_numbers" "${examples[@]}"
  check "$expected" "$example_numbers" "$locale.UTF-8" "${fields[@]}" "$what" -- "${files[@]}"
  # In the C locale a file's dates are read in their own order where they
  # show it, and month first otherwise: a file whose days show no order is
  # read day first only where the locale says so. Two-digit years first
  # show their place by their deliveries, and day numbers need no order;
  # C knows month names only in English.
  case $order-$form-$locale in
    m/d/y-* | y/m/d-* | none-number-*) c_sheets=("${office_files[@]}") ;;
    d/m/y-monthname-en_*) c_sheets=("${office_files[@]}") ;;
    d/m/y-monthname-*) continue ;;
    d/m/y-*) c_sheets=("${ordered[@]}") ;;
    *) continue ;;
  esac
  mapfile -t c_examples < <(office_sheet_files "$PWD/examples/%s.txt" "${c_sheets[@]}")
  mapfile -t c_exports < <(office_sheet_files "$work/$prefix-%s.$ext" "${c_sheets[@]}")
  reference "$example_numbers" "${c_examples[@]}"
  check "$expected" "$example_numbers" C "${fields[@]}" \
    "$what, loaded in the C locale (${c_sheets[*]})" -- "${c_exports[@]}"
done <"$work/cases.tsv"

echo "loaded the exports in $((SECONDS - made)) s"
echo "office_test: $passed passed, $failed failed"
[ "$failed" = 0 ]
