#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks that exactly the expected files land there and that each
# icon has the size of its theme folder, and starts the installed hexconv under Xvfb until its window is mapped.
# Usage: install_test.sh <build dir>
set -euo pipefail
export LC_ALL=C
build=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
diff -u "$here/installed-files.txt" <(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
echo "ok: installed files"

# The small sizes are the hand-drawn 16-colour images; the large ones are rendered from the SVG.
for png in "$prefix"/share/icons/hicolor/*x*/apps/*.png; do
    size=$(basename "$(dirname "$(dirname "$png")")")
    read -r width height colours < <(identify -format '%w %h %k\n' "$png")
    [[ "${width}x$height" == "$size" ]] || { echo "FAIL: $png is ${width}x$height" >&2; exit 1; }
    if ((width <= 48 && colours > 16)); then
        echo "FAIL: $png has $colours colours" >&2
        exit 1
    fi
done
rsvg-convert --width=256 --height=256 "$prefix"/share/icons/hicolor/scalable/apps/*.svg >/dev/null
echo "ok: icon sizes"

# The installed program finds its icon and everything else without the build tree.
# shellcheck disable=SC2016 # the inner script expands its own arguments
XDG_RUNTIME_DIR=$prefix QT_QPA_PLATFORM=xcb xvfb-run --auto-servernum bash -c '
    "$1" & pid=$!
    timeout 20 xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
    status=$?
    kill "$pid"
    exit $status' _ "$prefix/bin/hexconv"
echo "ok: the installed hexconv mapped its window"
