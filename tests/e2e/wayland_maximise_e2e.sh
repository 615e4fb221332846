#!/usr/bin/env bash
# The maximise box of Qt's own title bar, clicked as a user would on weston (the compositor WSLg is built
# on), and weston's own Super+Shift+M: Qt draws that box whatever the window asks, and xdg-shell ends a
# client whose maximised window does not take the size the compositor configures. weston runs as a window
# on an Xvfb (its x11 backend), where xdotool's pointer and keys reach it. The window fills the output with
# its controls at their layout places, takes clicks and keys there, and the box restores it to its own
# size; the screenshot of the maximised window is saved for review. Then the same for the error report over
# it, after which the window goes on with what was typed. Where each window and its title bar's boxes are
# comes from what the window tells weston (its surface and the opaque client area inside Qt's frame) and
# from what the title bar shows, not from the pixel sizes of Qt's decoration.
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
start_weston --on-x "${plain_desktop[@]}" --debug
logs+=("$scratch/weston-$wayland_socket.log")
output_size=640x480 # weston's output, at the X screen's top left: xdotool's moves are in its coordinates
shot="$scratch/output.ppm"
capture() { import -window root -crop "$output_size+0+0" +repage "ppm:$1"; }

# weston draws the pointer where it last was on its output, also once it has gone beside it, where it is
# parked between the moves here: by way of the bottom right corner, where it shows no more than its tip,
# and which is left out of the window's box. Keys reach weston while the pointer is on its output (the X
# server's focus follows the pointer), so they are pressed with the pointer in that corner.
park_pointer() { xdotool mousemove 639 479 mousemove 799 599; }
without_pointer() { convert "$shot" -fill "$background" -draw 'rectangle 632,472 639,479' "$1"; }
in_corner() { # only the desktop's colour is on the output besides the corner
    xdotool mousemove 638 478 mousemove 639 479
    capture "$shot" && without_pointer "$scratch/desktop.ppm" &&
        [[ "$(convert "$scratch/desktop.ppm" -format '%k' info:)" == 1 ]]
}
wait_for "weston's pointer in the corner" "$weston" in_corner
park_pointer
press() { xdotool mousemove 639 479 key "$@" && park_pointer; }

start_hexconv_on "$wayland_socket"

# The output once it has held still for one more frame, with the box of all that is not the desktop on it.
settled() {
    capture "$shot" && capture "$shot.next" && cmp -s "$shot" "$shot.next" || return 1
    without_pointer "$scratch/without-pointer.ppm"
    read -r width height left top < <(window_box "$scratch/without-pointer.ppm")
}
# has_size <xdg_surface id> <"width height">: that window has that size in its geometry, and the output,
# settled, shows that much.
has_size() { settled && [[ "$width $height" == "$2" && "$(geometry "$1")" == "$2" ]]; }
filled() { alive && has_size "$1" "${output_size/x/ }"; }

# placed <n>: hexconv's nth toplevel is on the output, and `view` holds where (see view()).
placed() {
    local surface xdg
    read -r surface xdg _ < <(toplevel "$1") && [[ -n "$(geometry "$xdg")" ]] &&
        read -r -a view_of < <(view "$surface") && view=("${view_of[@]}")
}
# box <close|maximise> <view...>: the centre of that box of Qt's title bar, on the output as last settled.
box() {
    local -A from_right=([close]=1 [maximise]=2)
    without_pointer "$scratch/without-pointer.ppm"
    title_boxes "$scratch/without-pointer.ppm" "${@:2}" | sed -n "${from_right[$1]}p"
}
click() { xdotool mousemove "$@" click 1; } # click <x> <y>, or "x y" unquoted

shown() { placed 1 && read -r _ window _ < <(toplevel 1) && has_size "$window" "$(geometry "$window")"; }
wait_for "the window on weston's output" "$pid" shown
normal_size="$width $height"
# The client area inside Qt's frame, on the output.
client_left=$((view[4] - view[0]))
client_top=$((view[5] - view[1]))
client() { # client <x> <y>: a point of the client area on the output
    echo $((left + client_left + $1)) $((top + client_top + $2))
}
crop_client() { # crop_client <image> <output>: the layout's 426x156 client area
    convert "$1" -crop "426x156+$((left + client_left))+$((top + client_top))" +repage "$2"
}
echo "ok: shown at ${normal_size/ /x}, its client area ${client_left} pixels from its left, ${client_top} from its top"

# A click on nothing in the client area makes the window active, as a user's first click would. The keys
# that repaint below move the focus to the next control and back: once here, so that they leave the
# window's look as they found it.
# shellcheck disable=SC2046 # "x y"
click $(client 3 3)
xdotool key Tab shift+Tab
park_pointer
wait_for "the window to hold still" "$pid" settled
crop_client "$shot" "$scratch/client-normal.png"
read -r maximise_x title_y < <(box maximise "${view[@]}")
mapfile -t boxes < <(title_boxes "$scratch/without-pointer.ppm" "${view[@]}" | head -n 3)
((${#boxes[@]} == 3)) || fail "no close, maximise and minimise boxes in the title bar: ${boxes[*]}"

# The click, then repaints: the pointer over each box of the title bar where it was, clicking none, and
# the keys. A window that kept its size is disconnected by the first.
hover_boxes() {
    local place
    for place in "${boxes[@]}"; do
        # shellcheck disable=SC2086 # "x y"
        xdotool mousemove $place
    done
}
click "$maximise_x" "$title_y"
hover_boxes
xdotool key Tab shift+Tab
park_pointer
wait_for "the window to fill the output" "$pid" filled "$window"
echo "ok: maximised to $output_size, the size weston configured"

# The same in the maximised window's title bar, whose boxes are now at the output's right edge.
placed 1
wait_for "the maximised window to hold still" "$pid" settled
read -r maximise_x title_y < <(box maximise "${view[@]}")
mapfile -t boxes < <(title_boxes "$scratch/without-pointer.ppm" "${view[@]}" | head -n 3)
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
click $(client 138 45)
xdotool type --delay 30 41
# shellcheck disable=SC2046
click $(client 66 113)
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

click "$maximise_x" "$title_y"
park_pointer
wait_for "the window to restore its size" "$pid" has_size "$window" "$normal_size"
alive
echo "ok: restored to ${normal_size/ /x}"

# A typo in the same box: its report, a message box over the window. The box's look with the typo, once
# the focus has left it, is what it shows again once the report has gone.
placed 1
hex_box() { convert "$1" -crop 97x22+90+34 +repage "$2"; } # hex_box <client area image> <output>
# shellcheck disable=SC2046
click $(client 138 45)
xdotool key ctrl+a
xdotool type --delay 30 zz
xdotool key Tab
park_pointer
wait_for "the window to hold still" "$pid" settled
crop_client "$shot" "$scratch/client-typo.png" && hex_box "$scratch/client-typo.png" "$scratch/hex-typo.png"
# shellcheck disable=SC2046
click $(client 66 113)
park_pointer
wait_for "the error report" "$pid" placed 2
read -r report_surface report _ < <(toplevel 2)
wait_for "the keyboard's focus on the report" "$pid" keyboard_on "$report_surface"
wait_for "the report on the output" "$pid" settled
report_size="$((view[2] - view[0])) $((view[3] - view[1]))"
[[ "$(geometry "$report")" == "$report_size" ]] || fail "the report shows ${report_size/ /x}, not its geometry"
echo "ok: the report shown at ${report_size/ /x}"

# Maximised by weston's key, restored by its box; maximised by its box, restored by weston's key.
press super+shift+m
wait_for "the report to fill the output" "$pid" filled "$report"
echo "ok: the report maximised by Super+Shift+M to $output_size"
placed 2
# shellcheck disable=SC2046 # "x y"
click $(box maximise "${view[@]}")
park_pointer
report_restored() { alive && placed 2 && [[ "$((view[2] - view[0])) $((view[3] - view[1]))" == "$report_size" &&
    "$(geometry "$report")" == "$report_size" ]] && settled; }
wait_for "the report to restore its size" "$pid" report_restored
echo "ok: the report restored by its box to ${report_size/ /x}"
# shellcheck disable=SC2046 # "x y"
click $(box maximise "${view[@]}")
park_pointer
wait_for "the report to fill the output" "$pid" filled "$report"
echo "ok: the report maximised by its box to $output_size"
press super+shift+m
wait_for "the report to restore its size" "$pid" report_restored
echo "ok: the report restored by Super+Shift+M to ${report_size/ /x}"

# Closed by its button's key: the window goes on, with the typo still in its box.
press Return
report_gone() { alive && ! view "$report_surface" >/dev/null; }
wait_for "the report to close" "$pid" report_gone
placed 1
wait_for "the window to hold still" "$pid" settled
crop_client "$shot" "$scratch/client-after.png" && hex_box "$scratch/client-after.png" "$scratch/hex-after.png"
differing=$(compare -metric AE "$scratch/hex-typo.png" "$scratch/hex-after.png" null: 2>&1 || true)
[[ "$differing" == 0 ]] || fail "the Hex box differs from its look with the typo in $differing pixels"
echo "ok: the report closed, and the window goes on with what was typed"
echo "PASS"
