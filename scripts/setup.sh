#!/usr/bin/env bash
# Installs what the build and the tests need, and configures and builds both programs.
# As root, missing Debian packages are installed with apt-get; otherwise this says which.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ make cmake pkg-config libncurses-dev libgtest-dev libbenchmark-dev tmux git)
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if ((${#missing[@]})); then
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "Please install: sudo apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
fi

build_dir=${1:-build}
shift || true
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
