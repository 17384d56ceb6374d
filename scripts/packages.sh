# Sourced by the scripts: require_packages PACKAGE... installs the Debian packages that are
# missing when run as root (apt-get), and otherwise names them and stops.
require_packages() {
  local missing=() package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  ((${#missing[@]})) || return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing ${missing[*]} ..." >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -q --no-install-recommends "${missing[@]}"
  else
    echo "Please install: sudo apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
}

# What building the two programs needs: the compiler, the build tools and the terminfo headers.
program_packages=(g++ make cmake pkg-config libncurses-dev)
# What the tests and the benchmarks need besides (man and groff render the manual pages; clang
# builds the unit tests a second time; clang-format checks the layout of the code and clang-tidy
# its faults; python3 runs the terminal benchmark, which sets the lister beside less; lintian
# checks the Debian package).
test_packages=(libgtest-dev libbenchmark-dev tmux man-db groff-base clang clang-format clang-tidy
  python3 less lintian)

# What the fuzz targets need: clang with its fuzzer runtime, and python3 for the seeds.
fuzz_packages=(clang libclang-rt-dev python3)
