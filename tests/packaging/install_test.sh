#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks that exactly the expected files land there, and starts the
# installed hexconv under Xvfb until its window is mapped.
# Usage: install_test.sh <build dir>
set -euo pipefail
build=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
diff -u "$here/installed-files.txt" <(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
echo "ok: installed files"

# The installed program finds its icon and everything else without the build tree.
XDG_RUNTIME_DIR=$prefix QT_QPA_PLATFORM=xcb xvfb-run --auto-servernum bash -c '
    "$1" & pid=$!
    timeout 20 xdotool search --sync --onlyvisible --pid "$pid" >/dev/null
    status=$?
    kill "$pid"
    exit $status' _ "$prefix/bin/hexconv"
echo "ok: the installed hexconv mapped its window"
