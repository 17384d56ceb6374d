#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian, unpacks it into a temporary root, checks
# that everything is where a Linux user looks for it, shows the installed sample in the
# installed lister under tmux, and removes the root again.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
source scripts/packages.sh
# dpkg-shlibdeps (dpkg-dev) and file compute the package's dependencies.
require_packages "${program_packages[@]}" dpkg-dev file tmux lintian

build=build-package
# The package takes the default places (an earlier run below set another documentation
# directory).
cmake -S . -B "$build" -DBUILD_TESTING=OFF -UCMAKE_INSTALL_DOCDIR >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
rm -f "$build"/zmt_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
package=$(ls "$build"/zmt_1.0.0_*.deb)

fail() {
  echo "check-package: $*" >&2
  exit 1
}

# lintian as Debian runs it on its archive: no error and no warning; an informational,
# pedantic or experimental tag only where this list gives the reason it stays.
accepted_tags=(
  # The programs speak German: "Programm" is no misspelt "Program".
  "spelling-error-in-binary Programm Program"
  # The English manual page quotes the programs' German messages.
  "typo-in-manual-page Programm Program"
)
report=$(lintian -EviIL +pedantic --color never "$package" 2>&1) || true
unexplained=$(grep -E '^[EWIPX]: ' <<<"$report" |
  grep -v -F -f <(printf 'I: zmt: %s\n' "${accepted_tags[@]}") || true)
if [ -n "$unexplained" ]; then
  echo "$report" >&2
  fail "lintian reports tags without a reason here:"$'\n'"$unexplained"
fi

depends=$(dpkg-deb -f "$package" Depends)
for library in libc6 libtinfo6 libstdc++6; do
  [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
done

temp=$(mktemp -d)
server="zmt-package-$$"
trap 'tmux -L "$server" kill-server 2>/dev/null || true; rm -rf "$temp"' EXIT
dpkg -x "$package" "$temp"
for file in usr/bin/zmt_list usr/bin/zmt_prgm \
            usr/share/man/man1/zmt_list.1.gz usr/share/man/man1/zmt_prgm.1.gz \
            usr/share/man/de/man1/zmt_list.1.gz usr/share/man/de/man1/zmt_prgm.1.gz \
            usr/share/doc/zmt/copyright usr/share/doc/zmt/changelog.gz \
            usr/share/doc/zmt/examples/BEISPIEL.TXT \
            usr/share/doc/zmt/examples/suite/ZEITOMAT.CFG \
            usr/share/doc/zmt/examples/suite/ZMT_PRGM.CFG; do
  [ -f "$temp/$file" ] || fail "$file is not in the package"
done
[ -x "$temp/usr/share/doc/zmt/examples/suite/ZEITOMAT.EXE" ] || fail "ZEITOMAT.EXE is not executable"
# Every path of the package that the manual pages name is in it.
for path in $(grep -ho '/usr/share/doc/zmt/[^ )"]*' man/*.1 man/de/*.1 | sort -u); do
  [ -e "$temp$path" ] || fail "the manual pages name $path, which is not in the package"
done
[ "$("$temp/usr/bin/zmt_list" --version)" = $'zmt_list 1.0.0\nPC-ZEITOMAT 1.00' ] ||
  fail "the installed zmt_list does not tell its version"

# The installed lister on the installed sample, in an 80 x 25 terminal.
tmux -L "$server" -f /dev/null new-session -d -x 80 -y 25 \
  "TERM=tmux-256color $temp/usr/bin/zmt_list $temp/usr/share/doc/zmt/examples/BEISPIEL.TXT; sleep 30"
shown() { tmux -L "$server" capture-pane -p | grep -q "$1"; }
for _ in $(seq 100); do shown "Beispieldatei" && break; sleep 0.1; done
shown "Dateilister" && shown "Beispieldatei" || fail "the installed lister shows no sample"
tmux -L "$server" send-keys Escape
for _ in $(seq 50); do shown "beenden ?" && break; sleep 0.1; done
tmux -L "$server" send-keys j
for _ in $(seq 50); do shown "Dateilister" || break; sleep 0.1; done
! shown "Dateilister" || fail "the installed lister did not end"

# `cmake --install` puts the documentation where CMAKE_INSTALL_DOCDIR says.
cmake -S . -B "$build" -DCMAKE_INSTALL_DOCDIR=share/doc/zmt-elsewhere >/dev/null
cmake --install "$build" --prefix "$temp/installed" >/dev/null
[ -f "$temp/installed/share/doc/zmt-elsewhere/examples/BEISPIEL.TXT" ] &&
  [ ! -e "$temp/installed/share/doc/zmt" ] || fail "cmake --install ignores CMAKE_INSTALL_DOCDIR"
echo "check-package: $(basename "$package") installs and runs"
