#!/usr/bin/env bash
# hexconv on a real Wayland compositor (weston's headless backend, started and stopped here) with only
# WAYLAND_DISPLAY to go by: no DISPLAY, no QT_QPA_PLATFORM. Its own Wayland protocol log shows that the
# window's surface is mapped as a toplevel with the window's title and the desktop file's app id.
# weston's headless backend has no way to inject input, so no conversion is driven here; the X11 test
# does that.
# Usage: wayland_e2e.sh <hexconv executable>
set -euo pipefail
hexconv=$1
# shellcheck source-path=SCRIPTDIR source=e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

start_weston
log="$scratch/hexconv-wayland.log"
"${clean_env[@]}" WAYLAND_DISPLAY="$wayland_socket" WAYLAND_DEBUG=1 LC_ALL=ko_KR.UTF-8 "$hexconv" 2>"$log" &
pid=$!
started+=("$pid")
logs+=("$scratch/weston-$wayland_socket.log")

# The requests hexconv sent, as "interface@id.request(arguments)": a line of libwayland's protocol log is
# "[time]  -> request"; newer libwayland (1.23, Debian 13) writes the event queue's name before the arrow
# ("[time] {Default Queue}  -> request") and objects as interface#id.
requests() { sed -En 's/^\[[ 0-9.]*\] +(\{[^}]*\} +)?-> //p' "$log"; }

# The toplevel with the window's title and the desktop file's app id has its surface mapped: a buffer
# attached and committed after the compositor's first configure was acknowledged, as xdg-shell asks.
mapped() {
    requests | awk -v title='"Hex를 Ascii로 변환하기"' -v app_id='"io.github.hexconv.HexConv"' '
        {
            n = 0; rest = $0
            while (match(rest, /[a-z_0-9]+[@#][0-9]+/)) { object[n++] = substr(rest, RSTART, RLENGTH); rest = substr(rest, RSTART + RLENGTH) }
            request = substr($0, length(object[0]) + 2); argument = substr(request, index(request, "(") + 1)
            request = substr(request, 1, index(request, "(") - 1); argument = substr(argument, 1, length(argument) - 1)
        }
        request == "get_xdg_surface" { xdg_surface_of[object[2]] = object[1] }
        request == "get_toplevel" { toplevel_of[object[0]] = object[1] }
        request == "set_title" { titled[object[0]] = argument == title }
        request == "set_app_id" { named[object[0]] = argument == app_id }
        request == "ack_configure" { configured[object[0]] = 1 }
        request == "attach" && configured[xdg_surface_of[object[0]]] && object[1] ~ /^wl_buffer[@#]/ { attached[object[0]] = 1 }
        request == "commit" && attached[object[0]] {
            toplevel = toplevel_of[xdg_surface_of[object[0]]]
            if (titled[toplevel] && named[toplevel]) { found = 1; exit }
        }
        END { exit !found }'
}
wait_for "hexconv's window to be mapped" "$pid" mapped
echo "ok: mapped with the title and the app id"
kill -0 "$pid" 2>/dev/null || fail "hexconv ended"
echo "PASS"
