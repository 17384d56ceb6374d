#!/usr/bin/env bash
# Peak resident size of the lister on files that would not fit a text-holding viewer: 1 GiB of
# one line, and 32766 lines of 30 KB. Loads, pages to the end and back, ends with ESC J.
# Usage: bench/lister_memory.sh [BUILD_DIR]   (needs tmux and 2 GiB free in /tmp)
set -euo pipefail
build=${1:-build}
list="$(cd "$build" && pwd)/src/zmt_list"
work=$(mktemp -d)
server="zmt-memory-$$"
trap 'tmux -L "$server" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

head -c $((1 << 30)) /dev/zero | tr '\0' 'x' > "$work/ONELINE.TXT"
line=$(head -c 30000 /dev/zero | tr '\0' 'y')
for ((n = 0; n < 32766; n++)); do printf '%s\r\n' "$line"; done > "$work/LINES.TXT"

for file in ONELINE.TXT LINES.TXT; do
  tmux -L "$server" -f /dev/null new-session -d -x 80 -y 25 \
    "exec env TERM=tmux-256color $list $work/$file"
  pid=$(tmux -L "$server" display-message -p '#{pane_pid}')
  start=$(date +%s%N)
  until tmux -L "$server" capture-pane -p | grep -q "BLD"; do sleep 0.01; done
  loaded=$((($(date +%s%N) - start) / 1000000))
  for key in End PPage NPage Home Tab BTab Right Right End; do
    tmux -L "$server" send-keys "$key"
    sleep 0.05
  done
  peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  tmux -L "$server" send-keys Escape j
  sleep 0.3
  tmux -L "$server" kill-server 2>/dev/null || true
  echo "$file: $(stat -c %s "$work/$file") bytes, loaded in $loaded ms, peak resident $peak kB"
done
