#!/bin/sh
# Writes the build number asset the debug panel shows: tools/write-build-number.sh CONTENT_DIR NUMBER
# (the build server passes its build counter; NUMBER is a whole number from 0 to 2147483647).
set -eu
if [ $# -ne 2 ] || ! printf '%s' "$2" | grep -Eq '^(0|[1-9][0-9]{0,9})$' || [ "$2" -gt 2147483647 ]; then
  echo "usage: $0 CONTENT_DIR NUMBER (0..2147483647)" >&2
  exit 2
fi
mkdir -p "$1/Tervalo"
tmp="$1/Tervalo/BuildNumber.json.tmp"
printf '{\n  "type": "BuildNumberContainer",\n  "_buildNumber": %s\n}\n' "$2" > "$tmp"
mv "$tmp" "$1/Tervalo/BuildNumber.json"
