#!/usr/bin/env bash
# Drives the program in a real terminal: tmux runs it in a pane, keystrokes
# are sent only once the prompt they answer is on screen (so a prompt that
# was not flushed before the program waits fails the test), and the reports
# and the exit status are read back. Then Ctrl-D at the menu must end the run
# as the end of input does.
#
#   terminal_test.sh PROGRAM SOURCE_DIR     exits 77 (skipped) without tmux
set -euo pipefail
program=$1
cd "$2"
command -v tmux >/dev/null 2>&1 || { echo "tmux is not installed"; exit 77; }

# Each session gets a server of its own: a new server on the socket of one
# that is still shutting down can fail to start.
socket="vellumstone-test-$$-1"
work=$(mktemp -d)
cleanup() {
  for s in "vellumstone-test-$$-1" "vellumstone-test-$$-2"; do
    tmux -L "$s" kill-server 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'echo "FAIL: command at line $LINENO failed"' ERR

start() {
  tmux -L "$socket" -f /dev/null start-server \; \
    set-option -g history-limit 100000 \; \
    new-session -d -x 132 -y 50 \
    "'$program'; echo \"exit status \$?\" > '$work/status'; sleep 60"
}

screen() { tmux -L "$socket" capture-pane -p -S - -E -; }

# Waits until `text` stands on screen at least `count` times.
wait_for() {
  local text=$1 count=${2:-1}
  for _ in $(seq 1 150); do
    if [ "$(screen | grep -cF -- "$text")" -ge "$count" ]; then return 0; fi
    sleep 0.1
  done
  echo "FAIL: never saw ($count times): $text"
  screen | tail -40
  exit 1
}

wait_for_exit() {
  for _ in $(seq 1 150); do
    if [ -s "$work/status" ]; then
      grep -qx "exit status 0" "$work/status" && return 0
      echo "FAIL: $(cat "$work/status")"
      exit 1
    fi
    sleep 0.1
  done
  echo "FAIL: the program did not end"
  exit 1
}

keys() { tmux -L "$socket" send-keys -t 0 "$@"; }

start
wait_for "Please enter your choice:" 1
keys U Enter
wait_for "please enter the full path and filename to load:"
keys examples/north.txt Enter
wait_for "4 added to vectors,  4 total records now loaded."
wait_for "Please enter your choice:" 2
keys R Enter
wait_for "     North       4           1077.00            67560.57"
wait_for "Please enter your choice:" 3
keys o Enter
wait_for "Please enter order number to find:"
keys NO1002 Enter
wait_for "      NO1002       North   G   12.50   10.00    7.50  2  0    119.00     9524.56"
wait_for "Please enter your choice:" 4
keys Q Enter
wait_for "Thank you for using Vellumstone Calculator."
wait_for_exit
rm -f "$work/status"

socket="vellumstone-test-$$-2"
start
wait_for "Please enter your choice:" 1
keys C-d
wait_for "You entered: ?"
wait_for "Please check the valid menu options and re-run the program."
wait_for "Your previous selection was not a valid option..." 7
wait_for_exit
echo "terminal session passed"
