#!/usr/bin/env bash
# What Orca itself speaks of the real hexconv, read from the SPEECH OUTPUT lines of its debug log: each stop of
# the first Tab pass, and the boxes after a result. An X server with openbox, a D-Bus session bus and the
# accessibility buses of the test's own, and a home of its own, in a PID namespace of its own: Orca refuses to
# start while another of the user's runs, and must not find one of the desktop's. orca_probe.py drives the
# window with xdotool and checks what was spoken.
# Usage: orca_e2e.sh <hexconv executable>
set -euo pipefail

# The namespace's own /proc is mounted over a private copy of the one it inherits, so that the mount stays in
# the namespace whether "/" is shared, as on a desktop, or no mount point at all, as in a chroot, where unshare
# cannot change its propagation.
# Where a user may make no namespace (a chroot refuses it), Orca runs beside the user's processes, which it
# may do while no Orca of theirs runs.
if [[ "${HEXCONV_ORCA_NAMESPACE:-}" != 1 ]]; then
    namespace=(--pid --fork --kill-child --mount --propagation unchanged)
    ((EUID == 0)) || namespace=(--user --map-root-user "${namespace[@]}")
    if unshare "${namespace[@]}" -- true 2>/dev/null; then
        exec env HEXCONV_ORCA_NAMESPACE=1 unshare "${namespace[@]}" -- bash "$0" "$@"
    fi
    if pgrep -u "$EUID" -x orca >/dev/null; then
        echo "SKIP: no namespace can be made here, and an Orca of this user's runs, beside which Orca will not start"
        exit 77
    fi
elif ! mount --make-private /proc || ! mount -t proc proc /proc; then
    echo "FAIL: no /proc of its own for the PID namespace, which Orca's test needs" >&2
    exit 1
fi

hexconv=$1
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source-path=SCRIPTDIR source=e2e_lib.sh
source "$here/e2e_lib.sh"

# Orca turns on the desktop's accessibility setting through dconf, which the session bus starts: neither may
# write to the user's own home.
mkdir "$scratch/home"
clean_env+=(HOME="$scratch/home")

start_xvfb
"${clean_env[@]}" DISPLAY="$display" openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
openbox=$!
started+=("$openbox")
logs+=("$scratch/openbox.log")
managed() { DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for "openbox to manage the screen" "$openbox" managed

start_session_bus
start_accessibility_bus

# Orca in English, whatever locales the machine has, so that its role names are known words. Speech and
# braille off: the log holds what would be spoken, and no synthesiser or braille display is needed. Its debug
# file is written in blocks; the customizations of its settings folder make it line-buffered, so that each
# line can be waited for.
mkdir "$scratch/orca"
cat >"$scratch/orca/orca-customizations.py" <<'PY'
from orca import debug
if debug.debugFile is not None:
    debug.debugFile.reconfigure(line_buffering=True)
PY
"${session_env[@]}" LC_ALL=C.UTF-8 orca --disable=speech,braille --user-prefs="$scratch/orca" \
    --debug-file="$scratch/orca.log" >"$scratch/orca.out" 2>&1 &
orca=$!
started+=("$orca")
logs+=("$scratch/orca.out")
wait_for "Orca to open its debug file" "$orca" test -e "$scratch/orca.log"
# Qt learns which events a screen reader listens for as the program starts, and later only as the registry
# tells it, after events may already have gone unsent: Orca is running before the program, as for a user,
# once its event loop starts (the line Orca 43 logs before it, then the one of later versions).
started_registry() { grep -qE 'ORCA: Starting (ATSPI registry|Atspi main event loop)' "$scratch/orca.log"; }
wait_for 30 "Orca to start listening" "$orca" started_registry

"${session_env[@]}" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=ko_KR.UTF-8 "$hexconv" 2>"$scratch/hexconv.log" &
pid=$!
started+=("$pid")
logs+=("$scratch/hexconv.log")
shown() { DISPLAY=$display xdotool search --onlyvisible --name Ascii >/dev/null; }
wait_for "the window" "$pid" shown

if ! "${session_env[@]}" /usr/bin/python3 -B "$here/orca_probe.py" "$scratch/orca.log"; then
    # What Orca heard and said, out of its whole log.
    grep -E 'SPEECH OUTPUT|locusOfFocus|FOCUS MANAGER|KEYBOARD_EVENT|event_string|OBJECT EVENT' "$scratch/orca.log" |
        tail -n 150 >"$scratch/orca-heard.log" || true
    tail -n 60 "$scratch/orca.log" >"$scratch/orca-last.log"
    logs+=("$scratch/orca-heard.log" "$scratch/orca-last.log")
    echo "X focus: $(DISPLAY=$display xdotool getwindowfocus getwindowname 2>&1)" >&2
    fail "Orca did not speak the window as it should"
fi
kill -0 "$orca" 2>/dev/null || fail "Orca ended"
kill -0 "$pid" 2>/dev/null || fail "hexconv ended"
