#!/usr/bin/env bash
# Builds the Debian package with CPack and checks its files, version and dependencies.
# Usage: package_test.sh <build dir>
set -euo pipefail
build=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
deb=("$out"/hexconv_1.00_*.deb)
[[ -f "${deb[0]}" ]] || { echo "FAIL: no hexconv_1.00 package in $out" >&2; exit 1; }

diff -u <(sed 's|^|usr/|' "$here/installed-files.txt") \
    <(dpkg-deb --contents "${deb[0]}" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./||' | sort)
echo "ok: package files"

info=$(dpkg-deb --info "${deb[0]}")
expect() {
    grep -qE "$1" <<<"$info" || { echo "FAIL: package info lacks /$1/" >&2; echo "$info" >&2; exit 1; }
}
expect '^ Package: hexconv$'
expect '^ Version: 1\.00$'
expect '^ Section: utils$'
expect '^ Maintainer: .+'
expect '^ Depends: .*libqt6widgets6'
expect '^ Depends: .*libc6'
expect '^ Recommends: fonts-nanum'
echo "ok: package info"
