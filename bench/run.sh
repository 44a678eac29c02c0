#!/usr/bin/env bash
# Times whole sessions of the program on generated order files against the
# lower-bound program, prints median wall and CPU time, peak memory and the
# figures that matter, and ends with one verdict line per figure. Exits 1
# when a figure is missed.
#
#   bench/run.sh [N ...]        default: 100000 1000000 10000000
#   RUNS=7 bench/run.sh 1000000 more runs per command (default 5)
#   BASELINE=<commit>           also builds that commit and checks that its
#                               output is byte for byte the same
#   VELLUMSTONE=path            times that program instead of this tree's
#
# Sessions: (a) U, Q   (b) U, A, Q   (c) U, R, S, Q   (d) U, O last order, Q;
# on a file whose every region is unknown: (e) U, Q   (f) U, R, Q; the same
# orders saved as UTF-16 (g) U, Q, as CSV (h) U, Q, and as a German PC's
# spreadsheet saves them (semicolons, decimal commas, day.month.year dates,
# Windows-1252 for the region Süd) (i) U, Q; with every order number and
# region in Russian, saved in Windows-1251 and loaded on a PC set for
# Russia (j) U, Q, and in Japanese, saved in code page 932 and loaded on a
# PC set for Japan (k) U, Q; and a file of as many lines, none of which can
# be read as an order (l) U, Q.
# Lower bound: LB1 reads, converts and stores each order and writes one line
# of the listing's length; LB2 also writes one detail-length line per order.
# Each run is one process under /usr/bin/time; commands take turns, in
# reverse order every other round, so that a drift in the machine's speed
# touches all of them alike.
set -euo pipefail
cd "$(dirname "$0")/.."
. bench/stored_data.sh

runs=${RUNS:-5}
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(100000 1000000 10000000)
out=bench/out
mkdir -p "$out"
: >"$out/verdicts.txt"

# Progress goes to standard error, the table and verdicts to standard output.
say() { echo "-- $*" >&2; }

say "building the program and its helpers into build-bench/"
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVELLUMSTONE_BENCH=ON \
  -DBUILD_TESTING=OFF >/dev/null
cmake --build build-bench -j"$(nproc)" >/dev/null
program=${VELLUMSTONE:-build-bench/vellumstone}

if [ -n "${BASELINE:-}" ]; then
  say "building $BASELINE into $out/baseline-build/"
  rm -rf "$out/baseline-src"
  git worktree add -f --detach "$out/baseline-src" "$BASELINE" >/dev/null 2>&1
  cmake -S "$out/baseline-src" -B "$out/baseline-build" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$out/baseline-build" --target vellumstone -j"$(nproc)" >/dev/null
fi

# The command of session $1: the program, on a PC set for Russia (j) or
# Japan (k), elsewhere as it is.
sessionCommand() {  # session, program
  case $1 in
    j) echo env LANG=ru_RU.UTF-8 "$2" ;;
    k) echo env LANG=ja_JP.UTF-8 "$2" ;;
    *) echo "$2" ;;
  esac
}

# Runs a command once and keeps "name wall cpu peakKiB": wall time from the
# shell's microsecond clock (a millisecond is 4% of a session at 100,000
# orders), CPU time from its millisecond timer, peak memory from
# /usr/bin/time.
measure() {  # name, stdin file, command...
  local name=$1 input=$2
  shift 2
  local TIMEFORMAT='%3U %3S' start end
  start=$EPOCHREALTIME
  { time /usr/bin/time -f "%M" -o "$out/peak.tmp" "$@" <"$input" >/dev/null; } \
    2>"$out/time.tmp"
  end=$EPOCHREALTIME
  awk -v name="$name" -v peak="$(cat "$out/peak.tmp")" -v start="$start" \
    -v end="$end" \
    '{ printf "%s %.6f %.3f %d\n", name, end - start, $1 + $2, peak }' \
    "$out/time.tmp" >>"$out/times.txt"
}

printf '%-10s %-8s %9s %9s %9s %11s\n' orders session "wall s" "cpu s" "peak MiB" "wall / LB1"
for n in "${sizes[@]}"; do
  file="$out/orders-$n.txt"
  unknown="$out/unknown-$n.txt"
  utf16="$out/orders-$n.utf16.txt"
  csv="$out/orders-$n.csv"
  german="$out/orders-$n.de.csv"
  russian="$out/orders-$n.ru.txt"
  japanese="$out/orders-$n.ja.txt"
  unreadable="$out/unreadable-$n.txt"
  if [ ! -s "$file" ] || [ ! -s "$unknown" ] || [ ! -s "$utf16" ] ||
     [ ! -s "$csv" ] || [ ! -s "$german" ] || [ ! -s "$russian" ] ||
     [ ! -s "$japanese" ] || [ ! -s "$unreadable" ]; then
    say "generating the order files of $n orders in $out/"
    build-bench/gen_orders "$n" >"$file"
    build-bench/gen_orders "$n" 1 Central >"$unknown"
    { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$file"; } >"$utf16"
    tr ' ' ',' <"$file" >"$csv"
    awk 'BEGIN { OFS = ";" } NR == 1 { $1 = $1; print; next }
      { split($1, o, "/"); split($2, d, "/")
        $1 = o[3] "." o[2] "." o[1]; $2 = d[3] "." d[2] "." d[1]
        for (i = 4; i <= 6; i++) sub(/\./, ",", $i)
        sub(/^South$/, "S\374d", $10); print }' "$file" >"$german"
    awk 'NR > 1 { $9 = "МСК" substr($9, 3); $10 = "Север" } { print }' "$file" |
      iconv -f UTF-8 -t CP1251 >"$russian"
    awk 'NR > 1 { $9 = "東京" substr($9, 3); $10 = "北海道" } { print }' "$file" |
      iconv -f UTF-8 -t CP932 >"$japanese"
    awk 'NR > 1 { $1 = "5-Xyz-15" } { print }' "$file" >"$unreadable"
  fi
  last=$(printf 'VS%09d' "$n")
  printf 'U\n%s\nQ\n' "$file" >"$out/a.keys"
  printf 'U\n%s\nA\nQ\n' "$file" >"$out/b.keys"
  printf 'U\n%s\nR\nS\nQ\n' "$file" >"$out/c.keys"
  printf 'U\n%s\nO\n%s\nQ\n' "$file" "$last" >"$out/d.keys"
  printf 'U\n%s\nQ\n' "$unknown" >"$out/e.keys"
  printf 'U\n%s\nR\nQ\n' "$unknown" >"$out/f.keys"
  printf 'U\n%s\nQ\n' "$utf16" >"$out/g.keys"
  printf 'U\n%s\nQ\n' "$csv" >"$out/h.keys"
  printf 'U\n%s\nQ\n' "$german" >"$out/i.keys"
  printf 'U\n%s\nQ\n' "$russian" >"$out/j.keys"
  printf 'U\n%s\nQ\n' "$japanese" >"$out/k.keys"
  printf 'U\n%s\nQ\n' "$unreadable" >"$out/l.keys"

  say "$n orders: each session once, to $out/"
  # Once to files: the bytes the benchmark times, and the stored count.
  for s in a b c d e f g h i j k l; do
    $(sessionCommand "$s" "$program") <"$out/$s.keys" >"$out/$s.out"
  done
  if [ -n "${BASELINE:-}" ]; then
    for s in a b c d e f; do
      "$out/baseline-build/vellumstone" <"$out/$s.keys" >"$out/$s.baseline"
      cmp -s "$out/$s.out" "$out/$s.baseline" ||
        { echo "session ($s) at $n orders differs from $BASELINE" >&2; exit 1; }
    done
  fi
  stored=$(grep -m1 'added to vectors' "$out/a.out" | awk '{ print $1 }')

  : >"$out/times.txt"
  # Every other round runs the commands in reverse order, so that a drift
  # within a round, or a command that gains from the one before it, favours
  # neither side of a difference; (c) and (d) run next to (a) either way.
  for ((r = 0; r < runs; r++)); do
    say "$n orders: round $((r + 1)) of $runs"
    order=(LB1 LB2 a c d b e f g h i j k l)
    ((r % 2 == 0)) || order=(l k j i h g f e b d c a LB2 LB1)
    for s in "${order[@]}"; do
      case $s in
        LB1) measure LB1 /dev/null build-bench/lower_bound "$file" ;;
        LB2) measure LB2 /dev/null build-bench/lower_bound "$file" details ;;
        # shellcheck disable=SC2046
        *) measure "$s" "$out/$s.keys" $(sessionCommand "$s" "$program") ;;
      esac
    done
  done

  # Each figure is worked out within each round, from runs made one after
  # the other, and the median over the rounds is shown: the machine's speed
  # drifts between rounds far more than within one.
  awk -v n="$n" -v stored="$stored" -v data="$(stored_data_kib "$stored")" \
      -v verdicts="$out/verdicts.txt" '
    { k = ++seen[$1]; wall[$1, k] = $2; cpu[$1, k] = $3; peak[$1, k] = $4 }
    function med(v, k,   i, j, t) {
      for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++)
        if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
      return (k % 2) ? v[(k + 1) / 2] : (v[k / 2] + v[k / 2 + 1]) / 2
    }
    # After med() has sorted v: its lower and upper quartiles.
    function middle(v, k,   q) {
      q = int((k + 3) / 4)
      return sprintf("middle half of the rounds %.1f%% to %.1f%%", v[q], v[k + 1 - q])
    }
    function figure(name, value, shown, bound, detail) {
      printf "  %-32s %8s   (at most %s%s)\n", name ":", shown, bound, detail
      printf "%s: %s at %d orders, %s (at most %s)\n",
             value <= bound + 0 ? "met" : "MISSED", name, n, shown, bound >>verdicts
    }
    # The table: each column the median over the rounds; the last is the
    # wall time over LB1 of the same round, as the load figure is.
    function row(s,   r, w, c, p, ratio) {
      for (r = 1; r <= k; r++) {
        w[r] = wall[s, r]; c[r] = cpu[s, r]; p[r] = peak[s, r] / 1024
        ratio[r] = wall[s, r] / wall["LB1", r]
      }
      printf "%-10s %-8s %9.3f %9.3f %9.1f %11.2f\n", n, s, med(w, k),
             med(c, k), med(p, k), med(ratio, k)
    }
    END {
      k = seen["a"]
      split("LB1 LB2 a b c d e f g h i j k l", sessions, " ")
      for (i = 1; i <= 14; i++) row(sessions[i])
      for (r = 1; r <= k; r++) {
        a = wall["a", r]
        load[r] = a / wall["LB1", r]
        listing[r] = (wall["b", r] - a) / (wall["LB2", r] - wall["LB1", r])
        sums[r] = 100 * (wall["c", r] - a) / a
        lookup[r] = 100 * (wall["d", r] - a) / a
        mem[r] = peak["a", r] / data
        unknownR[r] = (peak["f", r] - peak["e", r]) / 1024
        utf16[r] = wall["g", r] / a
        csv[r] = wall["h", r] / a
        german[r] = wall["i", r] / a
        cyrillic[r] = wall["j", r] / a
        shiftJis[r] = wall["k", r] / a
        unreadableLines[r] = wall["l", r] / a
      }
      v = med(load, k); figure("load (a) / LB1", v, sprintf("%.2f", v), "1.50", "")
      v = med(listing, k)
      figure("listing (b-a) / (LB2-LB1)", v, sprintf("%.2f", v), "1.50", "")
      # The small differences also show the middle half of the rounds: on a
      # noisy host that spread is wider than the figure itself.
      v = med(sums, k)
      figure("summaries (c-a) / a, in %", v, sprintf("%.1f", v), "12", "; " middle(sums, k))
      v = med(lookup, k)
      figure("lookup (d-a) / a, in %", v, sprintf("%.1f", v), "5", "; " middle(lookup, k))
      v = med(mem, k)
      figure("peak (a) / stored data", v, sprintf("%.2f", v), "1.50",
             sprintf("; %d orders, %.1f MiB", stored, data / 1024))
      v = med(unknownR, k)
      figure("R unknown regions, peak (f-e) MiB", v, sprintf("%.1f", v), "16", "")
      v = med(utf16, k); figure("UTF-16 load (g) / (a)", v, sprintf("%.2f", v), "2.00", "")
      v = med(csv, k); figure("CSV load (h) / (a)", v, sprintf("%.2f", v), "2.00", "")
      v = med(german, k)
      figure("German CSV load (i) / (a)", v, sprintf("%.2f", v), "2.00", "")
      v = med(cyrillic, k)
      figure("Windows-1251 load (j) / (a)", v, sprintf("%.2f", v), "2.00", "")
      v = med(shiftJis, k)
      figure("code page 932 load (k) / (a)", v, sprintf("%.2f", v), "2.00", "")
      v = med(unreadableLines, k)
      figure("unreadable lines (l) / (a)", v, sprintf("%.2f", v), "2.00", "")
    }' "$out/times.txt"
done

echo
cat "$out/verdicts.txt"
if grep -q '^MISSED' "$out/verdicts.txt"; then
  echo "A figure was missed. On a busy host a small figure can be missed by"
  echo "noise alone: rerun at a quieter time, or with more RUNS, before acting."
  exit 1
fi
