#!/usr/bin/env bash
# Builds everything, checks that the code is formatted as .clang-format says and that clang-tidy
# finds nothing in src/ (.clang-tidy), and runs the whole test suite: once as built for use (unit
# and end-to-end tests), once more under AddressSanitizer and UndefinedBehaviorSanitizer (unit
# tests), and once more as clang builds it (unit tests). Here every warning is an error.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
jobs=$(nproc)

scripts/setup.sh build -DZMT_WERROR=ON -DZMT_BENCHMARKS=ON
scripts/check-format.sh
# Sign conversions aside, as in the clang build.
run-clang-tidy -quiet -j"$jobs" -p build -extra-arg=-Wno-sign-conversion "$root/src/.*\.cpp$" \
  >build/clang-tidy.log 2>&1 ||
  { grep -E 'warning|error' build/clang-tidy.log >&2; echo "clang-tidy: findings in src/" >&2; exit 1; }
(cd build && ctest --output-on-failure --no-tests=error -j"$jobs" --timeout 300)

scripts/setup.sh build-sanitize -DZMT_WERROR=ON -DZMT_SANITIZE=ON
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure --no-tests=error -j"$jobs" --timeout 300)

CC=clang CXX=clang++ scripts/setup.sh build-clang -DZMT_WERROR=ON
(cd build-clang && ctest --output-on-failure --no-tests=error -j"$jobs" --timeout 300 \
  -LE '^(e2e|man|bench)$')
