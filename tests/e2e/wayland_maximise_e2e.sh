#!/usr/bin/env bash
# The maximise box of Qt's own title bar, clicked as a user would on weston (the compositor WSLg is built
# on): Qt draws that box whatever the window asks, and xdg-shell ends a client whose maximised window does
# not take the size the compositor configures. weston runs as a window on an Xvfb (its x11 backend), where
# xdotool's pointer and keys reach it. The window fills the output with its controls at their layout
# places, takes clicks and keys there, and the box restores it to its own size; the screenshot of the
# maximised window is saved for review.
# Usage: wayland_maximise_e2e.sh <hexconv executable> <screenshot.png>
set -euo pipefail
hexconv=$1
screenshot=$2
# shellcheck source-path=SCRIPTDIR source=e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
# shellcheck source-path=SCRIPTDIR source=wayland_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/wayland_lib.sh"

start_xvfb
export DISPLAY=$display # for xdotool and import; hexconv sees only Wayland
start_weston --on-x "${plain_desktop[@]}"
logs+=("$scratch/weston-$wayland_socket.log")
output_size=640x480 # weston's output, at the X screen's top left: xdotool's moves are in its coordinates
shot="$scratch/output.ppm"
capture() { import -window root -crop "$output_size+0+0" +repage "ppm:$1"; }

# weston draws the pointer where it last was on its output, also once it has gone beside it, where it is
# parked between the moves here: by way of the bottom right corner, where it shows no more than its tip,
# and which is left out of the window's box.
park_pointer() { xdotool mousemove 639 479 mousemove 799 599; }
without_pointer() { convert "$shot" -fill "$background" -draw 'rectangle 632,472 639,479' "$1"; }
in_corner() { # only the desktop's colour is on the output besides the corner
    xdotool mousemove 638 478 mousemove 639 479
    capture "$shot" && without_pointer "$scratch/desktop.ppm" &&
        [[ "$(convert "$scratch/desktop.ppm" -format '%k' info:)" == 1 ]]
}
wait_for "weston's pointer in the corner" "$weston" in_corner
park_pointer

log="$scratch/hexconv-wayland.log"
"${clean_env[@]}" WAYLAND_DISPLAY="$wayland_socket" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 LC_ALL=ko_KR.UTF-8 \
    "$hexconv" 2>"$log" &
pid=$!
started+=("$pid")

# The output once it has held still for one more frame, with the window's box on it.
settled() {
    capture "$shot" && capture "$shot.next" && cmp -s "$shot" "$shot.next" || return 1
    without_pointer "$scratch/without-pointer.ppm"
    read -r width height left top < <(window_box "$scratch/without-pointer.ppm")
}
# has_size <"width height">: the window, settled, has that size on the output and in its geometry.
has_size() { settled && [[ "$width $height" == "$1" && "$(geometry)" == "$1" ]]; }
alive() { kill -0 "$pid" 2>/dev/null || fail "hexconv ended; it said: $(said)"; }

shown() { [[ -n "$(geometry)" ]] && has_size "$(geometry)"; }
wait_for "the window on weston's output" "$pid" shown
normal_size="$width $height"
# Qt's title bar is 30 pixels high, its frame as wide on the other sides (3 pixels), around the layout's
# client area; its boxes are 18 pixels square, centred in the title bar: close 8 pixels from the right
# edge, maximise 5 pixels further left, minimise 5 more.
client_left=$(((width - 426) / 2))
client_top=$((height - 156 - client_left))
box_x() { # box_x <close|maximise|minimise>: the centre of that box, from the window's right edge
    local -A from_right=([close]=17 [maximise]=40 [minimise]=63)
    echo $((left + width - ${from_right[$1]}))
}
title_y() { echo $((top + 15)); }
client() { # client <x> <y>: a point of the client area on the output
    echo $((left + client_left + $1)) $((top + client_top + $2))
}
crop_client() { # crop_client <image> <output>: the layout's 426x156 client area
    convert "$1" -crop "426x156+$((left + client_left))+$((top + client_top))" +repage "$2"
}

# A click on nothing in the client area makes the window active, as a user's first click would. The keys
# that repaint below move the focus to the next control and back: once here, so that they leave the
# window's look as they found it.
# shellcheck disable=SC2046 # "x y"
xdotool mousemove $(client 3 3) click 1
xdotool key Tab shift+Tab
park_pointer
wait_for "the window to hold still" "$pid" settled
crop_client "$shot" "$scratch/client-normal.png"

# The click, then repaints: the pointer over each box of the title bar where it was, clicking none, and
# the keys. A window that kept its size is disconnected by the first.
hover_boxes() {
    for box in minimise maximise close; do
        xdotool mousemove "$(box_x "$box")" "$(title_y)"
    done
}
xdotool mousemove "$(box_x maximise)" "$(title_y)" click 1
hover_boxes
xdotool key Tab shift+Tab
park_pointer
filled() { alive && has_size "${output_size/x/ }"; }
wait_for "the window to fill the output" "$pid" filled
echo "ok: maximised to $output_size, the size weston configured"

# The same in the maximised window's title bar.
hover_boxes
xdotool key Tab shift+Tab
park_pointer
wait_for "the maximised window to hold still" "$pid" settled
alive
crop_client "$shot" "$scratch/client-maximised.png"
differing=$(compare -metric AE "$scratch/client-normal.png" "$scratch/client-maximised.png" null: 2>&1 || true)
[[ "$differing" == 0 ]] || fail "the client area differs from its unmaximised look in $differing pixels"
echo "ok: the controls keep their layout places"

# Typed into the first input box at its layout place, shown by its show button (centres from the layout,
# as in window_e2e.sh): the Ascii box changes from its empty look.
# shellcheck disable=SC2046
xdotool mousemove $(client 138 45) click 1
xdotool type --delay 30 41
# shellcheck disable=SC2046
xdotool mousemove $(client 66 113) click 1
park_pointer
ascii_box() { convert "$1" -crop 97x22+90+60 +repage "$2"; } # ascii_box <client area image> <output>
ascii_box "$scratch/client-normal.png" "$scratch/ascii-empty.png"
shows_result() {
    settled && crop_client "$shot" "$scratch/client-now.png" && ascii_box "$scratch/client-now.png" "$scratch/ascii.png" &&
        [[ "$(compare -metric AE "$scratch/ascii-empty.png" "$scratch/ascii.png" null: 2>&1 || true)" != 0 ]]
}
wait_for "a result in the Ascii box" "$pid" shows_result
alive
convert "$shot" "$screenshot"
echo "ok: typed and shown in the maximised window, saved to $screenshot"

xdotool mousemove "$(box_x maximise)" "$(title_y)" click 1
park_pointer
wait_for "the window to restore its size" "$pid" has_size "$normal_size"
alive
echo "ok: restored to ${normal_size/ /x}"
echo "PASS"
