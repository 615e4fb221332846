#!/usr/bin/env bash
# Release files built twice from the same sources are byte-identical. The second build is made later, in
# another folder, from files of other dates, in another time zone, locale and umask, and, when the test runs
# as root, by another user; both take the release's date from SOURCE_DATE_EPOCH, as scripts/release does.
#   deb      the Debian package: the release preset, then cpack
#   windows  hexconv.exe and its installer: the windows preset, as scripts/windows builds them
# Usage: reproducible_test.sh <source dir> deb|windows <version>
set -euo pipefail
source_dir=$1
kind=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The date of the commit, as the release takes it; any fixed date where the sources are no checkout.
SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null || echo 1797552000)
export SOURCE_DATE_EPOCH DEBFULLNAME="hexconv reproducibility test" DEBEMAIL=reproducible@hexconv.invalid

case $kind in
    deb) files=(build/release/hexconv_"$version"_amd64.deb) ;;
    windows) files=(build/windows/windows/hexconv.exe build/windows/hexconv-"$version"-setup.exe) ;;
    *) fail "no such kind of release file: $kind" ;;
esac

# build <folder>: copies the sources, as they are, into the folder and builds the release files there.
# shellcheck disable=SC2016 # expanded by the bash that builds
build_script='set -euo pipefail
cd "$1"
if [[ $2 == deb ]]; then
    cmake --preset release >configure.log 2>&1 || { cat configure.log >&2; exit 1; }
    cmake --build --preset release >build.log 2>&1 || { cat build.log >&2; exit 1; }
    # At the umask scripts/release packs with, which gives the modes of the members of the package.
    (umask 022 && cd build/release && cpack -G DEB >../../cpack.log 2>&1) || { cat cpack.log >&2; exit 1; }
else
    cmake --preset windows >configure.log 2>&1 || { cat configure.log >&2; exit 1; }
    cmake --build --preset windows --target hexconv hexconv_installer >build.log 2>&1 || { cat build.log >&2; exit 1; }
fi'
copy_sources() {
    mkdir -p "$1"
    tar -C "$source_dir" --exclude=./.git --exclude=./build --exclude='./build-*' -cf - . | tar -C "$1" -xf -
}

first=$work/first/hexconv
copy_sources "$first"
(umask 022 && TZ=UTC LC_ALL=C.UTF-8 bash -c "$build_script" - "$first" "$kind") || fail "the first build failed"

second=$work/the-second-build/sources
copy_sources "$second"
find "$second" -exec touch --no-dereference --date=@$((SOURCE_DATE_EPOCH - 86400 * 400)) {} +
as_other=()
if ((EUID == 0)); then
    # nobody, who owns nothing else on the machine.
    chown -R 65534:65534 "$second"
    as_other=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$second")
    echo "ok: the second build is made by user 65534"
else
    echo "skip: not root, so the second build is made by the same user"
fi
locale=C.UTF-8
locale -a 2>/dev/null | grep -qix 'ko_KR.utf-\?8' && locale=ko_KR.UTF-8
(umask 002 && "${as_other[@]}" env TZ=Asia/Seoul LC_ALL=$locale bash -c "$build_script" - "$second" "$kind") ||
    fail "the second build failed"

status=0
for file in "${files[@]}"; do
    if cmp "$first/$file" "$second/$file"; then
        echo "ok: ${file##*/} is byte-identical"
        continue
    fi
    status=1
    if command -v diffoscope >/dev/null; then
        timeout 300 diffoscope --text - --max-report-size 200000 "$first/$file" "$second/$file" || true
    fi
done
((status == 0)) || fail "two builds of the same sources differ"
echo "PASS"
