#!/usr/bin/env bash
# Makes or ends the Wine prefix that CTest's unit tests share (the setup and cleanup of their fixture).
# Usage: wine_prefix.sh start|stop <prefix>
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=wine_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/wine_lib.sh"

case "${1:-}" in
start) wine_prefix_start "$2" ;;
stop) wine_prefix_stop "$2" ;;
*)
    echo "usage: wine_prefix.sh start|stop <prefix>" >&2
    exit 2
    ;;
esac
