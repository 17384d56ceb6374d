#!/usr/bin/env bash
# Builds the two programs (no tests) and shows a file in the lister: the bundled sample when
# no file is named. As root, missing Debian packages are installed; otherwise this says which.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/scripts/packages.sh"
require_packages "${program_packages[@]}"

build="$root/build-lister"
# Configured once; a configuration that failed half-way is run again.
if [ ! -f "$build/CMakeFiles/Makefile.cmake" ]; then
  echo "Building zmt_list and zmt_prgm in $build ..." >&2
  cmake -S "$root" -B "$build" -G "Unix Makefiles" -DBUILD_TESTING=OFF >/dev/null
fi
# The build's progress is shown; a second run has nothing to build.
cmake --build "$build" -j"$(nproc)"
if [ $# -eq 0 ]; then
  set -- "$root/samples/BEISPIEL.TXT"
fi
exec "$build/src/zmt_list" "$@"
