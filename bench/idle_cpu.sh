#!/usr/bin/env bash
# How much of a core the lister uses while it waits for a key, and how fast it answers one.
# Usage: bench/idle_cpu.sh [BUILD_DIR]   (needs tmux)
set -euo pipefail
build=${1:-build}
list="$(cd "$build" && pwd)/src/zmt_list"
sample="$(cd "$(dirname "$0")/.." && pwd)/samples/BEISPIEL.TXT"
server="zmt-idle-$$"
trap 'tmux -L "$server" kill-server 2>/dev/null || true' EXIT

tmux -L "$server" -f /dev/null new-session -d -x 80 -y 25 "exec env TERM=tmux-256color $list $sample"
sleep 1
pid=$(tmux -L "$server" display-message -p '#{pane_pid}')
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
seconds=20
before=$(ticks)
sleep "$seconds"
after=$(ticks)
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "idle: %d ticks in %d s = %.2f %% of a core\n", t, s, 100 * t / hz / s }'

# Key to screen: page down and wait until the indicator shows it.
start=$(date +%s%N)
tmux -L "$server" send-keys NPage
until tmux -L "$server" capture-pane -p | grep -q "00021:001"; do sleep 0.001; done
echo "key to screen: $((($(date +%s%N) - start) / 1000000)) ms (tmux and capture included)"
