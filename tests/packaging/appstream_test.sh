#!/usr/bin/env bash
# Stages an install as a distribution would ship it and runs AppStream's composer over it, as software centres'
# catalogues are built: the composer must report no error or warning but the accepted one (appstream_check.sh),
# and the catalogue must list hexconv with its Korean name and an icon of 64 px or more (smaller icons alone
# make the composer drop the application).
# Usage: appstream_test.sh <build dir>
set -euo pipefail
export LC_ALL=C.UTF-8
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/stage/usr" >/dev/null
bash "$(dirname "${BASH_SOURCE[0]}")/appstream_check.sh" compose --no-net --no-color --print-report=full \
    --origin=hexconv --result-root="$work/out" "$work/stage"
catalogue=$(zcat "$work/out/usr/share/swcatalog/xml/hexconv.xml.gz") ||
    { echo "FAIL: the composer wrote no catalogue" >&2; exit 1; }

fail() {
    echo "FAIL: $1; the catalogue:" >&2
    echo "$catalogue" >&2
    exit 1
}
grep -q '<id>io\.github\.hexconv\.HexConv</id>' <<<"$catalogue" || fail "no hexconv component"
grep -q '<name xml:lang="ko">Hex를 Ascii로 변환하기</name>' <<<"$catalogue" || fail "no Korean name"

# The largest cached icon the catalogue names, and its image in the composer's icon folder.
largest=$(sed -n 's|.*<icon type="cached" width="\([0-9]*\)" height="\1">io\.github\.hexconv\.HexConv\.png</icon>.*|\1|p' \
    <<<"$catalogue" | sort -n | tail -1)
((${largest:-0} >= 64)) || fail "no cached icon of 64 px or more"
icon="$work/out/usr/share/swcatalog/icons/hexconv/${largest}x$largest/io.github.hexconv.HexConv.png"
[[ "$(identify -format '%wx%h' "$icon")" == "${largest}x$largest" ]] || fail "no ${largest} px image at $icon"
echo "ok: the catalogue lists hexconv, its Korean name and a ${largest} px icon"
