#!/usr/bin/env bash
# The real hexconv as a screen reader meets it: an X server, a D-Bus session bus and an accessibility bus of
# the test's own, and Qt's AT-SPI bridge switched on. accessibility_probe.py reads every control's name,
# role, state and description through AT-SPI, converts in both panels, and checks what is announced.
# Usage: accessibility_e2e.sh <hexconv executable>
set -euo pipefail
hexconv=$1
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source-path=SCRIPTDIR source=e2e_lib.sh
source "$here/e2e_lib.sh"

start_xvfb
start_session_bus
start_accessibility_bus

"${session_env[@]}" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=ko_KR.UTF-8 "$hexconv" 2>"$scratch/hexconv.log" &
pid=$!
started+=("$pid")
logs+=("$scratch/hexconv.log")

# Debian's own Python, where python3-gi and the AT-SPI bindings are installed.
"${session_env[@]}" /usr/bin/python3 -B "$here/accessibility_probe.py" || fail "the accessibility probe failed"
kill -0 "$pid" 2>/dev/null || fail "hexconv ended"
