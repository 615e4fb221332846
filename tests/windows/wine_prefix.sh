#!/usr/bin/env bash
# Makes or ends the Wine prefix that CTest's unit tests share (the setup and cleanup of their fixture), at
# 96 DPI and without a display: the windows the unit tests make, in their own process, are on Wine's null
# display driver, which shows nothing.
# Usage: wine_prefix.sh start|stop <prefix>
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=wine_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/wine_lib.sh"

start_without_display() { # start_without_display <prefix>
    DISPLAY='' WAYLAND_DISPLAY='' wine_prefix_start "$1" 96
    wine_quietly 60 wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f
    # The desktop that wineboot opened found no driver: the prefix starts again, with the null one.
    WINEPREFIX=$1 timeout 30 wineserver -k 2>/dev/null || true
    WINEPREFIX=$1 timeout 30 wineserver -w 2>/dev/null || true
    wine_server_start
    DISPLAY='' WAYLAND_DISPLAY='' wine_quietly 120 wineboot
}

case "${1:-}" in
start) start_without_display "$2" ;;
stop) wine_prefix_stop "$2" ;;
*)
    echo "usage: wine_prefix.sh start|stop <prefix>" >&2
    exit 2
    ;;
esac
