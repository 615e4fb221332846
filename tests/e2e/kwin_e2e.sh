#!/usr/bin/env bash
# hexconv under KWin (its virtual backend, headless, started and stopped here), which draws the title bar
# itself (Qt asks it to through xdg-decoration): the window keeps its own size there, so KWin offers no
# maximise box and no resizing, and its maximise action (the one a user's key or title bar double-click
# calls) leaves it as it is. KWin tells what it made of the window through its scripting interface, on a
# D-Bus session bus of the test's own; a script's print() goes to KWin's log.
# Usage: kwin_e2e.sh <hexconv executable>
set -euo pipefail
hexconv=$1
# shellcheck source-path=SCRIPTDIR source=e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"
# shellcheck source-path=SCRIPTDIR source=wayland_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/wayland_lib.sh"

start_bus

# A copy of KWin without the file capability its package gives it, which a container may not grant (the
# kernel then refuses to run it); KWin only raises a limit with it.
cp "$(command -v kwin_wayland)" "$scratch/kwin_wayland"
kwin_log="$scratch/kwin.log"
"${bus_env[@]}" QT_LOGGING_RULES="kwin_scripting.debug=true" "$scratch/kwin_wayland" --virtual \
    --width 1024 --height 768 --socket=kwin-test --no-lockscreen >"$kwin_log" 2>&1 &
kwin=$!
started+=("$kwin")
logs+=("$kwin_log")
wait_for 20 "KWin on the session bus" "$kwin" on_bus org.kde.KWin
test -S "$scratch/kwin-test" || fail "KWin opened no Wayland socket kwin-test"

start_hexconv_on kwin-test

# run_script <name> <JavaScript>: runs it in KWin, with `hexconv` the program's windows, each printed by
# `report(window)` as a line "window <name> {...}" of KWin's log; the run is over once "done <name>" is.
kwin_call() { "${bus_env[@]}" dbus-send --session --dest=org.kde.KWin --print-reply "$@" >/dev/null; }
run_script() {
    cat >"$scratch/$1.js" <<SCRIPT
const windows = "windowList" in workspace ? workspace.windowList() : workspace.clientList();
const hexconv = windows.filter(w => w.resourceClass == "io.github.hexconv.HexConv");
function report(w) {
    print("window $1 " + JSON.stringify({maximizable: w.maximizable, resizeable: w.resizeable,
        noBorder: w.noBorder, frame: w.frameGeometry, surface: w.bufferGeometry}));
}
$2
print("done $1");
SCRIPT
    kwin_call /Scripting org.kde.kwin.Scripting.loadScript string:"$scratch/$1.js" string:"$1"
    kwin_call /Scripting org.kde.kwin.Scripting.start
    wait_for "KWin to run the script $1" "$kwin" grep -q "done $1\$" "$kwin_log"
    sed -n "s/.*window $1 //p" "$kwin_log"
}
# field <JSON> <path>: one value of what report() printed.
field() { python3 -c 'import json, sys; v = json.loads(sys.argv[1])
for key in sys.argv[2].split("."): v = v[key]
print(str(v).lower())' "$1" "$2"; }

probes=0
window_listed() { # sets `window` to what KWin reports of the program's one window
    probes=$((probes + 1))
    window=$(run_script "list$probes" 'hexconv.forEach(report);')
    [[ -n "$window" && "$(field "$window" surface.width)" != 0 ]]
}
wait_for "the window in KWin's list" "$pid" window_listed
size="$(field "$window" surface.width)x$(field "$window" surface.height)"
frame="$(field "$window" frame.width)x$(field "$window" frame.height)"
[[ "$(field "$window" noBorder)" == false && "$frame" != "$size" ]] ||
    fail "KWin draws no title bar or frame around the window: $window"
grep -q 'zxdg_toplevel_decoration_v1[@#][0-9]*[.]configure(2)' "$log" ||
    fail "KWin did not take the title bar through xdg-decoration"
echo "ok: KWin draws the title bar and frame: the window is $size, $frame with them"
[[ "$(field "$window" maximizable) $(field "$window" resizeable)" == "false false" ]] ||
    fail "KWin offers to maximise or resize the window: $window"
echo "ok: no maximise box and no resizing"

# KWin's maximise action on the active window.
maximised=$(run_script maximise '
    for (const w of hexconv) {
        if ("activeWindow" in workspace) workspace.activeWindow = w; else workspace.activeClient = w;
        workspace.slotWindowMaximize();
    }')
[[ -z "$maximised" ]] || fail "the maximise script printed $maximised"
# Once the action has run, KWin has sent any configure it would; the window, listed again after that, is
# alive and has its own size (a maximised one would fill the output, but for KWin's title bar).
kept_size() {
    window_listed && alive && [[ "$(field "$window" surface.width)x$(field "$window" surface.height)" == "$size" ]]
}
wait_for "the window after the maximise action" "$pid" kept_size
echo "ok: KWin's maximise action leaves the window at $size"
echo "PASS"
