#!/usr/bin/env bash
# Makes or ends the Wine prefix that CTest's unit tests share (the setup and cleanup of their fixture), at
# 96 DPI and without a display: the unit tests open no window.
# Usage: wine_prefix.sh start|stop <prefix>
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=wine_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/wine_lib.sh"

case "${1:-}" in
start) DISPLAY='' WAYLAND_DISPLAY='' wine_prefix_start "$2" 96 ;;
stop) wine_prefix_stop "$2" ;;
*)
    echo "usage: wine_prefix.sh start|stop <prefix>" >&2
    exit 2
    ;;
esac
