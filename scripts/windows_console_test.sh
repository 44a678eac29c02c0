#!/usr/bin/env bash
# The Windows program in wine's console, which tmux drives as a person types:
# paths in other languages typed at the console are read as the console's
# wide characters, open, and are echoed as the same letters; the program,
# alone on its console as after a double-click, waits for Enter at the end.
# Skipped, with a line that says so, without tmux.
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
keys() { tmux -L "$socket" send-keys -t 0 "$@"; }
wait_for() {  # text, count
  for _ in $(seq 1 300); do
    if [ "$(screen | grep -cF -- "$1")" -ge "${2:-1}" ]; then return 0; fi
    sleep 0.1
  done
  echo "FAIL: wine's console never showed ($2 times): $1"
  screen | tail -30
  exit 1
}

for name in 'José' '東京'; do
  mkdir -p "$work/$name"
  cp examples/north.txt "$work/$name/north.txt"
done
tmux -L "$socket" -f /dev/null new-session -d -x 160 -y 50 \
  "'$wine' '$exe'; echo \"exit status \$?\" > '$work/status'; sleep 60"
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
wait_for "Please enter your choice:" 3
keys Q Enter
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
echo "wine's console: typed names opened and echoed; the window waited for Enter"
