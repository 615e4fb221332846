#!/usr/bin/env bash
# hexconv under sway (headless, started and stopped here), which draws the title bar itself and tiles
# every window it may resize: three windows opened on a 1024 pixel wide output, where three tiles side
# by side are 341 pixels wide, each float at the window's own size, or get a tile at least that large,
# so that no control is cut off. Natively on Wayland, and through Xwayland where sway has it.
# Usage: sway_e2e.sh <hexconv executable>
set -euo pipefail
hexconv=$1
# shellcheck source-path=SCRIPTDIR source=e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
# shellcheck source-path=SCRIPTDIR source=wayland_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/wayland_lib.sh"

start_sway 1024x768
title="Hex를 Ascii로 변환하기"
own_size=(426 156) # the layout's client area, the whole window where the compositor draws the title bar
# The programs' own runtime folder: the scratch folder is no longer private once sway's user may pass it.
mkdir -m 700 "$scratch/programs"
program_env=("${clean_env[@]}" XDG_RUNTIME_DIR="$scratch/programs")

# windows <xdg_shell|xwayland>: each hexconv window that sway manages through that shell, as a line
# "<floating|tiled> <width> <height> <room width> <room height>": its own size (its surface's geometry)
# and the room sway gives it (its content area, inside sway's title bar and borders).
windows() {
    sway_msg -t get_tree | python3 -c '
import json, sys
shell, title = sys.argv[1:]
def walk(node):
    if node.get("shell") == shell and node.get("name") == title:
        own, room = node["geometry"], node["window_rect"]
        print("floating" if node["type"] == "floating_con" else "tiled", own["width"], own["height"], room["width"], room["height"])
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))' "$1" "$title"
}
three_mapped() { # three_mapped <shell>: three windows with a surface of some size
    [[ "$(windows "$1" | awk '$2 > 0 && $3 > 0' | wc -l)" == 3 ]]
}

# open_three <shell> <what the program is given...>: opens three windows, all of them before any has to
# be placed, as a session restored at login would, and checks where sway put each.
open_three() {
    local shell=$1 n
    shift
    for n in 1 2 3; do
        "${program_env[@]}" "$@" LC_ALL=ko_KR.UTF-8 "$hexconv" 2>"$scratch/hexconv-$shell-$n.log" &
        started+=($!)
        logs+=("$scratch/hexconv-$shell-$n.log")
    done
    wait_for "three windows through $shell" "$sway" three_mapped "$shell"
    local type width height room_width room_height
    while read -r type width height room_width room_height; do
        ((room_width >= own_size[0] && room_height >= own_size[1])) ||
            fail "a $type window of ${width}x$height through $shell has room for ${room_width}x$room_height only"
        if [[ "$type" == floating ]]; then
            [[ "$width $height" == "${own_size[*]}" ]] ||
                fail "a window floats through $shell at ${width}x$height, not its own size"
            echo "ok: floats at ${width}x$height through $shell"
        else
            echo "ok: tiled with room for ${room_width}x$room_height through $shell"
        fi
    done < <(windows "$shell")
}

open_three xdg_shell WAYLAND_DISPLAY="$sway_socket" QT_QPA_PLATFORM=wayland

# sway's X display, as the programs it starts see it, once it lets the test's user in: Xwayland lets in
# only its own user, which is nobody when the test runs as root. (A ";" or a line break would end sway's
# command.)
let_in="xhost +si:localuser:$(id -un) >\"\$XDG_RUNTIME_DIR/xhost.log\" 2>&1 || true"
sway_msg exec "$let_in && echo \"\$DISPLAY\" >\"\$XDG_RUNTIME_DIR/display\"" >/dev/null
wait_for "sway's X display" "$sway" test -s "$sway_dir/display"
x_display=$(<"$sway_dir/display")
if [[ -z "$x_display" ]]; then
    echo "note: this sway has no Xwayland"
else
    logs+=("$sway_dir/xhost.log")
    open_three xwayland DISPLAY="$x_display" QT_QPA_PLATFORM=xcb
fi
echo "PASS"
