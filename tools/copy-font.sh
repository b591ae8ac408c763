#!/usr/bin/env bash
# Copies the game's font, Quicksand Bold (SIL Open Font License 1.1), and its licence from Debian's
# fonts-quicksand package into content/fonts/. The copy in content is what ships; run this only to
# take a new version of the package.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get download fonts-quicksand >/dev/null && dpkg-deb -x fonts-quicksand_*.deb x)
mkdir -p content/fonts
cp "$work/x/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf" content/fonts/
cp "$work/x/usr/share/doc/fonts-quicksand/copyright" content/fonts/Quicksand-OFL.txt
echo "copied Quicksand-Bold.ttf and its licence into content/fonts/"
