#!/usr/bin/env bash
# Installs what the build and the tests need, and configures and builds everything.
# As root, missing Debian packages are installed with apt-get; otherwise this says which.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
require_packages "${program_packages[@]}" "${test_packages[@]}"

build_dir=${1:-build}
shift || true
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
