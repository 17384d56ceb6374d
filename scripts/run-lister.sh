#!/usr/bin/env bash
# Builds the lister and shows a file in it: the bundled sample when no file is named.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" "$root/build" >/dev/null
if [ $# -eq 0 ]; then
  set -- "$root/samples/BEISPIEL.TXT"
fi
exec "$root/build/src/zmt_list" "$@"
