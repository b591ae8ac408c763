#!/usr/bin/env bash
# The tree's lint: the clang-format check (as ./test.sh runs it), then clang-tidy with .clang-tidy
# over src/ and app/ on the clang preset's compile commands (configured here when missing). Exits
# non-zero on a formatting difference or a clang-tidy finding. Slow (minutes): CI runs it apart from
# the tests. Options: --format-only.
set -euo pipefail
cd "$(dirname "$0")"

tools/check-format.sh

[[ "${1:-}" == "--format-only" ]] && exit 0

if [[ ! -f build/clang/compile_commands.json ]]; then
  cmake --preset clang > /dev/null
fi
jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
log=$(mktemp)
trap 'rm -f "$log"' EXIT
run-clang-tidy-14 -p build/clang -j "$jobs" -quiet "$PWD/(src|app)/" 2>&1 | sed 's/\x1b\[[0-9;]*m//g' > "$log" || true
if ! grep -q '^clang-tidy-14 ' "$log"; then
  cat "$log" >&2
  echo "lint: clang-tidy did not run" >&2
  exit 1
fi
findings=$(grep -E '^/.*: (warning|error): ' "$log" | sort -u | wc -l)
if [[ "$findings" != "0" ]]; then
  grep -E '^/.*: (warning|error): ' "$log" | sort -u | head -200
  echo "lint: clang-tidy found $findings problem(s)" >&2
  exit 1
fi
echo "lint: clean"
