#!/usr/bin/env bash
# Drives the program in a real terminal: tmux runs it in a pane, keystrokes
# are sent only once the prompt they answer is on screen (so a prompt that
# was not flushed before the program waits fails the test), and the reports
# and the exit status are read back. Then Ctrl-D at the menu must end the run
# as the end of input does. Last, a file whose order numbers hold escape
# sequences that would set the pane's title, write the clipboard and switch
# to the alternate screen is loaded and listed: A must show them as text and
# leave the title, the paste buffers and the screen as they were.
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
  for s in "vellumstone-test-$$-1" "vellumstone-test-$$-2" \
           "vellumstone-test-$$-3" "vellumstone-test-$$-4"; do
    tmux -L "$s" kill-server 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'echo "FAIL: command at line $LINENO failed"' ERR

# Starts a server of its own running `command` (the program by default) in
# a pane; OSC 52 from the pane reaches the server's paste buffers.
start() {  # [command]
  local command=${1:-"'$program'"}
  tmux -L "$socket" -f /dev/null start-server \; \
    set-option -g history-limit 100000 \; \
    set-option -s set-clipboard on \; \
    new-session -d -x 132 -y 50 \
    "$command; echo \"exit status \$?\" > '$work/status'; sleep 60"
}

# What the terminal's state is: the pane's title, whether the alternate
# screen is on, and the paste buffers.
terminal_state() {
  tmux -L "$socket" display -p '#{pane_title} alternate screen #{alternate_on}'
  tmux -L "$socket" list-buffers
}

# Waits until the terminal's state matches `pattern`: the raw bytes did
# `what`.
wait_for_state() {  # pattern, what
  for _ in $(seq 1 150); do
    if terminal_state | grep -q -- "$1"; then return 0; fi
    sleep 0.1
  done
  echo "FAIL: the raw bytes did not $2, so the test below could not see it"
  exit 1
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
rm -f "$work/status"

# Made here from its bytes: ESC ] 0 ; title BEL sets the title, ESC ] 52
# writes the clipboard ("rm -rf ~" in base64), ESC [ ? 1049 h switches to
# the alternate screen.
printf '%s\n' header \
  $'2015/10/05 2015/11/20 M 10 8 6 1 2 \e]0;PWNED\a North' \
  $'2015/10/05 2015/11/20 M 10 8 6 1 2 \e]52;c;cm0gLXJmIH4=\a West' \
  $'2015/10/05 2015/11/20 M 10 8 6 1 2 AB\e[?1049h South' >"$work/controls.txt"

# The same bytes written raw change all three, or this test could not see
# the program obey them.
socket="vellumstone-test-$$-4"
start "cat '$work/controls.txt'"
wait_for_state '^PWNED ' "set the pane's title"
wait_for_state 'alternate screen 1' "switch to the alternate screen"
wait_for_state 'rm -rf ~' "write the clipboard"
rm -f "$work/status"

socket="vellumstone-test-$$-3"
start
wait_for "Please enter your choice:" 1
before=$(terminal_state)
keys U Enter
wait_for "please enter the full path and filename to load:"
keys "$work/controls.txt" Enter
wait_for "3 added to vectors,  3 total records now loaded."
wait_for "Please enter your choice:" 2
keys A Enter
wait_for "<0x1B>]0;PWNED<0x07>       North   M   10.00"
wait_for "<0x1B>]52;c;cm0gLXJmIH4=<0x07>        West   M   10.00"
wait_for "AB<0x1B>[?1049h       South   M   10.00"
wait_for "Please enter your choice:" 3
after=$(terminal_state)
if [ "$after" != "$before" ]; then
  echo "FAIL: listing the orders changed the terminal"
  echo "before: $before"
  echo "after: $after"
  exit 1
fi
keys Q Enter
wait_for "Thank you for using Vellumstone Calculator."
wait_for_exit
echo "terminal session passed"
