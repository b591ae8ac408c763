#!/usr/bin/env bash
# Installs the page tests' driver, npm's playwright-core (a pinned version), into a cache folder
# and prints the folder that holds its node_modules. No browser is downloaded: the tests drive
# Debian's chromium (deps/debian-packages.txt).
#
#   tools/web-page-deps.sh            installs what is missing, prints the folder
#   tools/web-page-deps.sh --prefix   only prints the folder
#
# The folder is $FAREBOLT_WEB_PAGE_DEPS, or ${XDG_CACHE_HOME:-~/.cache}/farebolt/web-page/<version>.
set -euo pipefail
version=1.66.1
prefix=${FAREBOLT_WEB_PAGE_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/farebolt/web-page/playwright-core-$version}
if [[ "${1:-}" == "--prefix" ]]; then
  echo "$prefix"
  exit 0
fi
# npm installs into a folder beside the prefix, moved into place once complete: a run killed in the
# middle leaves no prefix that looks installed.
if [[ ! -f "$prefix/node_modules/playwright-core/package.json" ]]; then
  echo "web-page-deps: installing playwright-core $version into $prefix" >&2
  staging="$prefix.partial-$$"
  rm -rf "$staging"
  mkdir -p "$staging"
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --prefix "$staging" --no-save --no-audit --no-fund \
    --loglevel=error "playwright-core@$version" >&2 || {
    rm -rf "$staging"
    echo "web-page-deps: npm could not install playwright-core $version (is the npm registry reachable?)" >&2
    exit 1
  }
  rm -rf "$prefix"
  mv "$staging" "$prefix"
fi
echo "$prefix"
