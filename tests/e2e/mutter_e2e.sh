#!/usr/bin/env bash
# hexconv under mutter (GNOME's compositor, headless with one virtual monitor, started and stopped here),
# which leaves the title bar to the client: Qt draws its own, and the window takes the size mutter gives
# it. Maximised by mutter's Super+Up it fills the monitor, and Super+Down gives back its own size; the same
# for the error report where mutter maximises it, after which the window goes on with what was typed. The keys come from a keyboard
# of mutter's own (mutter_keys.py); what the windows do is read from hexconv's Wayland protocol log.
# Usage: mutter_e2e.sh <hexconv executable>
set -euo pipefail
hexconv=$1
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source-path=SCRIPTDIR source=e2e_lib.sh
source "$here/e2e_lib.sh"
# shellcheck source-path=SCRIPTDIR source=wayland_lib.sh
source "$here/wayland_lib.sh"

start_bus
monitor="1024 768"
"${bus_env[@]}" mutter --headless --wayland --no-x11 --wayland-display=mutter-test \
    --virtual-monitor "${monitor/ /x}" >"$scratch/mutter.log" 2>&1 &
mutter=$!
started+=("$mutter")
logs+=("$scratch/mutter.log")
wait_for 20 "mutter on the session bus" "$mutter" on_bus org.gnome.Mutter.RemoteDesktop
test -S "$scratch/mutter-test" || fail "mutter opened no Wayland socket mutter-test"

start_hexconv_on mutter-test

mapped() { # mapped <n>: hexconv's nth toplevel has a geometry; `surface` and `xdg` are its ids
    read -r surface xdg _ < <(toplevel "$1") && [[ -n "$(geometry "$xdg")" ]]
}
wait_for "the window" "$pid" mapped 1
window=$xdg
window_surface=$surface
normal_size=$(geometry "$window")
! grep -q '"zxdg_decoration_manager_v1"' "$log" || fail "mutter offers to draw the title bar"
echo "ok: shown at ${normal_size/ /x}, with Qt's own title bar"

# The keyboard, once hexconv has its focus: mutter adds it to the seat at its first key, which reaches no
# client, so that one is a Shift alone.
mkfifo "$scratch/keys"
"${bus_env[@]}" /usr/bin/python3 -B "$here/mutter_keys.py" <"$scratch/keys" >"$scratch/keys.log" 2>&1 &
keyboard=$!
started+=("$keyboard")
logs+=("$scratch/keys.log")
exec 5>"$scratch/keys"
pressed=0
all_pressed() { (($(grep -cv '^started$' "$scratch/keys.log") >= pressed)); }
press() { # press <chord>...: each, once mutter has had the one before
    local chord
    for chord in "$@"; do
        echo "$chord" >&5
        pressed=$((pressed + 1))
        wait_for "the keys $chord" "$keyboard" all_pressed
    done
}
press Shift_L
wait_for "the keyboard's focus on the window" "$pid" keyboard_on "$window_surface"

has_size() { alive && [[ "$(geometry "$1")" == "$2" ]]; } # has_size <xdg_surface id> <"width height">
press Super_L+Up
wait_for "the window to fill the monitor" "$pid" has_size "$window" "$monitor"
echo "ok: maximised by Super+Up to ${monitor/ /x}"
press Super_L+Down
wait_for "the window to restore its size" "$pid" has_size "$window" "$normal_size"
echo "ok: restored by Super+Down to ${normal_size/ /x}"

# The focus starts on the first stop of the tab order, the Hex->Ascii panel's clear button; its Hex box
# is three stops on, and its show button two back from there.
press Tab Tab Tab z z Shift_L+Tab Shift_L+Tab space
wait_for "the error report" "$pid" mapped 2
wait_for "the keyboard's focus on the report" "$pid" keyboard_on "$surface"
report=$xdg
report_size=$(geometry "$report")
echo "ok: the report shown at ${report_size/ /x}"

# The protocol log's greps read it to the end: under pipefail, one that stopped at its first match (grep -q)
# would fail the pipeline whenever the writer before it had more to write.
closed() { # closed <n>: hexconv's nth toplevel is gone (its ids may serve a later one)
    alive && read -r _ xdg _ < <(toplevel "$1") &&
        requests | sed -n "/^xdg_surface[@#]${xdg}[.]get_toplevel(/,\$p" |
        grep "^xdg_surface[@#]${xdg}[.]destroy()" >/dev/null
}
# configured <xdg_toplevel id>: the sizes mutter configured that toplevel with while it was there, one
# "width height" a line.
configured() {
    sed -En "/[.]get_toplevel\(new id xdg_toplevel[@#]${1}\)$/,/ -> xdg_toplevel[@#]${1}[.]destroy\(\)$/ \
        s/^\[[ 0-9.]*\] (\{[^}]*\} +)?xdg_toplevel[@#]${1}[.]configure\(([0-9]+), ([0-9]+), .*/\2 \3/p" "$log"
}
press Super_L+Up
if requests | grep '^xdg_dialog_v1[@#][0-9]*[.]set_modal()$' >/dev/null; then
    # mutter gives a modal dialog no maximise of its own, and Qt 6.8 and later say through xdg-dialog that
    # the report is one. The report, closed by its button's key, has had every configure that mutter sent
    # for the key before: none of another size.
    press Return
    wait_for "the report to close" "$pid" closed 2
    read -r _ _ role < <(toplevel 2)
    other=$(configured "$role" | grep -vx -e '0 0' -e "$report_size" || true)
    [[ -z "$other" ]] || fail "mutter configured the modal report at ${other//$'\n'/, } as well"
    echo "ok: mutter keeps the modal report at ${report_size/ /x}"
else
    wait_for "the report to fill the monitor" "$pid" has_size "$report" "$monitor"
    echo "ok: the report maximised by Super+Up to ${monitor/ /x}"
    press Super_L+Down
    wait_for "the report to restore its size" "$pid" has_size "$report" "$report_size"
    echo "ok: the report restored by Super+Down to ${report_size/ /x}"
    press Return
    wait_for "the report to close" "$pid" closed 2
fi

# The focus is back on the show button: pressed again, it reports the typo that is still in the box.
wait_for "the keyboard's focus back on the window" "$pid" keyboard_on "$window_surface"
press space
wait_for "the report again" "$pid" mapped 3
wait_for "the keyboard's focus on the report" "$pid" keyboard_on "$surface"
press Return
wait_for "the report to close" "$pid" closed 3
alive
echo "ok: the window goes on, with what was typed"
echo "PASS"
