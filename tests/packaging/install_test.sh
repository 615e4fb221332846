#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks that exactly the expected files land there and that each
# icon has the size of its theme folder, and starts the installed hexconv under Xvfb until its window is mapped.
# Usage: install_test.sh <build dir>
set -euo pipefail
export LC_ALL=C
build=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=tests/e2e/e2e_lib.sh
source "$here/../e2e/e2e_lib.sh" # a scratch folder removed on exit, an X server of the test's own
prefix=$scratch/prefix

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
start_xvfb
"${clean_env[@]}" DISPLAY="$display" "$prefix/bin/hexconv" 2>"$scratch/hexconv.log" &
pid=$!
started+=("$pid")
logs+=("$scratch/hexconv.log")
mapped() { [[ -n "$(DISPLAY=$display xdotool search --onlyvisible --pid "$pid" 2>/dev/null)" ]]; }
wait_for "the installed hexconv's window" "$pid" mapped
echo "ok: the installed hexconv mapped its window"
