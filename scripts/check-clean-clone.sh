#!/usr/bin/env bash
# The README's first command on a clean clone of this checkout's commit: run-lister.sh builds
# the two programs without the tests and shows the sample in a terminal (tmux), and a second
# run starts at once. Prints how long each took.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/packages.sh"
require_packages "${program_packages[@]}" git tmux

temp=$(mktemp -d)
server="zmt-clone-$$"
trap 'tmux -L "$server" kill-server 2>/dev/null || true; rm -rf "$temp"' EXIT

fail() {
  echo "check-clean-clone: $*" >&2
  exit 1
}

# Starts run-lister.sh in a terminal and returns once the lister shows the sample.
show_lister() {
  tmux -L "$server" -f /dev/null new-session -d -x 80 -y 25 \
    "cd '$temp/zmt' && TERM=tmux-256color scripts/run-lister.sh; sleep 30"
  for _ in $(seq 3000); do
    tmux -L "$server" capture-pane -p | grep -q "Beispieldatei" && break
    sleep 0.1
  done
  tmux -L "$server" capture-pane -p | grep -q "Dateilister" || fail "no lister on the screen"
  tmux -L "$server" kill-server
}

milliseconds_since() { echo $((($(date +%s%N) - $1) / 1000000)); }

start=$(date +%s%N)
git clone -q "$root" "$temp/zmt"
git -C "$temp/zmt" checkout -q "$(git -C "$root" rev-parse HEAD)"
show_lister
clone=$(milliseconds_since "$start")
[ ! -e "$temp/zmt/build-lister/tests" ] || fail "run-lister.sh built the tests"
start=$(date +%s%N)
show_lister
second=$(milliseconds_since "$start")
echo "check-clean-clone: clone to lister ${clone} ms, a second run ${second} ms"
