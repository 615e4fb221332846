#!/usr/bin/env bash
# Drives the real hexconv on a real X server (Xvfb, xcb platform): checks the window's title and size, runs
# the scenario both front ends share (tests/support/scenario.sh), typing, pasting and clicking with xdotool
# and reading the boxes back through the clipboard, and saves a screenshot of the window. Every wait is for
# its condition and ends at once if hexconv has ended.
# Usage: window_e2e.sh <hexconv executable> <screenshot.png>
set -euo pipefail
hexconv=$1
screenshot=$2
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source-path=SCRIPTDIR source=e2e_lib.sh
source "$here/e2e_lib.sh"
# shellcheck source-path=SCRIPTDIR/../support source=scenario.sh
source "$here/../support/scenario.sh"

visible_windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; }
has_windows() { (($(visible_windows | wc -l) == $1)); }

start_hexconv() {
    start_xvfb
    export DISPLAY=$display # for the tools below; hexconv gets it through clean_env
    # A Korean locale name picks code page 949; the locale itself need not be installed.
    "${clean_env[@]}" DISPLAY="$display" LC_ALL=ko_KR.UTF-8 "$hexconv" 2>"$scratch/hexconv.log" &
    pid=$!
    started+=("$pid")
    logs+=("$scratch/hexconv.log")
    wait_for "the window" "$pid" has_windows 1
    window=$(visible_windows)
}

# Centres of the controls, in window coordinates: each panel's offset plus the control's centre.
declare -A at=(
    [input0]="138 45" [output1]="138 71" [show0]="66 113" [clear1]="152 113"
    [input2]="344 51" [output3]="344 77" [show2]="271 117" [clear3]="359 117"
)
# The input box of each output box's panel.
declare -A input_of=([output1]=input0 [output3]=input2)

# hexconv takes its input events in order, so an action needs no wait of its own: the next read of a box
# (a round trip through the clipboard that hexconv answers) comes after it.
click() { # click <control>
    # shellcheck disable=SC2086
    xdotool mousemove --window "$window" ${at[$1]} click 1
}

type_into() { # type_into <box> <text>
    click "$1"
    xdotool key --clearmodifiers ctrl+a BackSpace
    xdotool type --delay 30 "$2"
}

to_clipboard() { # to_clipboard <text>: its server would hold our output open
    printf '%s' "$1" | xclip -selection clipboard -i >/dev/null 2>&1
}

paste_into() { # paste_into <box> <text>
    to_clipboard "$2"
    click "$1"
    xdotool key --clearmodifiers ctrl+a ctrl+v
}

clipboard() { timeout 5 xclip -o -selection clipboard 2>/dev/null || true; }
copied() { # the clipboard holds a copy; an error report that nothing asked for ends the test at once
    ! has_windows 2 || fail "an error report is open"
    [[ -n "$(clipboard)" ]]
}

# The box's text, through the clipboard: an empty clipboard first, then select all and copy, then the
# clipboard once hexconv owns it. Only for boxes that are not empty (an empty box copies nothing).
copy_of() { # copy_of <box>
    to_clipboard ""
    click "$1"
    xdotool key --clearmodifiers ctrl+a ctrl+c
    wait_for "a copy of $1" "$pid" copied
    clipboard
}

# An input box's text, empty or not: a mark typed at its end is copied with it, then taken away.
input_text() { # input_text <input box>
    local text
    click "$1"
    xdotool key --clearmodifiers End
    xdotool type Q
    text=$(copy_of "$1")
    xdotool key --clearmodifiers End BackSpace
    printf '%s' "${text%Q}"
}

# An output box's text when it may be empty: an empty box copies nothing, so a paste of the clipboard into
# its panel's input box then brings back what the clipboard held before, and is taken away again.
nothing_copied="(nothing copied)"
output_text() { # output_text <output box>
    local input=${input_of[$1]} before after pasted
    before=$(input_text "$input")
    to_clipboard "$nothing_copied"
    click "$1"
    xdotool key --clearmodifiers ctrl+a ctrl+c
    click "$input"
    xdotool key --clearmodifiers End ctrl+v
    after=$(input_text "$input")
    pasted=${after#"$before"}
    [[ -n "$pasted" ]] || fail "a paste into $input brought nothing back"
    click "$input"
    xdotool key --clearmodifiers End
    xdotool key --clearmodifiers --repeat "${#pasted}" BackSpace
    [[ "$(input_text "$input")" == "$before" ]] || fail "$input did not get its text back"
    [[ "$pasted" == "$nothing_copied" ]] || printf '%s' "$pasted"
}

expect_box() { # expect_box <box> <text>
    local actual
    if [[ "$1" == input* ]]; then
        actual=$(input_text "$1")
    elif [[ -n "$2" ]]; then
        actual=$(copy_of "$1")
    else
        actual=$(output_text "$1")
    fi
    [[ "$actual" == "$2" ]] || fail "$1 reads '$actual', expected '$2'"
    echo "ok: $1 = '$2'"
}

# X shows the report's title and its ties to the window, not its text: tests/frm_main_test.cpp reads that.
expect_report() { # expect_report <text>
    local report
    wait_for "the error report" "$pid" has_windows 2
    report=$(visible_windows | grep -vx "$window")
    [[ "$(LC_ALL=C.UTF-8 xprop -notype -id "$report" _NET_WM_NAME)" == "_NET_WM_NAME = \"$window_title\"" ]] ||
        fail "the report's title: $(LC_ALL=C.UTF-8 xprop -notype -id "$report" _NET_WM_NAME)"
    [[ "$(xprop -id "$report" WM_TRANSIENT_FOR)" == *"window id # $(printf '0x%x' "$window")" ]] ||
        fail "the report is not over the window: $(xprop -id "$report" WM_TRANSIENT_FOR)"
    [[ "$(xprop -id "$report" _NET_WM_STATE)" == *_NET_WM_STATE_MODAL* ]] ||
        fail "the report is not modal: $(xprop -id "$report" _NET_WM_STATE)"
    xdotool mousemove --window "$report" 10 10
    xdotool key Return
    wait_for "the report to close" "$pid" has_windows 1
    echo "ok: the report, modal over the window, closed and hexconv goes on"
}

# The title exactly, with nothing appended by the toolkit.
check_title() {
    local title
    title=$(LC_ALL=C.UTF-8 xprop -notype -id "$window" _NET_WM_NAME)
    [[ "$title" == "_NET_WM_NAME = \"$window_title\"" ]] || fail "window title: $title"
    echo "ok: title"
}

# The client area at its unscaled size, so that the positions above are the controls' centres; one size,
# as its least and its largest: a window manager then offers neither a maximise box nor resizing, and keeps
# it at that size through a maximise request.
check_size() {
    local size hints bound
    size=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p')
    [[ "$size" == 426x156 ]] || fail "window size $size, expected 426x156 (is the toolkit scaling it?)"
    echo "ok: size 426x156"
    hints=$(xprop -id "$window" WM_NORMAL_HINTS)
    for bound in minimum maximum; do
        [[ "$hints" == *"program specified $bound size: 426 by 156"* ]] || fail "size hints: $hints"
    done
    echo "ok: minimum size = maximum size = 426x156"
}

# The window's pixels, once they have changed from <before> and held still for one more frame.
capture() { import -window "$window" "ppm:$1"; }
differs() { ! cmp -s "$1" "$2"; }
settled() { # settled <before.ppm> <after.ppm>
    capture "$2" && differs "$1" "$2" || return 1
    capture "$2.next" && ! differs "$2" "$2.next"
}

# The README's screenshot: the window after converting 4142 and 10000, the binary digits as the click
# leaves them, the leading 1 in view.
check_screenshot() {
    type_into input0 4142
    click show0
    expect_box output1 BA
    type_into input2 10000
    expect_box input2 10000
    capture "$scratch/before.ppm"
    click show2
    wait_for "the window to show the result" "$pid" settled "$scratch/before.ppm" "$scratch/after.ppm"
    convert "$scratch/after.ppm" "$screenshot"
    echo "ok: screenshot saved to $screenshot"
    expect_box output3 10000000000000000
}

check_still_running() {
    if [[ -s "$scratch/hexconv.log" ]]; then
        echo "hexconv said:"
        sed 's/^/  /' "$scratch/hexconv.log"
    fi
    kill -0 "$pid" 2>/dev/null || fail "hexconv ended"
}

start_hexconv
check_title
check_size
run_scenario
check_screenshot
check_still_running
echo "PASS"
