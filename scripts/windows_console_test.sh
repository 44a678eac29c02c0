#!/usr/bin/env bash
# The Windows program in wine's console, which tmux drives as a person types:
# paths in other languages typed at the console are read as the console's
# wide characters, open, and are echoed as the same letters; the program,
# alone on its console as after a double-click, waits for Enter at the end,
# also after Ctrl-Z has ended the input.
# Then Ctrl-C while a load and an A scroll, and part-way through a path and
# an order number: each stops only its command, the load's listing ends at
# the line its note names and its summary counts, what was typed at a
# prompt is dropped, and the session goes on with its orders, until Ctrl-C
# at the menu ends it. Skipped, with a line that says so, without tmux.
#
#   windows_console_test.sh WINE VELLUMSTONE_EXE
set -euo pipefail
wine=$1
exe=$2
if ! command -v tmux >/dev/null 2>&1; then
  echo "SKIPPED: wine's console: tmux is not installed"
  exit 0
fi
cd "$(dirname "$0")/.."
work=$(mktemp -d)
socket="vellumstone-wine-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

screen() { tmux -L "$socket" capture-pane -p -S - -E -; }
# The screen's text without its blank lines, which the console leaves at
# the bottom of the window.
text() { screen | grep -v '^$' || true; }
keys() { tmux -L "$socket" send-keys -t 0 "$@"; }
wait_for() {  # text, count
  for _ in $(seq 1 300); do
    if [ "$(screen | grep -cF -- "$1")" -ge "${2:-1}" ]; then return 0; fi
    sleep 0.1
  done
  echo "FAIL: wine's console never showed (${2:-1} times): $1"
  screen | tail -30
  exit 1
}

for name in 'José' '東京'; do
  mkdir -p "$work/$name"
  cp examples/north.txt "$work/$name/north.txt"
done
# The terminal under wine's console must pass Ctrl-Z on, not suspend wine.
tmux -L "$socket" -f /dev/null new-session -d -x 160 -y 50 \
  "stty susp undef; '$wine' '$exe'; echo \"exit status \$?\" > '$work/status'; sleep 60"
loads=0
for name in 'José' '東京'; do
  path="Z:$(printf '%s' "$work/$name/north.txt" | tr / '\\')"
  wait_for "Please enter your choice:" $((loads + 1))
  keys U Enter
  wait_for "please enter the full path and filename to load:" $((loads + 1))
  keys -l "$path"
  keys Enter
  loads=$((loads + 1))
  wait_for "$path"
  wait_for "4 added to vectors,  $((4 * loads)) total records now loaded."
done
# Ctrl-Z then Enter ends the input; the window still waits for Enter.
wait_for "Please enter your choice:" 3
keys C-z Enter
wait_for "Please check the valid menu options and re-run the program."
wait_for "Press Enter to close this window."
sleep 0.5
if [ -s "$work/status" ]; then
  echo "FAIL: the program ended before Enter was pressed"
  exit 1
fi
keys Enter
for _ in $(seq 1 100); do
  [ -s "$work/status" ] && break
  sleep 0.1
done
if ! grep -qx "exit status 0" "$work/status" 2>/dev/null; then
  echo "FAIL: the program did not end with status 0 after Enter"
  exit 1
fi

# Ctrl-C while a load of 500,000 orders scrolls, and while A scrolls. Line
# i of the big file has its own dates and length, so that the listing shows
# which line it stopped at.
orders=$work/orders.txt
awk 'BEGIN { print "header"
  for (i = 2; i <= 500001; i++)
    printf "2015/%02d/%02d 2015/%02d/%02d M %d 8 6 1 2 AB12 North\n",
           i % 12 + 1, i % 28 + 1, i % 12 + 1, (i + 1) % 28 + 1, 10 + i % 10 }' >"$orders"
listing_of() {  # line i of the big file as the listing shows it
  awk -v i="$1" 'BEGIN { printf "2015/%02d/%02d  2015/%02d/%02d  M  %5.2f   8.00   6.00   1   2\n",
    i % 12 + 1, i % 28 + 1, i % 12 + 1, (i + 1) % 28 + 1, 10 + i % 10 }'
}
awk 'BEGIN { print "header"; for (i = 0; i < 30000; i++) print "2015/10/05 2015/11/20 M 10 8 6 1 2 AB12 North" }' >"$work/some.txt"
# A server of its own: a new one on the socket of one that is still
# shutting down can fail to start.
tmux -L "$socket" kill-server 2>/dev/null || true
socket="vellumstone-wine-$$-2"
rm -f "$work/status"
tmux -L "$socket" -f /dev/null start-server \; set-option -g history-limit 1000000 \; \
  new-session -d -x 160 -y 50 \
  "'$wine' '$exe'; echo \"exit status \$?\" > '$work/status'; sleep 60"
type_path() {  # the path of a file under $work, how many prompts before
  keys U Enter
  wait_for "please enter the full path and filename to load:" "$2"
  keys -l "Z:$(printf '%s' "$1" | tr / '\\')"
  keys Enter
}
wait_for "Please enter your choice:" 1
type_path "$work/some.txt" 1
wait_for "30000 added to vectors,  30000 total records now loaded."
wait_for "Please enter your choice:" 2
type_path "$orders" 2
sleep 0.5
keys C-c
wait_for "File data did not successfully load."
last=$(text | sed -n 's/.*ERROR: interrupted after line \([0-9]*\);.*/\1/p')
if [ -z "$last" ]; then
  echo "FAIL: Ctrl-C did not stop the load"
  text | tail -30
  exit 1
fi
# Wine's console can leave lines that scrolled by around a Ctrl-C out of
# the terminal's history, so the lines before the last one are not counted
# here; the end of the listing, the note and the summary must agree.
before_note=$(text | grep -B1 -F "ERROR: interrupted after line $last" | head -1)
counted=$(text | grep -F -- "- total records." | tail -1 | awk '{ print $1 }')
if [ "$before_note" != "$(listing_of "$last")" ] || [ "$counted" != $((last - 1)) ]; then
  echo "FAIL: interrupted after line $last, but the listing ends with"
  echo "  $before_note"
  echo "and the summary counts $counted lines"
  exit 1
fi
wait_for "Please enter your choice:" 3
keys A Enter
wait_for "the user entered: A"
keys C-c
wait_for "ERROR: interrupted; the command was not finished."
wait_for "Please enter your choice:" 4
keys R Enter
wait_for "     North   30000        2280000.00        215909400.00"
# Ctrl-C part-way through a path, and through an order number, stops only
# that command: the menu comes again, what was typed before it is no
# answer and no choice, and the orders loaded before stay.
wait_for "Please enter your choice:" 5
keys U Enter
wait_for "please enter the full path and filename to load:" 3
keys -l 'Z:\tmp\nor'
wait_for 'please enter the full path and filename to load: Z:\tmp\nor'
keys C-c
wait_for "ERROR: interrupted; the command was not finished." 2
wait_for "Please enter your choice:" 6
keys O Enter
wait_for "Please enter order number to find:"
keys -l AB1
wait_for "Please enter order number to find: AB1"
keys C-c
wait_for "ERROR: interrupted; the command was not finished." 3
wait_for "Please enter your choice:" 7
keys S Enter
wait_for "    Marble   30000        2280000.00        215909400.00"
if text | grep -qF "Your previous selection was not a valid option..."; then
  echo "FAIL: what was typed before Ctrl-C at a prompt was taken as a choice"
  text | tail -30
  exit 1
fi
# At the menu, Ctrl-C ends the program, as any console program.
wait_for "Please enter your choice:" 8
keys C-c
for _ in $(seq 1 100); do
  [ -s "$work/status" ] && break
  sleep 0.1
done
if [ ! -s "$work/status" ]; then
  echo "FAIL: Ctrl-C at the menu did not end the program"
  exit 1
fi
echo "wine's console: typed names opened and echoed; the window waited for Enter; Ctrl-C stopped a load after line $last, an A, and a path and an order number part-way, the session went on with its orders, and Ctrl-C at the menu ended it"
