#!/usr/bin/env bash
# hexconv on a display it cannot reach, on a platform that cannot start or show its window, or at a scale
# factor Qt cannot draw with: one line that says what is wrong and what to do, and exit status 2, where the
# toolkit alone would abort with a core dump or run without a window. Where Qt ends the process itself, what
# Qt said reaches the standard error. And on a display it can reach, with its standard descriptors closed or
# on a full device, or at any sane scale factor, the window.
# Usage: display_check_e2e.sh <hexconv executable> <Qt's platforms plugin folder>
set -euo pipefail
hexconv=$1
platforms=$2
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source-path=SCRIPTDIR source=e2e_lib.sh
source "$here/e2e_lib.sh"
# Qt aborts in some of the cases, as it would in any program: no core files.
ulimit -c 0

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
    # A deadline for a program that hangs instead (status 124).
    timeout 10 "${prefix[@]}" "${clean_env[@]}" "${variables[@]}" "$hexconv" "$@" >"$scratch/out" 2>"$scratch/err" ||
        status=$?
    local said
    said=$(<"$scratch/err")
    ((status != 124)) || fail "$name: still running after 10 s; it said: $said"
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

# No platform named at all: Qt passes over empty entries, and tries none.
no_platform() { echo "no platform is named \\($1 is \"$2\"\\); ${unknown#*; }"; }
refused "no platform named" "$(no_platform QT_QPA_PLATFORM ';;;')" -- "QT_QPA_PLATFORM=;;;"
refused "an empty -platform" "$(no_platform -platform '')" -- -- -platform ""
refused "DISPLAY set but empty" "no X display is named \(DISPLAY is empty\); $set_x\." -- DISPLAY=
# A Wayland connection that breaks before the compositor has answered: Qt 6.4 says so, Qt 6.8 finds no shell.
broken_wayland() {
    echo "(lost the connection to the Wayland display $1 \(The Wayland connection [^)]+\)|the Wayland display $1 gave Qt no shell for its windows \(Loading shell integration failed\.\))"
}
# libwayland takes the connection WAYLAND_SOCKET names before any display; here it is no socket.
refused "WAYLAND_SOCKET on a descriptor that is no socket" \
    "$(broken_wayland "on descriptor 0 of WAYLAND_SOCKET"); unset WAYLAND_SOCKET, which only a compositor that starts hexconv sets\." \
    sh -c 'exec "$@" </dev/null' sh -- WAYLAND_SOCKET=0 QT_QPA_PLATFORM=wayland

# Qt's platforms for a device without a desktop, with no device to open: they load, then give up on the
# device. Where the machine has a GPU or a framebuffer, they are hidden in a mount namespace of the test's own.
device_failed_why() {
    echo "(could not start \(.+\)|found no screen); give it the device it needs, or )name another platform first in -platform or QT_QPA_PLATFORM\."
}
device_failed() { echo "Qt's platform \"$1\" ($(device_failed_why)"; }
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
window_shown() { [[ -n $(DISPLAY=$display xdotool search --onlyvisible --pid "$pid" 2>/dev/null) ]]; }
# Scale factors Qt cannot draw the window with are refused before Qt starts, even where the window would open.
for setting in QT_SCALE_FACTOR=-1 QT_SCALE_FACTOR=0 QT_SCALE_FACTOR=nan QT_SCALE_FACTOR=inf QT_SCALE_FACTOR=1e9 \
    QT_SCREEN_SCALE_FACTORS=1e9 QT_SCREEN_SCALE_FACTORS=0.0001 "QT_SCREEN_SCALE_FACTORS=2;0"; do
    variable=${setting%%=*}
    refused "$setting" "$variable is \"${setting#*=}\", (which|whose factor \"[^\"]+\") (is not a positive number|would make the window (larger than any screen can show|smaller than a pixel)); set a factor such as 1\.5 or 2, or unset $variable\." \
        -- DISPLAY="$display" "$setting"
done
refused "a screen that does not exist" "$(cannot_x "$display.5"); $correct_x\." -- DISPLAY="$display.5"
refused "a -display screen that does not exist" "$(cannot_x "$display.1"); $correct_x\." -- DISPLAY="$display" \
    -- -display "$display.1"
# Qt goes no further down its list than the first platform whose plugin loads, here without its device,
# even with a display to fall back on.
if [[ -e "$platforms/libqeglfs.so" && ${#embedded_platforms[@]} != 0 ]]; then
    refused "eglfs first, then X11" "$(device_failed eglfs)" "${no_devices[@]}" -- DISPLAY="$display" \
        "QT_QPA_PLATFORM=eglfs;xcb"
fi

# vkkhrdisplay loads, then shows Vulkan windows only (or, without a Vulkan display, none at all).
if [[ ! -e "$platforms/libqvkkhrdisplay.so" || ${#embedded_platforms[@]} == 0 ]]; then
    echo "skipped: vkkhrdisplay (no plugin, or a GPU here that cannot be hidden)"
else
    refused "vkkhrdisplay" "Qt's platform \"vkkhrdisplay\" (cannot show a window of widgets \(.+\); |$(device_failed_why)" \
        "${no_devices[@]}" -- DISPLAY="$display" -- -platform vkkhrdisplay
fi

# An X server that lets in only those with its cookie refuses the connection and says why; with the cookie
# in XAUTHORITY the window opens there. (Xvfb takes the cookie of any entry of its file.)
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
: >"$scratch/cookies"
xauth -q -f "$scratch/cookies" add :0 . "$cookie"
Xvfb -displayfd 3 -auth "$scratch/cookies" -noreset -screen 0 640x480x24 -nolisten tcp 3>"$scratch/guarded" \
    2>"$scratch/xvfb-guarded.log" &
started+=($!)
logs+=("$scratch/xvfb-guarded.log")
wait_for "Xvfb with a cookie to open a display" "$!" test -s "$scratch/guarded"
guarded=":$(<"$scratch/guarded")"
refused "an X server that refuses the connection" \
    "the X display \"$guarded\" refused the connection \([^)]+\); set XAUTHORITY to the file of its cookie, or let this user in with xhost\." \
    -- DISPLAY="$guarded"
xauth -q -f "$scratch/cookies" add "$guarded" . "$cookie"
"${clean_env[@]}" DISPLAY="$guarded" XAUTHORITY="$scratch/cookies" "$hexconv" 2>"$scratch/guarded.log" &
pid=$!
started+=("$pid")
logs+=("$scratch/guarded.log")
guarded_window_shown() {
    [[ -n $(DISPLAY=$guarded XAUTHORITY=$scratch/cookies xdotool search --onlyvisible --pid "$pid" 2>/dev/null) ]]
}
wait_for "the window with the X server's cookie" "$pid" guarded_window_shown
echo "ok: with the cookie in XAUTHORITY the window opens on $guarded"

# Where Qt ends the process itself (QT_FATAL_WARNINGS makes its first warning abort), Qt's own words reach
# the standard error, and it ends as Qt ends it (SIGABRT, 134).
# ended_as_qt [--or-window] <case> <Qt's words, an extended regular expression> [variables...]
# --or-window: this Qt may say nothing in the case, and then the window opens. A UTF-8 locale, since Qt 6.8
# warns of any other before anything else.
ended_as_qt() {
    local or_window=false status
    if [[ $1 == --or-window ]]; then
        or_window=true
        shift
    fi
    local name=$1 words=$2
    shift 2
    # A runner that waits for hexconv and reports its abort to nowhere, with hexconv's pid in a file for
    # the window's search.
    rm -f "$scratch/qt-ended.pid"
    ("${clean_env[@]}" LC_ALL=C.UTF-8 DISPLAY="$display" "$@" "$hexconv" >/dev/null 2>"$scratch/err" &
        echo $! >"$scratch/qt-ended.pid"
        wait $!) 2>/dev/null &
    local runner=$!
    started+=("$runner")
    wait_for "$name: hexconv to start" "$runner" test -s "$scratch/qt-ended.pid"
    pid=$(<"$scratch/qt-ended.pid")
    started+=("$pid")
    qt_ended_or_window() { ended "$runner" || { $or_window && window_shown; }; }
    wait_for "$name: hexconv to end" "$$" qt_ended_or_window
    if running "$runner"; then
        echo "ok: $name: Qt says nothing here, and the window opens"
        return
    fi
    wait "$runner" && status=0 || status=$?
    local said
    said=$(<"$scratch/err")
    ((status == 134)) || fail "$name: exit status $status, expected 134 (SIGABRT); it said: $said"
    grep -Eq "$words" "$scratch/err" || fail "$name: said '$said'"
    echo "ok: $name: $(head -n 1 "$scratch/err")"
}
# Qt 6.8 no longer looks for XDG_RUNTIME_DIR before the window opens on X11.
ended_as_qt --or-window "a fatal warning without XDG_RUNTIME_DIR" 'XDG_RUNTIME_DIR' QT_FATAL_WARNINGS=1 env -u XDG_RUNTIME_DIR
ended_as_qt "a fatal warning of an unknown style" "invalid style override 'junk'" QT_FATAL_WARNINGS=1 QT_STYLE_OVERRIDE=junk
ended_as_qt "a fatal warning of an unknown platform before X11" 'Could not find the Qt platform plugin "nosuch"' \
    QT_FATAL_WARNINGS=1 "QT_QPA_PLATFORM=nosuch;xcb"

# An X display that accepts the connection and never answers: libxcb waits for it without end, as in any
# program. What Qt said meanwhile (here its plugin search) reaches the standard error once the user stops it.
/usr/bin/python3 -B "$here/socket_stub.py" mute "$scratch/mute-port" "$scratch/mute-accepted" &
stub=$!
started+=("$stub")
wait_for "the mute display to listen" "$stub" test -s "$scratch/mute-port"
"${clean_env[@]}" QT_DEBUG_PLUGINS=1 DISPLAY="127.0.0.1:$(($(<"$scratch/mute-port") - 6000))" "$hexconv" \
    2>"$scratch/mute.err" &
pid=$!
started+=("$pid")
wait_for "hexconv to connect to the mute display" "$pid" test -e "$scratch/mute-accepted"
kill -TERM "$pid"
wait_for "hexconv to end" "$stub" ended "$pid"
wait "$pid" && status=0 || status=$?
((status == 143)) || fail "stopped on a mute display: exit status $status, expected 143 (SIGTERM)"
grep -q 'platforms/libqxcb\.so' "$scratch/mute.err" || fail "stopped on a mute display, Qt's plugin search was lost: $(<"$scratch/mute.err")"
echo "ok: stopped on a mute display, Qt's $(wc -l <"$scratch/mute.err") lines of its plugin search reach the standard error"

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
# A socket that accepts and closes at once: libwayland's connection breaks and Qt ends the process.
/usr/bin/python3 -B "$here/socket_stub.py" closing "$scratch/closing-ready" "$scratch/closing-accepted" "$scratch/closing" &
stub=$!
started+=("$stub")
wait_for "the closing socket to listen" "$stub" test -s "$scratch/closing-ready"
refused "a Wayland socket that accepts and closes" \
    "$(broken_wayland '"closing"'); start the compositor, or correct WAYLAND_DISPLAY or XDG_RUNTIME_DIR\." \
    -- WAYLAND_DISPLAY=closing QT_QPA_PLATFORM=wayland
refused "a stale Wayland socket and a display that does not exist" \
    "cannot connect to the Wayland display \"$wayland_socket\" \(Connection refused\), and $(cannot_x ":$number"); start the compositor, or correct WAYLAND_DISPLAY or XDG_RUNTIME_DIR, or $correct_x\." \
    -- WAYLAND_DISPLAY="$wayland_socket" DISPLAY=":$number"

# With no display variable at all, Qt's own options name the display: the window opens there.
"${clean_env[@]}" "$hexconv" -platform xcb -display "$display" 2>"$scratch/hexconv.log" &
pid=$!
started+=("$pid")
logs+=("$scratch/hexconv.log")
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

# Every sane scale factor, in each form Qt reads, opens the window as before.
for setting in QT_SCALE_FACTOR=0.5 QT_SCALE_FACTOR=1.25 QT_SCALE_FACTOR=4 "QT_SCREEN_SCALE_FACTORS=2;1" \
    "QT_SCREEN_SCALE_FACTORS=nosuchscreen=1.5" QT_SCREEN_SCALE_FACTORS=0.75; do
    "${clean_env[@]}" DISPLAY="$display" "$setting" "$hexconv" 2>"$scratch/scaled.log" &
    pid=$!
    started+=("$pid")
    wait_for "the window with $setting" "$pid" window_shown
    echo "ok: the window opens with $setting"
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
