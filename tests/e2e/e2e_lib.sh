# shellcheck shell=bash disable=SC2034 # the variables set here are the sourcing test's
# Shared by the end-to-end tests: a scratch folder, a clean environment for the program, a display server
# of the test's own, and waits for a condition that give up at once when the process they wait on has ended
# (tests/support/wait.sh's wait_for).
# shellcheck source-path=SCRIPTDIR/../support source=wait.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/wait.sh"

# The logs of the programs under test (the tests add theirs), shown when a test fails.
logs=()
fail() {
    echo "FAIL: $*" >&2
    local log
    for log in "${logs[@]}"; do
        [[ -s "$log" ]] && sed "s|^|  ${log##*/}: |" "$log" >&2
    done
    exit 1
}

# A private scratch folder (also the programs' XDG_RUNTIME_DIR); on exit every process in `started` is
# stopped and the folder removed.
scratch=$(mktemp -d)
chmod 700 "$scratch"
started=()
cleanup() {
    local pid
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

# The program sees only this, so that the caller's toolkit settings (QT_SCALE_FACTOR, QT_FONT_DPI,
# QT_QPA_PLATFORM, a desktop's WAYLAND_DISPLAY...) can neither scale the window nor move it elsewhere.
# A FONTCONFIG_FILE is passed on: fonts change no control's place, and it lets the test run without the
# recommended fonts.
clean_env=(env -i PATH="$PATH" HOME="$HOME" XDG_RUNTIME_DIR="$scratch")
[[ -n "${FONTCONFIG_FILE:-}" ]] && clean_env+=(FONTCONFIG_FILE="$FONTCONFIG_FILE")

# Starts an X server on a display number it picks itself (no race with other servers starting at the
# same time) and sets `display` to it. It never resets: by default an X server resets when its last client
# leaves, as each xdotool call that polls for the window does, and refuses a connection that arrives meanwhile.
start_xvfb() {
    Xvfb -displayfd 3 -noreset -screen 0 800x600x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
    logs+=("$scratch/xvfb.log")
    started+=($!)
    wait_for "Xvfb to open a display" "$!" test -s "$scratch/display"
    display=":$(<"$scratch/display")"
}

# Starts weston on a socket of the test's own and sets `weston` to its pid and `wayland_socket` to the
# socket's name: its headless compositor, which has no input devices, or with --on-x a window on the X
# display `display` (its x11 backend), whose pointer and keyboard xdotool drives as a user would. Further
# arguments are weston options.
# shellcheck disable=SC2120 # a test without them takes weston's defaults
start_weston() {
    local compositor=(weston --backend=headless-backend.so --width=800 --height=600)
    if [[ "${1:-}" == --on-x ]]; then
        # Smaller than the X screen, with the X pointer beside it: weston takes no pointer input from an X
        # pointer that was already over its window as it opened, nor one that never entered it.
        DISPLAY=$display xdotool mousemove 799 599
        compositor=(DISPLAY="$display" weston --backend=x11-backend.so --width=640 --height=480)
        shift
    fi
    wayland_socket="hexconv-test-$$-${#started[@]}"
    "${clean_env[@]}" "${compositor[@]}" --socket="$wayland_socket" \
        --idle-time=0 --log="$scratch/weston-$wayland_socket.log" "$@" &
    weston=$!
    started+=("$weston")
    wait_for "weston to open its socket" "$weston" test -S "$scratch/$wayland_socket"
}

# Starts a D-Bus session bus of the test's own on the display `display` and sets `session_bus` to its pid
# and `session_env` to clean_env with the display and the bus, for every program that should use them.
# What the bus starts on demand (the accessibility bus, an input method) ends with it.
start_session_bus() {
    "${clean_env[@]}" DISPLAY="$display" dbus-daemon --session --nofork --nopidfile --print-address=3 \
        3>"$scratch/session-bus" 2>"$scratch/session-bus.log" &
    session_bus=$!
    started+=("$session_bus")
    logs+=("$scratch/session-bus.log")
    wait_for "the session bus" "$session_bus" test -s "$scratch/session-bus"
    session_env=("${clean_env[@]}" DISPLAY="$display" DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$scratch/session-bus")")
}

# Starts the accessibility bus on the session bus (by D-Bus activation) and waits for it: Qt's AT-SPI bridge
# looks for it only once, when the program starts.
start_accessibility_bus() {
    wait_for "the accessibility bus" "$session_bus" \
        "${session_env[@]}" dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null
}

# Runs a command in place of the calling (sub)shell with its standard descriptors as a launcher or a service
# may leave them: `run_with_descriptors <how> <command...> &` leaves the command's pid in $!.
descriptor_cases=("standard error closed" "standard input and output closed" "standard error on a full device")
run_with_descriptors() {
    local how=$1
    shift
    case $how in
    "standard error closed") exec "$@" 2>&- ;;
    "standard input and output closed") exec "$@" <&- >&- ;;
    "standard error on a full device") exec "$@" 2>/dev/full ;;
    *) fail "no such descriptor case: $how" ;;
    esac
}
