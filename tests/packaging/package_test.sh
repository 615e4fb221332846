#!/usr/bin/env bash
# Builds the release preset (the configuration users install, with Debian's hardening flags), makes its Debian
# package with CPack and checks the package's files, control fields, lintian's verdict and the hardening of
# the packaged program.
# Usage: package_test.sh <source dir>
set -euo pipefail
export LC_ALL=C
source_dir=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

(cd "$source_dir" && cmake --preset release >/dev/null && cmake --build --preset release >/dev/null)
build=$source_dir/build/release

# Without a maintainer's name and address there is no honest Maintainer field, so packaging must stop.
if env -u DEBFULLNAME -u DEBEMAIL cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out/unnamed" \
    >"$out/unnamed.log" 2>&1; then
    echo "FAIL: cpack made a package without DEBFULLNAME and DEBEMAIL" >&2
    exit 1
fi
if ! grep -q 'DEBFULLNAME=' "$out/unnamed.log" || ! grep -q 'DEBEMAIL=' "$out/unnamed.log"; then
    echo "FAIL: cpack did not say what to set:" >&2
    cat "$out/unnamed.log" >&2
    exit 1
fi
echo "ok: no package without a maintainer"

DEBFULLNAME="hexconv package test" DEBEMAIL=package-test@hexconv.invalid \
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
deb=("$out"/hexconv_1.00_*.deb)
[[ -f "${deb[0]}" ]] || { echo "FAIL: no hexconv_1.00 package in $out" >&2; exit 1; }

diff -u <({ sed 's|^|usr/|' "$here/installed-files.txt"; echo usr/share/doc/hexconv/changelog.gz; } | sort) \
    <(dpkg-deb --contents "${deb[0]}" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./||' | sort)
echo "ok: package files"

info=$(dpkg-deb --info "${deb[0]}")
expect() {
    grep -qE "$1" <<<"$info" || { echo "FAIL: package info lacks /$1/" >&2; echo "$info" >&2; exit 1; }
}
expect '^ Package: hexconv$'
expect '^ Version: 1\.00$'
expect '^ Section: utils$'
expect '^ Maintainer: hexconv package test <package-test@hexconv\.invalid>$'
expect '^ Depends: .*libqt6widgets6'
expect '^ Depends: .*libc6'
expect '^ Depends: (.*, )?fonts-noto-cjk \| fonts-nanum \| fonts-unfonts-core(,|$)'
expect '^ Depends: (.*, )?qt6-translations-l10n(,|$)'
expect '^ Recommends: qt6-wayland$'
echo "ok: package info"

dpkg-deb --extract "${deb[0]}" "$out/root"
zcat "$out/root/usr/share/doc/hexconv/changelog.gz" | head -1 | grep -qx 'hexconv (1\.00) bookworm; urgency=medium' ||
    { echo "FAIL: the changelog does not start with the 1.00 entry" >&2; exit 1; }
echo "ok: changelog"

# The executable holds a font cut from Noto Sans Mono CJK KR, whose licence must travel with it.
grep -qx 'License: OFL-1.1' "$out/root/usr/share/doc/hexconv/copyright" ||
    { echo "FAIL: the copyright file lacks the built-in font's licence" >&2; exit 1; }
grep -qa 'HexConvMono-Regular' "$out/root/usr/bin/hexconv" ||
    { echo "FAIL: the packaged program holds no built-in font" >&2; exit 1; }
echo "ok: built-in font and its licence"

# Errors, warnings and information tags fail the test; pedantic tags are shown but do not, being Lintian's
# suggestions rather than Debian's rules, and they change from one Lintian release to the next.
lintian --display-info --pedantic --fail-on error,warning,info --tag-display-limit 0 "${deb[0]}" ||
    { echo "FAIL: lintian reports the tags above" >&2; exit 1; }
echo "ok: lintian"

# Debian 12's C start-up files carry no control-flow (IBT/SHSTK) marking, so no program linked on it can; its
# dpkg-buildflags does not ask for it either. Every other feature is required.
hardening-check --nocfprotection "$out/root/usr/bin/hexconv"
echo "ok: hardening"
