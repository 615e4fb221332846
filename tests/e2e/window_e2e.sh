#!/usr/bin/env bash
# Drives the real hexconv on a real X server (Xvfb, xcb platform): types, pastes and clicks with xdotool,
# reads the boxes back through the clipboard, provokes the error report, and saves a screenshot of the
# window. Every wait is for its condition and ends at once if hexconv has ended.
# Usage: window_e2e.sh <hexconv executable> <screenshot.png>
set -euo pipefail
hexconv=$1
screenshot=$2
# shellcheck source-path=SCRIPTDIR source=e2e_lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

start_xvfb
export DISPLAY=$display # for the tools below; hexconv gets it through clean_env
# A Korean locale name picks code page 949; the locale itself need not be installed.
"${clean_env[@]}" DISPLAY="$display" LC_ALL=ko_KR.UTF-8 "$hexconv" 2>"$scratch/hexconv.log" &
pid=$!
started+=("$pid")
logs+=("$scratch/hexconv.log")

visible_windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; }
has_windows() { (($(visible_windows | wc -l) == $1)); }
wait_for "the window" "$pid" has_windows 1
window=$(visible_windows)

# The title exactly, with nothing appended by the toolkit.
title=$(LC_ALL=C.UTF-8 xprop -notype -id "$window" _NET_WM_NAME)
[[ "$title" == '_NET_WM_NAME = "Hex를 Ascii로 변환하기"' ]] || fail "window title: $title"
echo "ok: title"

# The client area at its unscaled size, so that the positions below are the controls' centres.
size=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p')
[[ "$size" == 426x156 ]] || fail "window size $size, expected 426x156 (is the toolkit scaling it?)"
echo "ok: size 426x156"

# One size, as its least and its largest: a window manager then offers neither a maximise box nor resizing,
# and keeps it at that size through a maximise request.
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
for bound in minimum maximum; do
    [[ "$hints" == *"program specified $bound size: 426 by 156"* ]] || fail "size hints: $hints"
done
echo "ok: minimum size = maximum size = 426x156"

# Centres of the controls, in window coordinates: each panel's offset plus the control's centre.
declare -A at=(
    [input0]="138 45" [output1]="138 71" [show0]="66 113" [clear1]="152 113"
    [input2]="344 51" [output3]="344 77" [show2]="271 117" [clear3]="359 117"
)

# hexconv takes its input events in order, so an action needs no wait of its own: the next read of a box
# (a round trip through the clipboard that hexconv answers) comes after it.
click() { # click <control>
    # shellcheck disable=SC2086
    xdotool mousemove --window "$window" ${at[$1]} click 1
}

type_into() { # type_into <control> <text>
    click "$1"
    xdotool key --clearmodifiers ctrl+a BackSpace
    xdotool type --delay 30 "$2"
}

clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null || true; }
copied() { # the clipboard holds a copy; an error report that nothing asked for ends the test at once
    ! has_windows 2 || fail "an error report is open"
    [[ -n "$(clipboard)" ]]
}

# The box's text, through the clipboard: an empty clipboard first, then select all and copy, then the
# clipboard once hexconv owns it. Only for boxes that are not empty (an empty box copies nothing).
read_box() { # read_box <control>
    xclip -selection clipboard -i /dev/null >/dev/null 2>&1 # its server would hold our output open
    click "$1"
    xdotool key --clearmodifiers ctrl+a ctrl+c
    wait_for "a copy of $1" "$pid" copied
    clipboard
}

expect_box() { # expect_box <control> <expected text, not empty>
    local actual
    actual=$(read_box "$1")
    [[ "$actual" == "$2" ]] || fail "$1 reads '$actual', expected '$2'"
    echo "ok: $1 = '$2'"
}

expect_empty_input() { # expect_empty_input <input control>: a typed mark is then all the box holds
    type_mark() {
        click "$1"
        xdotool key --clearmodifiers End
        xdotool type "Q"
    }
    type_mark "$1"
    expect_box "$1" Q
    xdotool key --clearmodifiers BackSpace
}

# The window's pixels, once they have changed from <before> and held still for one more frame.
capture() { import -window "$window" "ppm:$1"; }
differs() { ! cmp -s "$1" "$2"; }
settled() { # settled <before.ppm> <after.ppm>
    capture "$2" && differs "$1" "$2" || return 1
    capture "$2.next" && ! differs "$2" "$2.next"
}

type_into input0 4142
click show0
expect_box output1 BA
expect_box input0 4142

type_into input2 ff
click show2
expect_box output3 0000000011111111

# The screenshot: the binary digits of 10000 as the click leaves them, the leading 1 in view.
type_into input2 10000
capture "$scratch/before.ppm"
click show2
wait_for "the window to show the result" "$pid" settled "$scratch/before.ppm" "$scratch/after.ppm"
convert "$scratch/after.ppm" "$screenshot"
echo "ok: screenshot saved to $screenshot"
expect_box output3 10000000000000000

# A typo: the report appears over the window, and once closed everything is as it was.
type_into input2 zz
click show2
wait_for "the error report" "$pid" has_windows 2
report=$(visible_windows | grep -vx "$window")
xdotool mousemove --window "$report" 10 10
xdotool key Return
wait_for "the report to close" "$pid" has_windows 1
echo "ok: the report closed and hexconv goes on"
expect_box input2 zz
expect_box output3 10000000000000000
expect_box output1 BA

click clear1
expect_empty_input input0
expect_box output3 10000000000000000

# A line copied with its line break: the box keeps the line, and the conversion sees no break.
printf '41\n' | xclip -selection clipboard -i >/dev/null 2>&1
click input0
xdotool key --clearmodifiers ctrl+a ctrl+v
click show0
expect_box output1 "A "
expect_box input0 41

if [[ -s "$scratch/hexconv.log" ]]; then
    echo "hexconv said:"
    sed 's/^/  /' "$scratch/hexconv.log"
fi
kill -0 "$pid" 2>/dev/null || fail "hexconv ended"
echo "PASS"
