#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (in build-fuzz) and runs each for
# SECONDS (default 60). Each corpus (build-fuzz/corpus/NAME) keeps what earlier runs found and
# is seeded from the string literals of the unit tests about the same code; an input that
# breaks a property is kept as build-fuzz/crashes/NAME-*. Ends with 1 when any target failed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
seconds=${1:-60}

source scripts/packages.sh
require_packages "${fuzz_packages[@]}"

# name, header bytes of the target's choices, the unit tests whose texts seed it
targets=(
  "line_reading 3 tests/dos/line_reading_test.cpp tests/dos/pass_line_on_test.cpp"
  "item_reading 3 tests/dos/item_reading_test.cpp"
  "row_text 2 tests/lister/row_text_test.cpp tests/lister/page_view_test.cpp"
  "input_decoder 0 tests/console/input/input_decoder_test.cpp"
  "line_matcher 4 tests/lister/search_test.cpp"
  "anchor_scan 5 tests/lister/anchor_scan_test.cpp tests/lister/search_test.cpp"
  "byte_stops 2 tests/dos/line_reading_test.cpp tests/dos/pass_line_on_test.cpp"
  "dos_names 2 tests/dos/dos_names_test.cpp tests/dos/name_resolution_test.cpp"
)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DZMT_FUZZ=ON -DZMT_WERROR=ON -DBUILD_TESTING=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)" >/dev/null

failed=()
mkdir -p build-fuzz/crashes
for target in "${targets[@]}"; do
  read -r name header sources <<<"$target"
  corpus=$root/build-fuzz/corpus/$name
  # shellcheck disable=SC2086 # the sources are words
  python3 scripts/fuzz_seeds.py "$corpus" "$header" $sources
  echo "fuzz: $name for ${seconds}s"
  if ! build-fuzz/tests/fuzz/"${name}"_fuzz -max_total_time="$seconds" -timeout=10 \
      -artifact_prefix="$root"/build-fuzz/crashes/"$name"- "$corpus" >build-fuzz/"$name".log 2>&1; then
    tail -n 30 build-fuzz/"$name".log >&2
    failed+=("$name")
  fi
  grep -E '^#[0-9]+[[:space:]]+DONE' build-fuzz/"$name".log || true
done
if ((${#failed[@]})); then
  echo "fuzz: properties broken in ${failed[*]}" >&2
  exit 1
fi
