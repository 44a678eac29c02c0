# shellcheck shell=bash
# The examples saved as real office suites save them, and the sessions that
# load them: sourced by scripts/office_test.sh (the Linux program) and
# scripts/windows_office_test.sh (the Windows program under wine).
#
# office_make_exports WORK [PATTERN] makes, in the folder WORK, the locales
# (localedef, into WORK/locales, which it exports as LOCPATH), the
# spreadsheets (scripts/office_sheets.py) and every export whose case id
# matches the extended regular expression PATTERN: LibreOffice Calc
# headless and Gnumeric's ssconvert, one lane per locale side by side, each
# with its own LibreOffice profile. It writes one line per case to
# WORK/cases.tsv (see office_case_line), and the UTF-8 reference of each
# sheet that is not the examples' orders to WORK/reference; it fails,
# saying why, when a locale cannot be made. office_check_tools says what is
# missing; the sessions' helpers are at the end.

office_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
office_files=(north south east west)

# Each locale: its list separator (the CSV separator, a semicolon where the
# decimal mark is a comma), the language of its names sheets, its Windows
# code page, its language id, and the order of its short date and of the
# four-digit form (as LibreOffice 7.4 shows them: pl_PL's short date is
# 15-10-5, en_ZA's 15-10-05, ja_JP's 15/10/5).
office_locales=(
  # locale  list       names    code page  id    short  four-digit
  "en_US    comma      western  1252       1033  m/d/y  m/d/y"
  "en_GB    comma      western  1252       2057  d/m/y  d/m/y"
  "en_ZA    semicolon  western  1252       7177  y/m/d  y/m/d"
  "de_DE    semicolon  western  1252       1031  d/m/y  d/m/y"
  "fr_FR    semicolon  western  1252       1036  d/m/y  d/m/y"
  "nl_BE    semicolon  western  1252       2067  d/m/y  d/m/y"
  "pl_PL    semicolon  pl       1250       1045  y/m/d  d/m/y"
  "cs_CZ    semicolon  cs       1250       1029  d/m/y  d/m/y"
  "ru_RU    semicolon  ru       1251       1049  d/m/y  d/m/y"
  "el_GR    semicolon  el       1253       1032  d/m/y  d/m/y"
  "tr_TR    semicolon  tr       1254       1055  d/m/y  d/m/y"
  "ja_JP    comma      ja       932        1041  y/m/d  y/m/d"
)

# The exports made in every locale. Sheets: orders-short and orders-long
# (the examples' orders, dates as the locale's short date and with a
# four-digit year), names-short and names-long (the names sheet of the
# locale's language). Separator "list" is the locale's list separator;
# charset "codepage" its Windows code page. A .txt (tab) is the suites'
# "Text" save, and in UTF-16 their "Unicode Text".
office_variants=(
  # suite      sheet         separator  charset
  "libreoffice orders-short  list       utf-8"
  "libreoffice orders-long   comma      utf-8"
  "libreoffice orders-short  tab        utf-16"
  "libreoffice names-short   list       codepage"
  "libreoffice names-long    tab        codepage"
  "gnumeric    orders-short  list       utf-8"
  "gnumeric    orders-long   tab        utf-8"
  "gnumeric    names-short   tab        utf-16"
  "gnumeric    names-short   list       codepage"
  "gnumeric    names-long    tab        codepage"
)
# And a few in one locale: a date-and-time column (M/D/YYYY H:MM order
# dates, ISO delivery dates) where M/D is the locale's own order; dates
# with the month's name in the locale's language (DD-MMM-YY) and the date
# columns left in the number format (the spreadsheet's day numbers); and
# Mac Roman with CR line ends, a Macintosh's "CSV (Macintosh)".
office_extra_cases=(
  # suite      locale  sheet            separator  charset
  "libreoffice en_US   orders-datetime  comma      utf-8"
  "libreoffice en_US   orders-datetime  tab        utf-8"
  "gnumeric    en_US   orders-datetime  comma      utf-8"
  "gnumeric    en_US   orders-datetime  tab        utf-8"
  "libreoffice en_US   orders-monthname comma      utf-8"
  "libreoffice de_DE   orders-monthname list       utf-8"
  "libreoffice ru_RU   orders-monthname list       cp1251"
  "libreoffice en_US   orders-number    comma      utf-8"
  "gnumeric    de_DE   orders-number    tab        utf-8"
  "gnumeric    en_US   names-short      comma      macroman"
  "gnumeric    de_DE   names-short      list       macroman"
  "gnumeric    fr_FR   names-long       list       macroman"
)
# And saves that test the cells: every text cell quoted (LibreOffice's
# "Quote all text cells", Gnumeric's quoting "always"); sheets of several
# thousand bytes (many-short), whose UTF-16 save Gnumeric writes with a
# U+FEFF every 2,000 bytes or so, inside fields; a Customer and a hidden
# Cost column (columns-short), with empty cells and a merged Region too
# (gaps-short); and a Text save renamed .csv, as a clerk who wants a .csv
# does, in UTF-16 and in a code page (each such Text save is in the tables
# above too, compared with its reference there). The column "save":
# "quoted", "renamed" or "-", as saved.
office_cell_cases=(
  # suite      locale  sheet          separator  charset   save
  "libreoffice en_US   orders-short   comma      utf-8     quoted"
  "libreoffice de_DE   orders-short   list       utf-8     quoted"
  "libreoffice en_US   orders-short   tab        utf-8     quoted"
  "libreoffice de_DE   orders-short   tab        utf-16    quoted"
  "libreoffice pl_PL   names-short    list       codepage  quoted"
  "libreoffice de_DE   names-long     tab        codepage  quoted"
  "gnumeric    en_US   orders-short   comma      utf-8     quoted"
  "gnumeric    de_DE   orders-long    tab        utf-8     quoted"
  "gnumeric    en_US   many-short     tab        utf-16    -"
  "gnumeric    de_DE   many-short     tab        utf-16    -"
  "libreoffice de_DE   many-short     tab        utf-16    -"
  "gnumeric    de_DE   many-short     list       utf-8     -"
  "libreoffice en_US   columns-short  comma      utf-8     -"
  "libreoffice de_DE   columns-short  tab        utf-16    -"
  "gnumeric    de_DE   columns-short  list       utf-8     -"
  "gnumeric    en_US   columns-short  tab        utf-8     -"
  "libreoffice de_DE   gaps-short     tab        utf-8     -"
  "libreoffice de_DE   gaps-short     tab        utf-16    -"
  "libreoffice de_DE   gaps-short     list       utf-8     -"
  "libreoffice en_US   gaps-short     comma      utf-8     -"
  "gnumeric    de_DE   gaps-short     tab        utf-8     -"
  "gnumeric    de_DE   gaps-short     tab        utf-16    -"
  "gnumeric    de_DE   gaps-short     list       utf-8     -"
  "gnumeric    en_US   gaps-short     comma      utf-8     -"
  "libreoffice de_DE   orders-short   tab        utf-16    renamed"
  "gnumeric    de_DE   names-short    tab        utf-16    renamed"
  "libreoffice de_DE   names-long     tab        codepage  renamed"
  "gnumeric    de_DE   names-long     tab        codepage  renamed"
)

# A charset as LibreOffice's filter numbers it, and as Gnumeric (iconv)
# names it.
office_libreoffice_charset() {
  case $1 in
    utf-8) echo 76 ;; utf-16) echo 65535 ;; macroman) echo 2 ;;
    cp1252) echo 1 ;; cp1250) echo 33 ;; cp1251) echo 34 ;;
    cp1253) echo 35 ;; cp1254) echo 36 ;; cp932) echo 64 ;;  # Shift-JIS
  esac
}
office_gnumeric_charset() {
  case $1 in
    utf-8) echo UTF-8 ;; utf-16) echo UTF-16 ;; macroman) echo MACINTOSH ;;
    cp932) echo CP932 ;; cp*) echo "WINDOWS-${1#cp}" ;;
  esac
}
office_separator_char() {
  case $1 in comma) printf ',' ;; semicolon) printf ';' ;; tab) printf '\t' ;; esac
}

# What is missing to make the exports, or nothing.
office_check_tools() {
  local tool
  for tool in soffice ssconvert localedef python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "$tool is not installed"
      return
    fi
  done
  [ -d /usr/share/i18n/locales ] || echo "the locales' sources are not installed"
}

# The fields of a locale's line, as variables of the caller: locale, list,
# names, codepage, langid, short_order, long_order.
office_locale() {
  local line
  for line in "${office_locales[@]}"; do
    read -r locale list names codepage langid short_order long_order <<<"$line"
    [ "$locale" = "$1" ] && return 0
  done
  echo "no such locale in the table: $1" >&2
  return 1
}

# Every case, one line each: suite locale sheet separator charset save, with
# the locale's separator and code page filled in.
office_all_cases() {
  local line suite sheet separator charset extra
  for line in "${office_locales[@]}"; do
    read -r locale _ <<<"$line"
    for extra in "${office_variants[@]}"; do
      read -r suite sheet separator charset <<<"$extra"
      echo "$suite $locale $sheet $separator $charset -"
    done
  done
  printf '%s -\n' "${office_extra_cases[@]}"
  printf '%s\n' "${office_cell_cases[@]}"
}

# One line of WORK/cases.tsv, tab-separated: the case id (with its save
# when not "-"); suite, locale, separator, charset and date form (for the
# report); the files' path without their sheet name and extension
# (PREFIX-north.csv ...) and the extension loaded; the reference ("-" for
# the examples' .txt files, else the name of the UTF-8 CSV in
# WORK/reference, names-pl-north.csv ...); the order of the dates; the kind
# of sheet (orders, names, many, columns, gaps); the save; what is loaded,
# for the report.
office_case_line() {  # suite locale sheet separator charset save
  local suite=$1 sheet=$3 separator=$4 charset=$5 save=$6
  office_locale "$2"
  [ "$separator" = list ] && separator=$list
  [ "$charset" = codepage ] && charset=cp$codepage
  local kind=${sheet%%-*} form=${sheet#*-} reference=- base=$sheet order what
  case $kind in
    orders) what=orders ;;
    names) reference=names-$names base=names-$names-$form what="names $names" ;;
    many) reference=many what="orders, many of them" ;;
    columns) what="orders, with a Customer and a hidden Cost column" ;;
    gaps) reference=gaps what="empty, merged and extra cells" ;;
  esac
  case $form in
    short) order=$short_order ;; long) order=$long_order ;; datetime) order=m/d/y ;;
    monthname) order=d/m/y ;; number) order=none ;;
  esac
  local ext=csv id=$suite-$locale-$sheet-$separator-$charset dir=$suite-$locale-$separator-$charset
  [ "$separator" = tab ] && ext=txt
  case $save in
    # Their own folder: the filter differs.
    quoted) id+=-quoted dir+=-quoted what+=", every text cell quoted" ;;
    # The Text save's folder: the copies sit beside it.
    renamed) id+=-renamed ext=csv what+=", the Text save named .csv" ;;
  esac
  # One folder per suite, locale, separator, charset and filter: LibreOffice
  # saves every sheet of that folder in one run.
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$id" \
    "$suite" "$locale" "$separator" "$charset" "$form" \
    "exports/$dir/$base" "$ext" "$reference" "$order" "$kind" "$save" "$what"
}

# LibreOffice's filter options: separator, text delimiter ("), charset,
# first line, cell formats, language, quote all text cells (when the save
# is "quoted"), detect special numbers, save cell contents as shown (yes:
# dates as the sheet shows them), formulas, trim spaces, then -1: every
# sheet to a file of its own, NAME-SHEET.csv.
office_libreoffice_filter() {  # separator charset langid save
  local type=csv separator quote=false
  [ "$1" = tab ] && type=txt
  [ "$4" = quoted ] && quote=true
  separator=$(printf '%d' "'$(office_separator_char "$1")")
  printf '%s:Text - txt - csv (StarCalc):%s,34,%s,1,,%s,%s,true,true,false,false,-1' \
    "$type" "$separator" "$(office_libreoffice_charset "$2")" "$3" "$quote"
}

# The exports of one locale, one after another: LibreOffice's, several
# sheets per run where the filter is the same; then the sheets as
# LibreOffice saves them on that PC, for Gnumeric, which shows a date in the
# format the file writes out and knows no "short date of the locale"; then
# Gnumeric's; last, the copies of the Text saves named .csv. A conversion
# that fails or hangs leaves its files unmade and says why in
# WORK/logs/LOCALE.log.
office_export_locale() {  # work locale
  local work=$1 suite locale separator charset form prefix ext save sheet key files dir
  local profile="file://$work/profiles/$2" log="$work/logs/$2.log"
  office_locale "$2"
  local -A batches=() gnumeric=()
  local -a renamed=()
  while IFS=$'\t' read -r _ suite locale separator charset form prefix ext _ _ _ save _; do
    [ "$locale" = "$2" ] || continue
    mkdir -p "$work/${prefix%/*}"
    # A Text save and its copy named .csv come from one conversion.
    if [ "$save" = renamed ]; then
      renamed+=("$prefix")
      ext=txt save=-
    fi
    if [ "$suite" = libreoffice ]; then
      key="$separator $charset $save ${prefix%/*}"
      [[ " ${batches[$key]:-} " == *" $work/sheets/${prefix##*/}.ods "* ]] ||
        batches[$key]+=" $work/sheets/${prefix##*/}.ods"
    else
      gnumeric["$separator $charset $save $prefix $ext"]=1
    fi
  done <"$work/cases.tsv"
  for key in "${!batches[@]}"; do
    read -r separator charset save dir <<<"$key"
    read -r -a files <<<"${batches[$key]}"
    LC_ALL=$2.UTF-8 timeout 300 soffice "-env:UserInstallation=$profile" --headless \
      --convert-to "$(office_libreoffice_filter "$separator" "$charset" "$langid" "$save")" \
      --outdir "$work/$dir" "${files[@]}" >>"$log" 2>&1 || true
  done
  local entry eol quoting
  if [ ${#gnumeric[@]} -gt 0 ]; then
    local -A resave=()
    for entry in "${!gnumeric[@]}"; do
      read -r _ _ _ prefix _ <<<"$entry"
      resave["$work/sheets/${prefix##*/}.ods"]=1
    done
    LC_ALL=$2.UTF-8 timeout 300 soffice "-env:UserInstallation=$profile" --headless \
      --convert-to ods --outdir "$work/resaved/$2" "${!resave[@]}" >>"$log" 2>&1 || true
  fi
  for entry in "${!gnumeric[@]}"; do
    read -r separator charset save prefix ext <<<"$entry"
    # Windows line ends where the charset is a PC's; a Macintosh's CR.
    case $charset in utf-8) eol=unix ;; macroman) eol=mac ;; *) eol=windows ;; esac
    quoting=auto
    [ "$save" = quoted ] && quoting=always
    LC_ALL=$2.UTF-8 timeout 120 ssconvert -S -T Gnumeric_stf:stf_assistant \
      -O "separator='$(office_separator_char "$separator")' format=preserve \
locale=$2.UTF-8 charset=$(office_gnumeric_charset "$charset") eol=$eol quoting-mode=$quoting" \
      "$work/resaved/$2/${prefix##*/}.ods" "$work/$prefix-%s.$ext" >>"$log" 2>&1 || true
  done
  for prefix in "${renamed[@]}"; do
    for sheet in "${office_files[@]}"; do
      [ ! -f "$work/$prefix-$sheet.txt" ] || cp "$work/$prefix-$sheet.txt" "$work/$prefix-$sheet.csv"
    done
  done
}

office_make_exports() {  # work [pattern]
  local work=$1 pattern=${2:-.} line locale reference
  mkdir -p "$work/locales" "$work/logs" "$work/reference"
  export LOCPATH=$work/locales
  while read -r line; do
    # shellcheck disable=SC2086
    office_case_line $line
  done < <(office_all_cases) | awk -F'\t' -v pattern="$pattern" '$1 ~ pattern' >"$work/cases.tsv"
  local -a wanted
  mapfile -t wanted < <(cut -f3 "$work/cases.tsv" | sort -u)
  for locale in "${wanted[@]}"; do
    localedef -i "$locale" -f UTF-8 "$LOCPATH/$locale.UTF-8" >"$work/logs/localedef-$locale.log" 2>&1 &
  done
  python3 "$office_root/scripts/office_sheets.py" "$office_root/examples" "$work/sheets" &
  wait
  for locale in "${wanted[@]}"; do
    if [ ! -d "$LOCPATH/$locale.UTF-8" ]; then
      echo "localedef could not make $locale.UTF-8: $(tail -1 "$work/logs/localedef-$locale.log")"
      return 1
    fi
  done
  for locale in "${wanted[@]}"; do
    office_export_locale "$work" "$locale" &
  done
  # The UTF-8 reference of each sheet that is not the examples' orders:
  # dates as yyyy/mm/dd and numbers as C writes them, which today's loader
  # reads.
  for reference in $(cut -f9 "$work/cases.tsv" | grep -vx -- - | sort -u); do
    LC_ALL=C timeout 120 ssconvert -S -T Gnumeric_stf:stf_assistant \
      -O "separator=, format=automatic charset=UTF-8 eol=unix quoting-mode=auto" \
      "$work/sheets/$reference-short.ods" "$work/reference/$reference-%s.csv" \
      >>"$work/logs/reference.log" 2>&1 &
  done
  wait
}

# --- The sessions ---

# A session's files, one per sheet: the pattern with %s for the sheet.
office_sheet_files() {  # printf-pattern sheets...
  local pattern=$1
  shift
  # shellcheck disable=SC2059
  printf "$pattern\n" "$@"
}

# Keystrokes that load the files, then A, R, S and O for each order number.
office_keys() {  # keys-file numbers-separated-by-spaces files...
  local keys=$1 numbers=$2 file number
  shift 2
  {
    for file in "$@"; do printf 'U\n%s\n' "$file"; done
    printf 'A\nR\nS\n'
    for number in $numbers; do printf 'O\n%s\n' "$number"; done
    printf 'Q\n'
  } >"$keys"
}

# Everything the program printed after the line naming the first file, a
# later file's name as one placeholder line, CR LF as LF.
office_after_first_name() {
  tr -d '\r' | awk '
    name_next { name_next = 0; if (started) print "(the data file named)"; started = 1; next }
    /^Data file opened successfully for reading$/ { name_next = 1 }
    started { print }'
}

# The output in the file $2 but the NOTE lines that say the dates were
# read in the order $1 (m/d/y, d/m/y or y/m/d), as thin evidence makes a
# load say: a NOTE that names another order stays, and differs.
office_without_date_notes() {  # order output
  local pattern
  case $1 in
    m/d/y) pattern=month/day/year ;; d/m/y) pattern=day/month/year ;;
    y/m/d) pattern=year/month/day ;; *) cat "$2"; return ;;
  esac
  grep -avE "^	NOTE: (no date shows the order of its numbers; )?dates read $pattern, as " "$2" || true
}

# The parts of a session that show no order number or region: the loads
# and S.
office_without_names() {
  awk 'BEGIN { shown = 1 }
       /^Please enter your choice: the user entered: [AROQ]/ { shown = 0 }
       /^Please enter your choice: the user (entered: S|asked to do: U)/ { shown = 1 }
       shown' "$1"
}

# The order numbers O looks for, as the reference ("-" for the examples,
# or a name in WORK/reference) holds them: those of the examples' NO1002,
# SO2006, EA3004 (on the unreadable line) and WE4006; in a sheet of many
# orders the last copies of NO1002, SO2006 and WE4006, far past the first
# 2,000 bytes, which O must find.
office_numbers() {  # work reference
  case $2 in
    - | gaps) echo "NO1002 SO2006 EA3004 WE4006" ;;
    many)
      cat "$1/reference/many-"{north,south,east,west}.csv |
        awk -F, '$9 ~ /^[A-Z]+[0-9]+(1002|2006|4006)$/ { last[substr($9, 1, 2)] = $9 }
                 END { print last["NO"], last["SO"], last["WE"] }' ;;
    *)
      cat "$1/reference/$2-"*.csv |
        awk -F, '$9 ~ /(1002|2006|3004|4006)$/ { printf "%s%s", sep, $9; sep = " " }' ;;
  esac
}

# The example files whose dates show their own order: one has a day above
# 12. In the C locale only these can load as the examples from a day-first
# export.
office_ordered_files() {
  local file
  for file in "${office_files[@]}"; do
    if grep -qE '(^|[[:space:]])[0-9]{4} *[/-] *[0-9]{1,2} *[/-] *(1[3-9]|2[0-9]|3[01])([[:space:]]|$)' \
         "$office_root/examples/$file.txt"; then
      printf '%s ' "$file"
    fi
  done
}

# Prints the order numbers that O shows in the first output and not in the
# second.
office_not_found() {  # expected-output actual-output numbers
  local number
  for number in $3; do
    office_o_shows "$1" "$number" && ! office_o_shows "$2" "$number" && printf '%s ' "$number"
  done
  return 0
}
office_o_shows() {  # output number
  awk -v number="$2" '
    /^Please enter order number to find:/ { inO = 1; next }
    /^Please enter your choice:/ { inO = 0 }
    inO && $1 == number { found = 1 }
    END { exit !found }' "$1"
}

# One line of the report: PASS or FAIL and what was loaded.
office_report() {  # PASS|FAIL suite locale separator charset form shown what
  printf '%-4s  %-11s  %-5s  %-9s  %-8s  %-8s  %-16s  %s\n' "$@"
}

# The first differing lines of two outputs, indented: the first two of
# diff's hunks, each under the line numbers it starts at, with at most three
# of its expected lines (-) and three of the printed ones (+).
office_first_differences() {  # expected actual
  { diff -U0 "$1" "$2" || true; } | awk '
    NR <= 2 { next }
    /^@@/ { if (++hunks > 2) exit; minus = plus = 0; print "        " $0; next }
    /^-/ { if (++minus <= 3) print "        " $0; else if (minus == 4) print "        -..."; next }
    /^\+/ { if (++plus <= 3) print "        " $0; else if (plus == 4) print "        +..." }'
}

# How the export shows the examples' first date: the first cell of its
# north sheet's first order.
office_shown_date() {  # file charset
  local decode=(cat)
  [ "$2" = utf-8 ] || decode=(iconv -f "$(office_gnumeric_charset "$2")" -t UTF-8)
  "${decode[@]}" "$1" 2>/dev/null | tr '\r' '\n' | grep -av '^$' | sed -n 2p |
    awk -F'[,;\t]' '{ gsub(/"/, "", $1); print $1 }'
}

# The NOTE a load of a columns or gaps sheet (scripts/office_sheets.py)
# prints before its first record: Cost comes after the Stone, Customer
# before the Region.
# shellcheck disable=SC2034  # read by the scripts that source this one
office_columns_note=$'\tNOTE: columns read by the header\'s names; Cost (column 4) and Customer (column 11) passed over.'

# How many U+FEFF a UTF-16 file holds after its byte-order mark.
office_inner_boms() {  # file
  { iconv -f UTF-16 -t UTF-8 "$1" | LC_ALL=C grep -ao $'\xef\xbb\xbf' || true; } | wc -l
}
