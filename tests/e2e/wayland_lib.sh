# shellcheck shell=bash disable=SC2034,SC2154 # sets the sourcing test's variables, reads its scratch and log
# Shared by the Wayland tests, after e2e_lib.sh: weston's desktop in one colour and without a panel, so that
# all else on its output is the window; and hexconv's requests, read from its Wayland protocol log.

# weston's options for that desktop, drawn by its software renderer (weston 10 takes --use-pixman, later
# ones --renderer=pixman), which every machine has.
background='#ff00ff'
printf '[shell]\nbackground-color=0xff%s\npanel-position=none\n' "${background#\#}" >"$scratch/weston.ini"
plain_desktop=(--config="$scratch/weston.ini" --use-pixman)
[[ "$(weston --help 2>&1 || true)" == *--renderer=* ]] && plain_desktop[1]=--renderer=pixman

# The requests hexconv sent, from the protocol log `log` that WAYLAND_DEBUG=1 had it write, as
# "interface@id.request(arguments)": a line of libwayland's protocol log is "[time]  -> request"; newer
# libwayland (1.23, Debian 13) writes the event queue's name before the arrow ("[time] {Default Queue}  ->
# request") and objects as interface#id.
requests() { sed -En 's/^\[[ 0-9.]*\] +(\{[^}]*\} +)?-> //p' "$log"; }

# What hexconv said besides its protocol log.
said() { grep -v '^\[' "$log" || true; }

# start_hexconv_on <Wayland socket>: the test's hexconv on that socket's compositor, as `pid`, writing its
# protocol log to `log`; alive fails the test, with what hexconv said, once it has ended.
start_hexconv_on() {
    log="$scratch/hexconv-wayland.log"
    "${clean_env[@]}" WAYLAND_DISPLAY="$1" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 LC_ALL=ko_KR.UTF-8 \
        "$hexconv" 2>"$log" &
    pid=$!
    started+=("$pid")
}
alive() { kill -0 "$pid" 2>/dev/null || fail "hexconv ended; it said: $(said)"; }

# window_box <image of the output>: the window is all that is not the desktop, "width height left top" (a
# one-pixel border of the desktop's colour keeps the trim off the image's edges).
window_box() {
    local width height left top
    read -r width height left top < <(convert "$1" -bordercolor "$background" -border 1 -trim \
        -format '%w %h %X %Y\n' info:)
    echo "$width $height $((left - 1)) $((top - 1))"
}

# Starts sway on wlroots' headless backend with one output of <width>x<height> and sets `sway` to its pid,
# `sway_dir` to its runtime folder, `sway_socket` to its Wayland socket (a path, which libwayland takes as
# WAYLAND_DISPLAY) and `sway_ipc` for swaymsg. sway refuses to run as root: then it runs as nobody, in a
# folder of its own inside the scratch folder, which nobody may then pass through but not list.
start_sway() { # start_sway <width>x<height>
    local as_user=()
    sway_dir="$scratch/sway"
    mkdir -m 700 "$sway_dir"
    printf 'output HEADLESS-1 mode %s\nxwayland enable\n' "$1" >"$sway_dir/config"
    if ((EUID == 0)); then
        chmod 711 "$scratch"
        chown -R nobody: "$sway_dir"
        as_user=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
    fi
    "${as_user[@]}" env -i PATH="$PATH" XDG_RUNTIME_DIR="$sway_dir" WLR_BACKENDS=headless \
        WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway --config "$sway_dir/config" \
        >"$sway_dir/sway.log" 2>&1 &
    sway=$!
    started+=("$sway")
    logs+=("$sway_dir/sway.log")
    wait_for "sway to open its sockets" "$sway" sway_sockets_open
}
sway_sockets_open() { # the Wayland socket first: sway opens it before its IPC socket
    local socket
    for socket in "$sway_dir"/wayland-[0-9] "$sway_dir"/wayland-[0-9][0-9]; do
        [[ -S "$socket" ]] && sway_socket=$socket
    done
    for socket in "$sway_dir"/sway-ipc.*.sock; do
        [[ -S "$socket" && -n "${sway_socket:-}" ]] && sway_ipc=$socket && return 0
    done
    return 1
}

# swaymsg <arguments...>, to the sway started above.
sway_msg() { SWAYSOCK="$sway_ipc" swaymsg "$@"; }

# toplevel <n>: hexconv's nth toplevel window (1: its window, 2: the report over it), from its protocol log,
# as "<wl_surface id> <xdg_surface id> <xdg_toplevel id>".
toplevel() {
    requests | awk -v n="$1" '
        match($0, /[.]get_xdg_surface\(new id xdg_surface[@#][0-9]+, wl_surface[@#][0-9]+\)/) {
            ids = substr($0, RSTART, RLENGTH); gsub(/[^0-9]+/, " ", ids); split(ids, id, " "); surface[id[1]] = id[2]
        }
        /^xdg_surface[@#][0-9]+[.]get_toplevel\(/ {
            xdg = $0; sub(/[.].*/, "", xdg); sub(/.*[@#]/, "", xdg)
            if (++count == n) {
                toplevel = $0; sub(/.*[@#]/, "", toplevel); sub(/[^0-9].*/, "", toplevel)
                print surface[xdg], xdg, toplevel; found = 1; exit
            }
        }
        END { exit !found }'
}

# keyboard_on <wl_surface id>: hexconv's keyboard focus is on that surface, as the compositor last said.
keyboard_on() {
    grep -E '^\[[ 0-9.]*\] (\{[^}]*\} +)?wl_keyboard[@#][0-9]+[.](enter|leave)\(' "$log" | tail -n 1 |
        grep -Eq "[.]enter\([0-9]+, wl_surface[@#]$1,"
}

# geometry <xdg_surface id>: the size of that toplevel's geometry, title bar and frame included, as hexconv
# last gave it: "width height".
geometry() {
    requests | sed -En "s/^xdg_surface[@#]$1[.]set_window_geometry\([0-9]+, [0-9]+, ([0-9]+), ([0-9]+)\)$/\1 \2/p" |
        tail -n 1
}

# view <wl_surface id>: where weston shows that surface on its output and the part of it that the window
# declared opaque, which Qt makes its client area, inside its own title bar and frame: "left top right bottom
# client_left client_top client_right client_bottom", from weston's scene graph (weston runs with --debug).
view() {
    "${clean_env[@]}" WAYLAND_DISPLAY="$wayland_socket" weston-debug scene-graph 2>/dev/null | awk -v id="$1" '
        function corners(text) { gsub(/[^0-9]+/, " ", text); return text }
        /^\tView / { mine = index($0, "surface ID " id ",") > 0 }
        mine && /^\t\tposition: / { place = corners(substr($0, index($0, ":"))) }
        mine && /^\t\t\[opaque: / { opaque = corners(substr($0, index($0, ":"))) }
        END { if (place == "" || opaque == "") exit 1; print place, opaque }' | tr -s ' ' | sed 's/^ //; s/ $//'
}

# title_boxes <image> <view...>: the centres "x y" of what Qt's own title bar of that view (as view() gives
# it) shows, right to left: its close, maximise and minimise boxes, then its title. They are the runs of
# columns of the title bar above the client area that hold anything but its background, its most common
# colour. The pointer must not be on it.
title_boxes() {
    set -- "$1" "$6" "$3" $(($8 - $6)) $(($7 - $3))
    local band="$scratch/title-bar.ppm" background
    convert "$1" -crop "$4x$5+$2+$3" +repage "$band"
    background=$(convert "$band" -format %c histogram:info:- | sort -rn | sed -En '1s/.*(#[0-9A-Fa-f]{6}).*/\1/p')
    convert "$band" \( +clone -fill "$background" -colorize 100 \) -compose difference -composite \
        -colorspace Gray -threshold 0 -scale "$4x1!" -depth 8 gray:- | od -An -v -tu1 |
        awk -v left="$2" -v middle=$(($3 + $5 / 2)) '
            { for (i = 1; i <= NF; i++) column[n++] = $i }
            END {
                for (x = n - 1; x >= -1; x--) {
                    marked = x >= 0 && column[x] > 0
                    if (marked && end == "") end = x
                    if (!marked && end != "") { print left + int((x + 1 + end) / 2), middle; end = "" }
                }
            }'
}

# Starts a D-Bus session bus of the test's own, for a compositor that needs one, and sets `bus_env` to
# clean_env with it.
start_bus() {
    "${clean_env[@]}" dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$scratch/session-bus" \
        2>"$scratch/session-bus.log" &
    started+=($!)
    logs+=("$scratch/session-bus.log")
    wait_for "the session bus" "$!" test -s "$scratch/session-bus"
    bus_env=("${clean_env[@]}" DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$scratch/session-bus")")
}
# on_bus <name>: a program owns that name on the bus.
on_bus() {
    "${bus_env[@]}" dbus-send --session --dest=org.freedesktop.DBus --print-reply /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:"$1" | grep -q 'boolean true'
}
