#!/usr/bin/env bash
# hexconv on a display it cannot reach, or on a platform that cannot start: one line that says what is wrong
# and what to do, and exit status 2, where the toolkit alone would abort with a core dump. And on a display it
# can reach, with its standard descriptors closed or on a full device, the window.
# Usage: display_check_e2e.sh <hexconv executable> <Qt's platforms plugin folder>
set -euo pipefail
hexconv=$1
platforms=$2
# shellcheck source-path=SCRIPTDIR source=e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

# refused <case> <the line after "hexconv: ", an extended regular expression> [command prefix] -- [variables...]
#     [-- arguments...]
refused() {
    local name=$1 line=$2 status=0
    shift 2
    local prefix=() variables=()
    while [[ $1 != -- ]]; do
        prefix+=("$1")
        shift
    done
    shift
    while (($# > 0)) && [[ $1 != -- ]]; do
        variables+=("$1")
        shift
    done
    (($# > 0)) && shift
    "${prefix[@]}" "${clean_env[@]}" "${variables[@]}" "$hexconv" "$@" >"$scratch/out" 2>"$scratch/err" || status=$?
    local said
    said=$(<"$scratch/err")
    ((status == 2)) || fail "$name: exit status $status, expected 2; it said: $said"
    [[ ! -s "$scratch/out" ]] || fail "$name: wrote to standard output"
    (($(wc -l <"$scratch/err") == 1)) || fail "$name: said more than one line: $said"
    [[ "$said" =~ ^hexconv:\ $line$ ]] || fail "$name: said '$said'"
    echo "ok: $name: $said"
}

# An X display number with no server behind it.
number=987
while [[ -e /tmp/.X11-unix/X$number || -e /tmp/.X$number-lock ]]; do
    number=$((number + 1))
done

# What Qt says of an X display it cannot open, put in the user's terms.
unset_x='no X display is named \(DISPLAY is unset\)'
set_x='start hexconv on a desktop or set DISPLAY'
cannot_x() { echo "cannot open the X display \"$1\""; }
correct_x='correct DISPLAY or -display, or start its X server'
refused "no display" "$unset_x; $set_x\." --
refused "X11 chosen without a display" "$unset_x; $set_x\." -- QT_QPA_PLATFORM=xcb
refused "a display that does not exist" "$(cannot_x ":$number"); $correct_x\." -- DISPLAY=":$number"
refused "a display name that is none" "$(cannot_x nonsense); $correct_x\." -- DISPLAY=nonsense
# Qt's own options name the display as well as the environment does.
refused "a -display that does not exist" "$(cannot_x ":$number"); $correct_x\." -- -- -platform xcb -display ":$number"
# Qt tries Wayland, then X11: both are named.
refused "Wayland without XDG_RUNTIME_DIR" \
    "cannot connect to the Wayland display \"wayland-1\" \([^)]+\), and $unset_x; start the compositor, or correct WAYLAND_DISPLAY or XDG_RUNTIME_DIR, or $set_x\." \
    -- XDG_RUNTIME_DIR= WAYLAND_DISPLAY=wayland-1
# A platform Qt has no plugin for: Qt's list of those it has.
unknown='Qt has no platform plugin "bogus"; name one of [a-z0-9-]+(, [a-z0-9-]+)* in -platform or QT_QPA_PLATFORM\.'
refused "an unknown platform" "$unknown" -- QT_QPA_PLATFORM=bogus
refused "an unknown -platform" "$unknown" -- -- -platform bogus
# Two platforms Qt has no plugin for: one remedy.
refused "two unknown platforms" \
    "Qt has no platform plugin \"bogus\", and Qt has no platform plugin \"alsobogus\"; ${unknown#*; }" \
    -- "QT_QPA_PLATFORM=bogus;alsobogus"

# Qt's platforms for a device without a desktop, with no device to open: they load, then give up on the
# device. Where the machine has a GPU or a framebuffer, they are hidden in a mount namespace of the test's own.
device_failed() {
    echo "Qt's platform \"$1\" (could not start \(.+\)|found no screen); give it the device it needs, or name another platform first in -platform or QT_QPA_PLATFORM\."
}
has_devices() { compgen -G '/dev/dri/*' >/dev/null || compgen -G '/dev/fb*' >/dev/null; }
no_devices=()
embedded_platforms=(eglfs linuxfb minimalegl)
if has_devices; then
    # shellcheck disable=SC2016 # expanded by the inner shell
    no_devices=(unshare --user --map-root-user --mount sh -c
        '[ ! -d /dev/dri ] || mount -t tmpfs none /dev/dri || exit
         for fb in /dev/fb*; do [ ! -e "$fb" ] || mount --bind /dev/null "$fb" || exit; done
         exec "$@"' sh)
    if ! "${no_devices[@]}" true 2>/dev/null; then
        echo "skipped: ${embedded_platforms[*]} (a GPU or framebuffer here, and no mount namespace to hide it)"
        embedded_platforms=()
    fi
fi
for platform in "${embedded_platforms[@]}"; do
    if [[ ! -e "$platforms/libq$platform.so" ]]; then
        echo "skipped: $platform (Qt has no plugin for it here)"
        continue
    fi
    refused "$platform without its device" "$(device_failed "$platform")" "${no_devices[@]}" -- -- -platform "$platform"
done

# A screen that the X server does not have.
start_xvfb
refused "a screen that does not exist" "$(cannot_x "$display.5"); $correct_x\." -- DISPLAY="$display.5"
refused "a -display screen that does not exist" "$(cannot_x "$display.1"); $correct_x\." -- DISPLAY="$display" \
    -- -display "$display.1"
# Qt goes no further down its list than the first platform whose plugin loads, here without its device,
# even with a display to fall back on.
if [[ -e "$platforms/libqeglfs.so" && ${#embedded_platforms[@]} != 0 ]]; then
    refused "eglfs first, then X11" "$(device_failed eglfs)" "${no_devices[@]}" -- DISPLAY="$display" \
        "QT_QPA_PLATFORM=eglfs;xcb"
fi

# Qt's Wayland plugin missing, as without the qt6-wayland package: in a mount namespace of its own, Qt's
# platforms folder is replaced by a copy without libqwayland-*. The compositor itself is running.
start_weston
if unshare --user --map-root-user --mount true 2>/dev/null; then
    without_wayland="$scratch/platforms"
    mkdir "$without_wayland"
    find "$platforms" -maxdepth 1 -name '*.so' ! -name 'libqwayland-*' -exec cp {} "$without_wayland" \;
    # shellcheck disable=SC2016 # expanded by the inner shell
    hide_plugin=(unshare --user --map-root-user --mount sh -c 'mount --bind "$1" "$2" && shift 2 && exec "$@"'
        sh "$without_wayland" "$platforms")
    for platform in "" wayland; do
        refused "Wayland without Qt's plugin${platform:+ (QT_QPA_PLATFORM=$platform)}" \
            "Qt's Wayland platform plugin is not installed(, and $unset_x)?; install qt6-wayland(, or $set_x)?\." \
            "${hide_plugin[@]}" -- WAYLAND_DISPLAY="$wayland_socket" ${platform:+QT_QPA_PLATFORM=$platform}
    done
else
    echo "skipped: Wayland without Qt's plugin (no user and mount namespaces here to hide the plugin)"
fi

# A compositor that died and left its socket behind.
kill -KILL "$weston"
wait "$weston" 2>/dev/null || true
[[ -S "$scratch/$wayland_socket" ]] || fail "weston took its socket along"
stale="$scratch/$wayland_socket"
wayland_refused="\(Connection refused\)(, and $unset_x)?; start the compositor, or correct WAYLAND_DISPLAY or XDG_RUNTIME_DIR(, or $set_x)?\."
refused "a stale Wayland socket" "cannot connect to the Wayland display \"$wayland_socket\" $wayland_refused" \
    -- WAYLAND_DISPLAY="$wayland_socket"
refused "a stale Wayland socket by its full path" "cannot connect to the Wayland display \"$stale\" $wayland_refused" \
    -- WAYLAND_DISPLAY="$stale"
refused "Wayland chosen with -platform" "cannot connect to the Wayland display \"$wayland_socket\" $wayland_refused" \
    -- WAYLAND_DISPLAY="$wayland_socket" DISPLAY=":$number" -- -platform wayland
refused "a stale Wayland socket and a display that does not exist" \
    "cannot connect to the Wayland display \"$wayland_socket\" \(Connection refused\), and $(cannot_x ":$number"); start the compositor, or correct WAYLAND_DISPLAY or XDG_RUNTIME_DIR, or $correct_x\." \
    -- WAYLAND_DISPLAY="$wayland_socket" DISPLAY=":$number"

# With no display variable at all, Qt's own options name the display: the window opens there.
"${clean_env[@]}" "$hexconv" -platform xcb -display "$display" 2>"$scratch/hexconv.log" &
pid=$!
started+=("$pid")
logs+=("$scratch/hexconv.log")
window_shown() { [[ -n $(DISPLAY=$display xdotool search --onlyvisible --pid "$pid" 2>/dev/null) ]]; }
wait_for "the window on the display named by -display" "$pid" window_shown
echo "ok: -platform xcb -display $display opens the window there"

# Whatever the program's standard descriptors are, the window opens: no file it opens takes a closed one's
# place (the held standard error's, the display's socket).
for descriptors in "${descriptor_cases[@]}"; do
    run_with_descriptors "$descriptors" "${clean_env[@]}" DISPLAY="$display" "$hexconv" &
    pid=$!
    started+=("$pid")
    wait_for "the window with the $descriptors" "$pid" window_shown
    echo "ok: the window opens with the $descriptors"
done

# A platform that needs no display at all opens as well; Qt's log says when it has painted the window.
"${clean_env[@]}" QT_LOGGING_RULES=qt.widgets.painting=true "$hexconv" -platform offscreen 2>"$scratch/offscreen.log" &
pid=$!
started+=("$pid")
logs+=("$scratch/offscreen.log")
window_painted() { grep -q 'Syncing .* of qt::frmMain' "$scratch/offscreen.log"; }
wait_for "the window on the offscreen platform" "$pid" window_painted
echo "ok: -platform offscreen opens the window without a display"
echo "PASS"
