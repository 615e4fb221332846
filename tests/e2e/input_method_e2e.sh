#!/usr/bin/env bash
# hexconv typed into through a real input method: ibus with its Hangul engine, in Hangul mode, on an X server
# and a D-Bus session of the test's own, with Qt's ibus module. A plain line edit first shows that the input
# method composes there (Hangul for Latin keys); then "ff" typed into the binary panel's input box must stay
# "ff" and convert. The boxes are read through AT-SPI (input_method_probe.py).
# Usage: input_method_e2e.sh <hexconv executable> <plain_line_edit executable>
set -euo pipefail
hexconv=$1
plain_line_edit=$2
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source-path=SCRIPTDIR source=e2e_lib.sh
source "$here/e2e_lib.sh"

start_xvfb
start_session_bus
start_accessibility_bus

# The Hangul engine reads its settings through GSettings: a key file of the test's own starts it in Hangul
# mode (it starts in Latin mode by default).
mkdir -p "$scratch/config/glib-2.0/settings"
printf '[org/freedesktop/ibus/engine/hangul]\ninitial-input-mode=%s\n' "'hangul'" \
    >"$scratch/config/glib-2.0/settings/keyfile"
ibus_address="unix:path=$scratch/ibus"
ime_env=("${session_env[@]}" XDG_CONFIG_HOME="$scratch/config" XDG_CACHE_HOME="$scratch/cache"
    GSETTINGS_BACKEND=keyfile IBUS_ADDRESS="$ibus_address" QT_IM_MODULE=ibus QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
"${ime_env[@]}" ibus-daemon --panel=disable --emoji-extension=disable --address="$ibus_address" \
    >"$scratch/ibus.log" 2>&1 &
ibus=$!
started+=("$ibus")
logs+=("$scratch/ibus.log")
take_hangul() { "${ime_env[@]}" ibus engine hangul 2>/dev/null; }
wait_for "ibus to take the Hangul engine" "$ibus" take_hangul
[[ "$("${ime_env[@]}" ibus engine)" == hangul ]] || fail "ibus's engine is $("${ime_env[@]}" ibus engine)"
echo "ok: ibus runs the Hangul engine"

probe() { "${ime_env[@]}" /usr/bin/python3 -B "$here/input_method_probe.py" "$1"; }

"${ime_env[@]}" "$plain_line_edit" 2>"$scratch/plain_line_edit.log" &
plain=$!
started+=("$plain")
logs+=("$scratch/plain_line_edit.log")
probe plain || fail "the input method does not compose on the test's display"
kill "$plain"

"${ime_env[@]}" LC_ALL=ko_KR.UTF-8 "$hexconv" 2>"$scratch/hexconv.log" &
pid=$!
started+=("$pid")
logs+=("$scratch/hexconv.log")
probe hexconv || fail "hexconv's input box did not take the letters as typed"
kill -0 "$pid" 2>/dev/null || fail "hexconv ended"
echo "PASS"
