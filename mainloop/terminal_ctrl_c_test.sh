#!/usr/bin/env bash
# Ctrl-C in a real terminal: tmux runs the program in a pane and types as a
# person does. Ctrl-C during a load of 200,000 lines stops it, and every
# line the listing wrote before its note is in the pane's history, none
# dropped by the terminal; Ctrl-C part-way through a path, and through an
# order number, stops only that command, and what was typed before it is
# no answer; Ctrl-C at the menu ends the program by SIGINT. While the
# program runs the terminal keeps its output on Ctrl-C (noflsh); after
# every way a run can end (Ctrl-C at the menu, SIGTERM, SIGHUP, SIGQUIT, a
# closed pipe, a read error, a write error) its settings are exactly as
# they were before the program started.
#
#   terminal_ctrl_c_test.sh PROGRAM SOURCE_DIR     exits 77 (skipped) without tmux
set -euo pipefail
program=$1
cd "$2"
command -v tmux >/dev/null 2>&1 || { echo "tmux is not installed"; exit 77; }

work=$(mktemp -d)
runs=0
socket=
cleanup() {
  for n in $(seq 1 "$runs"); do
    tmux -L "vellumstone-ctrl-c-$$-$n" kill-server 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'echo "FAIL: command at line $LINENO failed"' ERR

# Starts a pane, on a server of its own (a new server on the socket of one
# that is still shutting down can fail to start), whose shell notes the
# terminal's settings, runs the program as `command` says (shell words
# around "$program", which hold its redirections), notes its exit status
# and the settings again, and waits. The shell itself outlives a Ctrl-C or
# a Ctrl-\ (its trap is not inherited), and no core is dumped.
start() {  # command
  runs=$((runs + 1))
  socket="vellumstone-ctrl-c-$$-$runs"
  rm -f "$work/before" "$work/after" "$work/status" "$work/pid"
  local script="$work/pane-$runs.sh"
  cat >"$script" <<EOF
trap : INT QUIT
ulimit -c 0
stty -g > '$work/before'
$1
echo "exit status \$?" > '$work/status.new'
stty -g > '$work/after'
mv '$work/status.new' '$work/status'
sleep 60
EOF
  tmux -L "$socket" -f /dev/null start-server \; \
    set-option -g history-limit 2000000 \; \
    new-session -d -x 132 -y 50 "sh '$script'"
}

# The program, its process id noted in $work/pid.
run_program() {  # redirections
  printf "sh -c 'echo \$\$ > %s; exec %s' %s" "'$work/pid'" "'$program'" "$1"
}

screen() { tmux -L "$socket" capture-pane -p -J -S - -E -; }
keys() { tmux -L "$socket" send-keys -t 0 "$@"; }

# Waits until `text` stands on screen at least `count` times.
wait_for() {
  local text=$1 count=${2:-1}
  for _ in $(seq 1 300); do
    if [ "$(screen | grep -cF -- "$text")" -ge "$count" ]; then return 0; fi
    sleep 0.1
  done
  echo "FAIL: never saw ($count times): $text"
  screen | tail -40
  exit 1
}

# Waits for the program to end; fails unless its exit status is `status`
# and the terminal's settings are as before it started.
expect_end() {  # status, what ended it
  for _ in $(seq 1 300); do
    [ -s "$work/status" ] && break
    sleep 0.1
  done
  if ! grep -qx "exit status $1" "$work/status" 2>/dev/null; then
    echo "FAIL: $2: not exit status $1 but: $(cat "$work/status" 2>/dev/null || echo 'still running')"
    screen | tail -20
    exit 1
  fi
  if [ "$(cat "$work/before")" != "$(cat "$work/after")" ]; then
    echo "FAIL: $2 left the terminal's settings changed"
    echo "  before: $(cat "$work/before")"
    echo "  after:  $(cat "$work/after")"
    exit 1
  fi
}

# Fails unless the pane's terminal now has noflsh: it must while the
# program runs, and must not have it before.
expect_noflsh() {
  local tty settings
  tty=$(tmux -L "$socket" display -p -t 0 '#{pane_tty}')
  settings=$(stty -F "$tty" -a)
  if ! grep -qw -- 'noflsh' <<<"${settings//-noflsh/}"; then
    echo "FAIL: the terminal lacks noflsh while the program runs"
    echo "$settings"
    exit 1
  fi
}

# 200,000 lines after the header, none an order, each listed with its
# number: "ERROR: line N could not be read as an order record".
big=$work/big.txt
awk 'BEGIN { print "header"; for (i = 2; i <= 200001; i++) print "L" i }' >"$big"

start "$(run_program "")"
wait_for "Please enter your choice:" 1
expect_noflsh
keys U Enter
wait_for "please enter the full path and filename to load:"
keys examples/north.txt Enter
wait_for "4 added to vectors,  4 total records now loaded."
wait_for "Please enter your choice:" 2

# Ctrl-C during the big load, once its listing is well under way, and
# while the terminal holds as much of it as it can: tmux stops reading the
# pane until the program waits on a write, and the Ctrl-C is typed then,
# into the terminal's input as from its keyboard (TIOCSTI); where that is
# not allowed, tmux types it as it reads again, when the terminal may hold
# less. Without noflsh the terminal would drop what it holds, some hundred
# lines.
keys U Enter
wait_for "please enter the full path and filename to load:" 2
keys -l "$big"
keys Enter
wait_for "ERROR: line 5000 could not be read"
tty=$(tmux -L "$socket" display -p -t 0 '#{pane_tty}')
server=$(tmux -L "$socket" display -p '#{pid}')
kill -STOP "$server"
for _ in $(seq 1 300); do
  grep -q '^1 ' "/proc/$(cat "$work/pid")/syscall" && break
  sleep 0.01
done
if ! python3 -c 'import fcntl, os, sys, termios
fcntl.ioctl(os.open(sys.argv[1], os.O_RDWR | os.O_NOCTTY), termios.TIOCSTI, b"\x03")' \
     "$tty" 2>/dev/null; then
  echo "Ctrl-C typed by tmux: TIOCSTI is not allowed here"
  keys C-c &
  sleep 0.2
fi
kill -CONT "$server"
wait
wait_for "File data did not successfully load."
wait_for "Please enter your choice:" 3
last=$(screen | sed -n 's/.*ERROR: interrupted after line \([0-9]*\);.*/\1/p')
if [ -z "$last" ] || [ "$last" -lt 5000 ] || [ "$last" -ge 200001 ]; then
  echo "FAIL: Ctrl-C did not stop the load part-way (after line '$last')"
  screen | tail -30
  exit 1
fi
# The terminal shows the Ctrl-C as "^C" where the output stood, which can
# be inside a line.
listed=$(screen | sed 's/\^C//' | sed -n 's/^ *ERROR: line \([0-9]*\) could not be read as an order record.*/\1/p')
if [ "$listed" != "$(seq 2 "$last")" ]; then
  echo "FAIL: the listing before the note does not show each line from 2 to $last once, in order"
  diff <(seq 2 "$last") <(printf '%s\n' "$listed") | head -20
  exit 1
fi
summed=$(screen | grep -F -- "- total records." | tail -1 | awk '{ print $1 }')
if [ "$summed" != 0 ]; then
  echo "FAIL: the summary of the stopped load counts $summed records"
  exit 1
fi

# Ctrl-C part-way through a path: the command stops, the menu comes again,
# and the typed "examples/nor" is gone, so that R is the next choice.
keys U Enter
wait_for "please enter the full path and filename to load:" 3
keys -l examples/nor
wait_for "please enter the full path and filename to load: examples/nor"
keys C-c
wait_for "ERROR: interrupted; the command was not finished."
wait_for "Please enter your choice:" 4
if ! screen | grep -A1 -F "please enter the full path and filename to load: examples/nor^C" |
     tail -1 | grep -qx ' *ERROR: interrupted; the command was not finished.'; then
  echo "FAIL: the note of Ctrl-C at the path prompt is not on the line after it"
  screen | tail -20
  exit 1
fi
keys R Enter
wait_for "     North       4           1077.00            67560.57"
if screen | grep -qF "Your previous selection was not a valid option..."; then
  echo "FAIL: what was typed before Ctrl-C was taken as a choice"
  exit 1
fi

# The same part-way through an order number; then Ctrl-C at the menu, with
# a letter typed before it, ends the program by SIGINT.
wait_for "Please enter your choice:" 5
keys O Enter
wait_for "Please enter order number to find:"
keys -l NO10
keys C-c
wait_for "ERROR: interrupted; the command was not finished." 2
wait_for "Please enter your choice:" 6
keys A Enter
wait_for "      NO1002       North   G   12.50   10.00    7.50  2  0    119.00     9524.56"
wait_for "Please enter your choice:" 7
keys -l x
keys C-c
expect_end 130 "Ctrl-C at the menu"
echo "Ctrl-C stopped a load after line $last, every line from 2 on shown, and a path and an order number part-way; at the menu it ended the program"

# The other ends of a run put the terminal back too.
for signal in TERM HUP QUIT; do
  start "$(run_program "")"
  wait_for "Please enter your choice:"
  expect_noflsh
  kill -s "$signal" "$(cat "$work/pid")"
  expect_end $((128 + $(kill -l "$signal"))) "SIG$signal"
done
start "{ $(run_program ""); echo \$? > '$work/piped'; } | head -c 1 >/dev/null"
# Once head has read the menu and gone, the next output meets a closed pipe.
for _ in $(seq 1 100); do [ -s "$work/pid" ] && break; sleep 0.1; done
sleep 0.5
keys A Enter
expect_end 0 "a closed pipe"
if [ "$(cat "$work/piped")" != $((128 + $(kill -l PIPE))) ]; then
  echo "FAIL: a closed pipe did not end the program by SIGPIPE: $(cat "$work/piped")"
  exit 1
fi
start "$(run_program "< /")"
expect_end 1 "a read error"
start "$(run_program "> /dev/full")"
expect_end 1 "a write error"
echo "terminal settings put back after Ctrl-C at the menu, SIGTERM, SIGHUP, SIGQUIT, a closed pipe, a read error and a write error"
