#!/usr/bin/env bash
# hexconv on a real Wayland compositor (weston's headless backend, started and stopped here) with only
# WAYLAND_DISPLAY to go by: no DISPLAY, no QT_QPA_PLATFORM. Its own Wayland protocol log shows that the
# window's surface is mapped as a toplevel with the window's title and the desktop file's app id.
# weston leaves the title bar to the client, so Qt draws its own, and the window tells the compositor its
# least size and no largest. A screenshot of weston's output, saved for review, shows the window with its
# close box, and says whether it also has the minimise and maximise boxes, which Qt's title bar draws
# whatever the window asks. weston's headless backend has no way to inject input, so no conversion is driven here;
# the X11 test does that, and wayland_maximise_e2e.sh clicks the maximise box on weston's x11 backend.
# The window is mapped also with the standard descriptors closed or on a full device.
# Usage: wayland_e2e.sh <hexconv executable> <screenshot.png>
set -euo pipefail
hexconv=$1
screenshot=$2
# shellcheck source-path=SCRIPTDIR source=e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
# shellcheck source-path=SCRIPTDIR source=wayland_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/wayland_lib.sh"

# Headless weston draws nothing unless given a renderer, and lets weston-screenshooter capture the output
# only with its debug protocols.
start_weston "${plain_desktop[@]}" --debug
log="$scratch/hexconv-wayland.log"
"${clean_env[@]}" WAYLAND_DISPLAY="$wayland_socket" WAYLAND_DEBUG=1 LC_ALL=ko_KR.UTF-8 "$hexconv" 2>"$log" &
pid=$!
started+=("$pid")
logs+=("$scratch/weston-$wayland_socket.log")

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
read -r surface xdg _ < <(toplevel 1)

# A least size and, once the window knows that Qt draws its title bar, no largest: that title bar offers a
# maximise box whatever the window asks, and a maximised window must take the compositor's size
# (wayland_maximise_e2e.sh clicks it). Qt 6.4 says "no
# largest" as 0x0; Qt 6.8 sends its widgets' own limit, QWIDGETSIZE_MAX (16777215), with the frame added.
sizes() { requests | sed -En 's/.*[.]set_(min|max)_size\(([0-9]+), ([0-9]+)\)$/\1 \2 \3/p'; }
read -r min_width min_height < <(sizes | sed -n 's/^min //p' | tail -n 1) || true
read -r max_width max_height < <(sizes | sed -n 's/^max //p' | tail -n 1) || true
min="${min_width:-}x${min_height:-}" max="${max_width:-}x${max_height:-}"
no_largest() { [[ "$max" == 0x0 ]] || ((${max_width:-0} >= 16777215 && ${max_height:-0} >= 16777215)); }
if [[ "$min" == x || "$min" == 0x0 ]] || ! no_largest; then
    fail "minimum size '$min', maximum size '$max'"
fi
echo "ok: minimum size $min, no maximum size"

# The output as weston-screenshooter captures it, into its working folder, as $scratch/output.png.
shots="$scratch/shots"
mkdir "$shots"
capture_output() {
    rm -f "$shots"/*.png
    (cd "$shots" && "${clean_env[@]}" WAYLAND_DISPLAY="$wayland_socket" weston-screenshooter) \
        >"$scratch/screenshooter.log" 2>&1 || return 1
    local shot
    for shot in "$shots"/wayland-screenshot-*.png; do
        [[ -f "$shot" ]] && mv "$shot" "$scratch/output.png" && return 0
    done
    return 1
}
# The window is there once what is not the desktop has the size of the window's geometry.
window_shown() {
    capture_output || return 1
    read -r width height left top < <(window_box "$scratch/output.png")
    [[ "$width $height" == "$(geometry "$xdg")" ]]
}
logs+=("$scratch/screenshooter.log")
wait_for "the window on weston's output" "$pid" window_shown
convert "$scratch/output.png" -crop "${width}x${height}+${left}+${top}" +repage "$screenshot"
echo "ok: window of ${width}x${height} on the output, saved to $screenshot"

# Qt's own title bar, above the client area that the window declares opaque: the close box is the mark
# nearest its right end, within one title bar height of it (a box is no wider than the bar is high, and the
# title is further in); the maximise and minimise boxes, which Qt draws whatever the window asks, are the
# next ones, each as near.
read -r -a place < <(view "$surface") || fail "weston shows no view of the window's surface"
bar_height=$((place[5] - place[1]))
mapfile -t marks < <(title_boxes "$scratch/output.png" "${place[@]}" | cut -d ' ' -f 1)
near_end() { # near_end <n>: the nth mark from the right is within n title bar heights of the right end
    ((${#marks[@]} >= $1 && place[6] - marks[$1 - 1] < $1 * bar_height))
}
near_end 1 || fail "no close box at the right end of the title bar (see $screenshot)"
echo "ok: close box in the title bar"
for box in "maximise 2" "minimise 3"; do
    if near_end "${box#* }"; then
        echo "note: Qt's title bar draws a ${box% *} box, which no window flag or fixed size removes"
    else
        echo "ok: no ${box% *} box in the title bar"
    fi
done

kill -0 "$pid" 2>/dev/null || fail "hexconv ended"

# Whatever the program's standard descriptors are, its window is mapped: no file it opens takes a closed
# one's place (the held standard error's, the compositor's socket). Each run's window is the only one on the
# output once the one before has gone, and has the first one's size.
window_gone() { capture_output && [[ "$(window_box "$scratch/output.png" 2>/dev/null)" != "$width $height "* ]]; }
same_window_shown() { capture_output && [[ "$(window_box "$scratch/output.png")" == "$width $height "* ]]; }
for descriptors in "${descriptor_cases[@]}"; do
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    wait_for "the window before to go" "$weston" window_gone
    run_with_descriptors "$descriptors" "${clean_env[@]}" WAYLAND_DISPLAY="$wayland_socket" LC_ALL=ko_KR.UTF-8 \
        "$hexconv" &
    pid=$!
    started+=("$pid")
    wait_for "the window with the $descriptors" "$pid" same_window_shown
    echo "ok: the window is mapped with the $descriptors"
done
echo "PASS"
