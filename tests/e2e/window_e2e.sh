#!/usr/bin/env bash
# Drives the real hexconv on a real X server (Xvfb, xcb platform): types and clicks with xdotool, reads the
# output boxes back through the clipboard, provokes the error report, and saves a screenshot of the window.
# Usage: window_e2e.sh <hexconv executable> <screenshot.png>
set -euo pipefail

if [[ -z "${HEXCONV_E2E_INNER:-}" ]]; then
    export HEXCONV_E2E_INNER=1
    exec xvfb-run --auto-servernum --server-args="-screen 0 800x600x24" bash "$0" "$@"
fi

hexconv=$1
screenshot=$2
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$(mktemp -d)"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A Korean locale name picks code page 949; the locale itself need not be installed.
LC_ALL=ko_KR.UTF-8 "$hexconv" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT

visible_windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; }

wait_for() { # wait_for <description> <command...>: up to 10 s
    local description=$1
    shift
    for _ in $(seq 100); do
        "$@" && return 0
        sleep 0.1
    done
    fail "timed out waiting for $description"
}

has_windows() { (($(visible_windows | wc -l) == $1)); }
wait_for "the window" has_windows 1
window=$(visible_windows)

# The title exactly, with nothing appended by the toolkit.
title=$(LC_ALL=C.UTF-8 xprop -notype -id "$window" _NET_WM_NAME)
[[ "$title" == '_NET_WM_NAME = "Hex를 Ascii로 변환하기"' ]] || fail "window title: $title"
echo "ok: title"

# Centres of the controls, in window coordinates: each panel's offset plus the control's centre.
declare -A at=(
    [input0]="138 45" [output1]="138 71" [show0]="66 113" [clear1]="152 113"
    [input2]="344 51" [output3]="344 77" [show2]="271 117" [clear3]="359 117"
)

click() { # click <control>
    # shellcheck disable=SC2086
    xdotool mousemove --window "$window" ${at[$1]} click 1
    sleep 0.2
}

type_into() { # type_into <control> <text>
    click "$1"
    xdotool key --clearmodifiers ctrl+a BackSpace
    xdotool type --delay 30 "$2"
    sleep 0.2
}

read_box() { # read_box <control>: the box's text, through the clipboard
    xclip -selection clipboard -i /dev/null >/dev/null 2>&1 # so that an empty box reads as empty, not as the last copy
    click "$1"
    xdotool key --clearmodifiers ctrl+a ctrl+c
    sleep 0.3
    xclip -o -selection clipboard 2>/dev/null || true
}

expect_box() { # expect_box <control> <expected text>
    local actual
    actual=$(read_box "$1")
    [[ "$actual" == "$2" ]] || fail "$1 reads '$actual', expected '$2'"
    echo "ok: $1 = '$2'"
}

type_into input0 4142
click show0
expect_box output1 BA
expect_box input0 4142

type_into input2 ff
click show2
import -window "$window" "$screenshot"
echo "ok: screenshot saved to $screenshot"
expect_box output3 0000000011111111

# A typo: the report appears over the window, and once closed everything is as it was.
type_into input2 zz
click show2
wait_for "the error report" has_windows 2
report=$(visible_windows | grep -vx "$window")
xdotool mousemove --window "$report" 10 10
xdotool key Return
wait_for "the report to close" has_windows 1
kill -0 "$pid" 2>/dev/null || fail "hexconv ended after the report"
echo "ok: the report closed and hexconv goes on"
expect_box input2 zz
expect_box output3 0000000011111111
expect_box output1 BA

click clear1
expect_box input0 ""
expect_box output3 0000000011111111

kill "$pid"
wait "$pid" 2>/dev/null || true
echo "PASS"
