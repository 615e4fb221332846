#!/usr/bin/env bash
# Builds the program as the release preset does (Debian's build flags) in a folder of its own, makes its Debian
# package with CPack and checks the package's files, control fields, lintian's verdict and the hardening of
# the packaged program.
# Usage: package_test.sh <source dir> <version>
set -euo pipefail
export LC_ALL=C
source_dir=$1
version=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# The checkout's own build trees stay as they are.
build=$out/build
(cd "$source_dir" && cmake --preset release -B "$build" >/dev/null)
cmake --build "$build" >/dev/null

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
deb=("$out"/hexconv_"$version"_*.deb)
[[ -f "${deb[0]}" ]] || { echo "FAIL: no hexconv_$version package in $out" >&2; exit 1; }

diff -u <({ sed 's|^|usr/|' "$here/installed-files.txt"; echo usr/share/doc/hexconv/changelog.gz; } | sort) \
    <(dpkg-deb --contents "${deb[0]}" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./||' | sort)
echo "ok: package files"

info=$(dpkg-deb --info "${deb[0]}")
expect() {
    grep -qE "$1" <<<"$info" || { echo "FAIL: package info lacks /$1/" >&2; echo "$info" >&2; exit 1; }
}
expect '^ Package: hexconv$'
expect "^ Version: ${version//./\\.}\$"
expect '^ Section: utils$'
expect '^ Maintainer: hexconv package test <package-test@hexconv\.invalid>$'
# Depends holds only the libraries hexconv links (dpkg-shlibdeps); what makes it whole on a desktop but is
# not needed to run is recommended: the Korean fonts for other programs' texts beside it, Qt's Korean
# texts, and Qt's Wayland plugin (without it the window opens through XWayland).
expect '^ Depends: .*libqt6widgets6'
expect '^ Depends: .*libc6'
grep -E '^ Depends: ' <<<"$info" | grep -qE 'fonts-|qt6-translations|qt6-wayland' &&
    { echo "FAIL: Depends holds more than the libraries:" >&2; echo "$info" >&2; exit 1; }
expect '^ Recommends: fonts-noto-cjk \| fonts-nanum \| fonts-unfonts-core, qt6-translations-l10n, qt6-wayland$'
echo "ok: package info"

dpkg-deb --extract "${deb[0]}" "$out/root"
# The changelog names the release the package was built on, and so is meant for.
# shellcheck source=/dev/null
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
zcat "$out/root/usr/share/doc/hexconv/changelog.gz" | head -1 |
    grep -qxF "hexconv ($version) $codename; urgency=medium" ||
    { echo "FAIL: the changelog does not start with the $version entry for $codename" >&2; exit 1; }
echo "ok: changelog"

# The executable holds a font cut from Noto Sans Mono CJK KR, whose licence must travel with it.
grep -qx 'License: OFL-1.1' "$out/root/usr/share/doc/hexconv/copyright" ||
    { echo "FAIL: the copyright file lacks the built-in font's licence" >&2; exit 1; }
grep -qa 'HexConvMono-Regular' "$out/root/usr/bin/hexconv" ||
    { echo "FAIL: the packaged program holds no built-in font" >&2; exit 1; }
echo "ok: built-in font and its licence"

# Errors, warnings and information tags fail the test; pedantic tags are shown but do not, being Lintian's
# suggestions rather than Debian's rules, and they change from one Lintian release to the next. Lintian
# warns when appstreamcli's validation of the package fails, as AppStream 1.0's does on the one warning
# accepted (appstream_check.sh): that tag passes when the validator, run the same way, reports nothing else.
status=0
lintian --display-info --pedantic --tag-display-limit 0 "${deb[0]}" >"$out/lintian.log" 2>&1 || status=$?
cat "$out/lintian.log"
((status == 0 || status == 2)) || { echo "FAIL: lintian ended with status $status" >&2; exit 1; }
validation_tag='^W: hexconv: appstream-metadata-validation-failed '
failing=$(grep -E '^[EWI]: ' "$out/lintian.log" | grep -vE "$validation_tag" || true)
if grep -qE "$validation_tag" "$out/lintian.log" &&
    ! bash "$here/appstream_check.sh" validate-tree --no-net "$out/root"; then
    failing+=$'\n'"the metainfo's validation fails"
fi
[[ -z "$failing" ]] || { echo "FAIL: lintian reports: $failing" >&2; exit 1; }
echo "ok: lintian"

# hardening-check requires every feature it knows; it passes over only those that no program linked on this
# release and architecture can have, each for the reason given.
buildflags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
read -ra compile_flags <<<"$(buildflags CPPFLAGS) $(buildflags CXXFLAGS)"
read -ra link_flags <<<"$(buildflags LDFLAGS)"
flags=" ${compile_flags[*]} "
skipped=()
# Branch protection (BTI and PAC) is arm64's, asked for there with -mbranch-protection; Debian 12's
# hardening-check does not know it.
options=$(hardening-check --help 2>&1 || true)
if [[ "$flags" != *" -mbranch-protection"* && "$options" == *--nobranchprotection* ]]; then
    skipped+=(--nobranchprotection)
fi
# Control-flow protection (IBT and SHSTK): the compiler marks each object built with -fcf-protection, and the
# linker marks the program only when every object linked in is marked, the C library's start files among
# them. Whether those are is found out here, by linking an empty program with Debian's flags; where they are
# not (Debian 12 and 13), no program can be marked, and every object of hexconv's own is checked instead.
cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")
echo 'int main() { return 0; }' >"$out/empty.cpp"
"$cxx" "${compile_flags[@]}" "${link_flags[@]}" "$out/empty.cpp" -o "$out/empty"
if ! readelf --notes "$out/empty" | grep -q 'x86 feature: IBT, SHSTK'; then
    skipped+=(--nocfprotection)
    if [[ "$flags" == *" -fcf-protection "* ]]; then
        unmarked=()
        while IFS= read -r -d '' object; do
            readelf --notes "$object" | grep -q 'x86 feature: IBT, SHSTK' || unmarked+=("$object")
        done < <(find "$build" -name '*.o' -print0)
        ((${#unmarked[@]} == 0)) ||
            { echo "FAIL: objects without control-flow protection: ${unmarked[*]}" >&2; exit 1; }
        echo "ok: every object carries control-flow protection; the C library's start files do not, nor can" \
            "the program"
    fi
fi
hardening-check "${skipped[@]}" "$out/root/usr/bin/hexconv"
echo "ok: hardening"
