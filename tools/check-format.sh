#!/usr/bin/env bash
# Fails, listing the files, when a tracked C++ file differs from what .clang-format makes of it.
# Fast (seconds): ./test.sh runs it before the build, ./lint.sh too.
set -euo pipefail
cd "$(dirname "$0")/.."
report=$(git ls-files -z '*.cpp' '*.h' | xargs -0 -P 4 -n 40 clang-format --dry-run --Werror 2>&1 || true)
drifted=$(grep -oE '^[^:]+\.(cpp|h):[0-9]+:[0-9]+: (warning|error)' <<< "$report" | cut -d: -f1 | sort -u || true)
if [[ -n "$drifted" ]]; then
  printf 'not formatted: %s\n' $drifted >&2
  echo "format: run clang-format -i on the files above" >&2
  exit 1
fi
