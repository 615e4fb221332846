#!/usr/bin/env bash
# Runs a command on an X server and a session bus of its own, as on a desktop, on Qt's xcb platform: for
# the widget tests of what only a real X server has, such as the selection the middle button pastes. Both
# go when the command ends.
# Usage: on_xvfb.sh COMMAND [ARGUMENT...]
set -euo pipefail
# shellcheck source-path=SCRIPTDIR/../e2e source=e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/e2e_lib.sh"

start_xvfb
start_session_bus
DISPLAY=$display DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$scratch/session-bus") QT_QPA_PLATFORM=xcb "$@"
