#!/usr/bin/env bash
# The setup of the fixture that every test under Wine requires: whether the Wine this build was configured
# with is there. The build needs no Wine, so a tree configured without it builds; its Wine tests are then
# not run, and this says why in one line.
# Usage: wine_check.sh <the wine that configuring found, or HEXCONV_WINE-NOTFOUND>
set -euo pipefail

[[ -x "$1" ]] && exit 0
if command -v wine >/dev/null; then
    echo "FAIL: this build was configured before Wine was installed: run cmake --preset windows again" >&2
else
    echo "FAIL: Wine is not installed, and these tests run under it: scripts/install-deps windows-test installs it" >&2
fi
exit 1
