#!/usr/bin/env bash
# Runs a command on an X server of its own, on Qt's xcb platform: for the widget tests of what only a real X
# server has, such as the selection the middle button pastes. The server goes when the command ends.
# Usage: on_xvfb.sh COMMAND [ARGUMENT...]
set -euo pipefail
# shellcheck source-path=SCRIPTDIR/../e2e source=e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/e2e_lib.sh"

start_xvfb
DISPLAY=$display QT_QPA_PLATFORM=xcb "$@"
