#!/usr/bin/env bash
# Drives the real hexconv.exe under Wine on an Xvfb of its own, at the DPI given: xdotool types, tabs,
# clicks and pastes; window_probe.exe, under the same Wine, reads the layout, the boxes, the focus, the
# error report, what a screen reader reads and the program's file through the Win32 API. Runs the scenario
# both front ends share (tests/support/scenario.sh) and checks one feature a function, in the order of the
# main at the end. Saves a screenshot of the window. Every wait is for its condition, with a deadline, and
# ends at once if hexconv has ended.
# Usage: window_e2e.sh <hexconv.exe> <window_probe.exe> <dpi> <screenshot.png> <version>
set -euo pipefail
hexconv=$1
probe_exe=$2
dpi=$3
screenshot=$4
version=$5
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source-path=SCRIPTDIR/../e2e source=e2e_lib.sh
source "$here/../e2e/e2e_lib.sh"
# shellcheck source-path=SCRIPTDIR source=wine_lib.sh
source "$here/wine_lib.sh"
# shellcheck source-path=SCRIPTDIR/../support source=scenario.sh
source "$here/../support/scenario.sh"

probe() { "${korean[@]}" wine "$probe_exe" "$@" 2>/dev/null; }
read_window() { probe window >"$scratch/window.txt"; }
field() { sed -n "s/^$1 //p" "$scratch/window.txt"; }

start_hexconv() {
    start_wine_desktop "$dpi"
    # Wine's errors only, should it fail.
    WINEDEBUG=-all,err+all "${korean[@]}" wine "$hexconv" >"$scratch/hexconv.log" 2>&1 &
    pid=$!
    started+=("$pid")
    logs+=("$scratch/hexconv.log")
    wait_for 60 "the window" "$pid" read_window
}

# The controls by the ids hexconv gives them (windows/control_ids.h): cmd(k) is 100 + k, Text1(k) 200 + k,
# Label1(k) 300 + k, Frame1 and Frame2 401 and 402.
declare -A id=([show0]=100 [clear1]=101 [show2]=102 [clear3]=103
    [input0]=200 [output1]=201 [input2]=202 [output3]=203)
# What a screen reader names each box through oleacc.
declare -A accessible_name=([input0]="Hex" [output1]="Ascii" [input2]="Hex" [output3]="Binary")
pixels() { echo $(($1 * dpi / 1440)); }

# The platform's side of the scenario, and of the checks below.
declare -A centre # each control's centre on the screen, by its id, as check_layout finds it
last_clicked=
click() { # click <control>
    # shellcheck disable=SC2086
    xdotool mousemove ${centre[${id[$1]}]} click 1
    last_clicked=$1
}
text_is() { [[ "$(probe text "${id[$1]}")" == "$2" ]]; }
expect_box() { # expect_box <box> <text>: waits until the box holds it
    wait_for "$1 to read '$2'" "$pid" text_is "$1" "$2"
    echo "ok: $1 = '$2'"
}
type_into() { # type_into <box> <text>: the box then holds exactly the text
    click "$1"
    xdotool key End shift+Home BackSpace
    xdotool type --delay 20 "$2"
    wait_for "$1 to take '$2'" "$pid" text_is "$1" "$2"
}
paste_into() { # paste_into <box> <text>
    printf '%s' "$2" | xclip -selection clipboard -i >/dev/null 2>&1
    click "$1"
    xdotool key End shift+Home ctrl+v
}
focus_is() { [[ "$(probe focus)" == "$1" ]]; }
report_open() { probe report >"$scratch/report.txt"; }
no_report() { ! probe report >/dev/null; }
# The report, modal over the window with its title and one button; once closed, the focus is back on the
# button that was clicked.
expect_report() { # expect_report <text>
    wait_for 10 "the error report" "$pid" report_open
    local expected="owner-enabled 0
title $window_title
text $1
button 확인"
    [[ "$(<"$scratch/report.txt")" == "$expected" ]] || fail "the report: $(<"$scratch/report.txt")"
    xdotool key Return
    wait_for 10 "the report to close" "$pid" no_report
    wait_for "the focus back on $last_clicked" "$pid" focus_is "${id[$last_clicked]}"
    echo "ok: the report '${1%%$'\n'*}', modal, closed; the focus back on $last_clicked, and hexconv goes on"
}
# A key's effect, or that it had none, shows once a mark typed after it has arrived.
type_mark() { # type_mark <input box>
    local before
    before=$(probe text "${id[$1]}")
    xdotool key End
    xdotool type Q
    wait_for "the mark in $1" "$pid" text_is "$1" "${before}Q"
    xdotool key BackSpace
    wait_for "the mark to go from $1" "$pid" text_is "$1" "$before"
}
tip_is() { [[ "$(probe tip)" == "$1" ]]; }

check_window() {
    [[ "$(field title)" == "$window_title" ]] || fail "title: $(field title)"
    [[ "$(field dpi)" == "$dpi" ]] || fail "the window's DPI is $(field dpi), expected $dpi"
    local expected_client
    expected_client="$(pixels 6390) $(pixels 2340)"
    [[ "$(field client)" == "$expected_client" ]] || fail "client area $(field client), expected $expected_client"
    [[ "$(field style)" == "caption=1 sysmenu=1 minimize=0 maximize=0 sizable=0" ]] || fail "style: $(field style)"
    echo "ok: title, client area $expected_client at $dpi DPI, fixed size, no minimise or maximise box"
}

# Each control's place in twips, in the window's client area (its panel's place plus its own), its flags
# and caption, as the layout has them.
expected_layout="\
401 180 150 2925 1965 - Hex->Ascii
300 720 570 885 285 - Hex :
200 1350 510 1455 330 tabstop
301 720 990 885 285 - Ascii :
201 1350 900 1455 330 tabstop,readonly
100 390 1470 1215 465 tabstop 보여줘
101 1680 1470 1215 465 tabstop 텍스트 청소
402 3210 150 2985 1965 - 16진수->Binary
303 3420 630 885 285 - Hex :
202 4440 600 1455 330 tabstop
302 3420 1050 885 285 - Binary :
203 4440 990 1455 330 tabstop,readonly
102 3480 1530 1185 465 tabstop 보여줘
103 4770 1530 1245 465 tabstop 텍스트 청소"
check_layout() {
    local control left top width height flags caption line expected actual origin_x origin_y
    local class actual_left actual_top actual_width actual_height actual_flags actual_caption
    read -r origin_x origin_y <<<"$(field origin)"
    while read -r control left top width height flags caption; do
        line=$(grep -E "^$control [A-Za-z]+ " "$scratch/window.txt") || fail "no control $control"
        read -r _ class actual_left actual_top actual_width actual_height actual_flags actual_caption <<<"$line"
        expected="$(pixels "$left") $(pixels "$top") $(pixels "$width") $(pixels "$height") $flags $caption"
        actual="$actual_left $actual_top $actual_width $actual_height $actual_flags $actual_caption"
        [[ "$actual" == "$expected" ]] || fail "$class $control: '$actual', expected '$expected'"
        centre[$control]="$((origin_x + actual_left + actual_width / 2)) $((origin_y + actual_top + actual_height / 2))"
    done <<<"$expected_layout"
    echo "ok: the place, flags and caption of all 14 controls"
}

# Tab goes round the stops in the layout's order, Shift+Tab back.
check_tab_order() {
    local control
    wait_for "the focus on cmd(1)" "$pid" focus_is "${id[clear1]}"
    for control in show0 output1 input0 output3 input2 clear3 show2 clear1; do
        xdotool key Tab
        wait_for "Tab to $control" "$pid" focus_is "${id[$control]}"
    done
    xdotool key shift+Tab
    wait_for "Shift+Tab to cmd(2)" "$pid" focus_is "${id[show2]}"
    echo "ok: first focus on cmd(1), Tab order cmd(1) cmd(0) Text1(1) Text1(0) Text1(3) Text1(2) cmd(3) cmd(2)"
}

# A show click that succeeds announces the new result: the output box, a live region, says that it changed,
# and the focus stays on the button. A clear click and a failed show click announce nothing: the listener,
# started before both, sees the later show's change of Text1(3) first, not one of Text1(1)'s. The events
# come in the order they were sent.
check_live_region() {
    local listener
    type_into input2 ff
    probe liveregion >"$scratch/liveregion.txt" &
    listener=$!
    listening() { grep -qx listening "$scratch/liveregion.txt"; }
    wait_for 10 "the probe to listen for live-region changes" "$listener" listening
    click clear1
    expect_box output1 ""
    type_into input0 zz
    click show0
    expect_report $'런타임 오류 \'13\':\n\n형식이 일치하지 않습니다.'
    click show2
    expect_box output3 0000000011111111
    wait "$listener" || fail "no live-region change after the show click"
    [[ "$(sed -n 2p "$scratch/liveregion.txt")" == "liveregion ${id[output3]} 0000000011111111" ]] ||
        fail "the first live-region change: $(<"$scratch/liveregion.txt")"
    focus_is "${id[show2]}" || fail "the focus moved to $(probe focus)"
    echo "ok: the show click announces Text1(3)'s new text as a live-region change, the clear click and the" \
        "failed show click before it nothing; the focus stays on cmd(2)"
}

accessible() { sed -n "s/^${id[$1]} $2 //p" "$scratch/accessible.txt"; }

# What a screen reader reads through oleacc, with a result in each output box: each box is named as its
# label says, without the colon, and the output boxes are read-only; no control is described by its panel's caption.
check_oleacc_names() {
    local box names=()
    declare -A read_only=([input0]=0 [output1]=1 [input2]=0 [output3]=1)
    type_into input0 4142
    click show0
    expect_box output1 BA
    probe accessible >"$scratch/accessible.txt"
    for box in input0 output1 input2 output3; do
        [[ "$(accessible "$box" name)" == "${accessible_name[$box]}" ]] ||
            fail "$box is named '$(accessible "$box" name)', expected '${accessible_name[$box]}'"
        [[ "$(accessible "$box" readonly)" == "${read_only[$box]}" ]] || fail "$box read-only: $(accessible "$box" readonly)"
        names+=("'${accessible_name[$box]}'")
    done
    if grep -E " description (Hex->Ascii|16진수->Binary)\$" "$scratch/accessible.txt"; then
        fail "a control is described by its panel's caption"
    fi
    echo "ok: the boxes named ${names[*]}, the output boxes read-only"
}

# The output boxes' descriptions are their tooltips, where this Wine keeps annotations.
check_descriptions() {
    probe accessible >"$scratch/accessible.txt"
    probe annotations >"$scratch/annotations.txt"
    if grep -qx "read-back annotated" "$scratch/annotations.txt"; then
        [[ "$(accessible output1 description)" == "CP949: U+0042 U+0041" ]] ||
            fail "output1's description: '$(accessible output1 description)'"
        [[ "$(accessible output3 description)" == "0000 0000 1111 1111 (16)" ]] ||
            fail "output3's description: '$(accessible output3 description)'"
        echo "ok: the output boxes described as their tooltips"
    else
        echo "skipped: the output boxes' descriptions: this Wine keeps no annotations, and hexconv goes on" \
            "without them: $(tr '\n' ' ' <"$scratch/annotations.txt")"
    fi
}

# An input method composes nothing in the input boxes, which have no input context; the output boxes keep
# theirs.
check_input_contexts() {
    probe ime | sort >"$scratch/ime.txt"
    local expected="${id[input0]} none
${id[output1]} context
${id[input2]} none
${id[output3]} context"
    [[ "$(<"$scratch/ime.txt")" == "$expected" ]] || fail "input contexts: $(<"$scratch/ime.txt")"
    echo "ok: no input context on Text1(0) and Text1(2); Text1(1) and Text1(3) keep theirs"
}

# Enter and Escape convert nothing and close nothing, in an input box and on a show button.
check_enter_and_escape() {
    type_into input2 10000
    xdotool key Return Escape
    type_mark input2
    xdotool key Tab Tab
    wait_for "the focus on cmd(2)" "$pid" focus_is "${id[show2]}"
    xdotool key Return Escape
    click input2
    type_mark input2
    no_report || fail "Enter or Escape opened a report"
    text_is output3 0000000011111111 || fail "Enter or Escape converted: output3 reads '$(probe text "${id[output3]}")'"
    echo "ok: Enter and Escape inert"
}

# Space on a focused button clicks it: cmd(2), two stops after Text1(2), converts the 10000 typed there.
check_space_on_a_button() {
    click input2
    xdotool key Tab Tab
    wait_for "the focus on cmd(2)" "$pid" focus_is "${id[show2]}"
    xdotool key space
    expect_box output3 10000000000000000
}

# The screenshot, once the window has held still for one more frame.
capture() {
    local frame_x frame_y frame_width frame_height
    read -r frame_x frame_y frame_width frame_height <<<"$(field frame)"
    import -window root -crop "${frame_width}x${frame_height}+${frame_x}+${frame_y}" "ppm:$1"
}
settled() { # two captures in a row are the same
    capture "$scratch/next.ppm" || return 1
    cmp -s "$scratch/shot.ppm" "$scratch/next.ppm" && return 0
    mv "$scratch/next.ppm" "$scratch/shot.ppm"
    return 1
}
save_screenshot() {
    capture "$scratch/shot.ppm"
    wait_for "the window to hold still" "$pid" settled
    convert "$scratch/shot.ppm" "$screenshot"
    echo "ok: screenshot saved to $screenshot"
}

# In the screenshot, the output boxes are light grey with black text, the input boxes are not grey.
colours_of() { # colours_of <control>: the colours inside the box, the most frequent first, as #RRGGBB
    local line left top width height origin_x origin_y frame_x frame_y
    line=$(grep -E "^${id[$1]} " "$scratch/window.txt")
    read -r _ _ left top width height _ <<<"$line"
    read -r origin_x origin_y <<<"$(field origin)"
    read -r frame_x frame_y _ <<<"$(field frame)"
    convert "$scratch/shot.ppm" \
        -crop "$((width - 8))x$((height - 8))+$((origin_x - frame_x + left + 4))+$((origin_y - frame_y + top + 4))" \
        -format %c histogram:info:- | sort -rn | sed -n 's/.*\(#[0-9A-F]\{6\}\).*/\1/p'
}
check_colours() {
    local box colours
    for box in output1 output3; do
        colours=$(colours_of "$box")
        [[ "$(head -1 <<<"$colours")" == "#E0E0E0" ]] || fail "$box is $(head -1 <<<"$colours"), not 0xE0E0E0"
        grep -qx "#000000" <<<"$colours" || fail "$box's text is not black"
    done
    [[ "$(colours_of input0 | head -1)" != "#E0E0E0" ]] || fail "input0 has the output boxes' grey"
    echo "ok: the output boxes are 0xE0E0E0 with black text"
}

# The tooltip of an output box, while the pointer rests on it.
expect_tooltip() { # expect_tooltip <output box> <text>
    # shellcheck disable=SC2086
    xdotool mousemove ${centre[${id[$1]}]}
    wait_for "the tooltip" "$pid" tip_is "$2"
    echo "ok: tooltip '$2'"
}

# The binary digits of 10000, grouped and counted.
check_binary_tooltip() {
    expect_tooltip output3 "1 0000 0000 0000 0000 (17)"
}

# 0x100 gives a NUL and a space: the box ends its text at the NUL, the tooltip names both.
check_nul_in_a_result() {
    type_into input0 100
    click show0
    expect_box output1 ""
    expect_tooltip output1 "CP949: U+0000 U+0020"
}

# A paste longer than the input limit: the box keeps 32767 characters, which overflow on their length.
check_input_limit() {
    paste_into input2 "$(head -c 40000 /dev/zero | tr '\0' 7)"
    length_is() { local text; text=$(probe text "${id[$1]}") && ((${#text} == $2)); }
    wait_for "input2 to hold 32767 characters" "$pid" length_is input2 32767
    echo "ok: input2 keeps 32767 of 40000 pasted characters"
    click show2
    expect_report $'런타임 오류 \'6\':\n\n오버플로'
}

# The fixed version is the project's major and minor number, as integers ("1.00" is 1.0.0.0).
fixed_version() {
    local major minor
    IFS=. read -r major minor _ <<<"$version"
    echo "$((10#$major)).$((10#${minor:-0})).0.0"
}

# The version resource: the version, the Korean names, filed under Korean (0412).
check_version_resource() {
    local fixed expected
    fixed=$(fixed_version)
    expected="fixed-file-version $fixed
fixed-product-version $fixed
translation 041203B5
FileVersion $version
ProductVersion $version
ProductName $window_title
FileDescription $window_title
OriginalFilename hexconv.exe
version-language 0412"
    probe version "$(windows_path "$hexconv")" >"$scratch/version.txt"
    [[ "$(<"$scratch/version.txt")" == "$expected" ]] || fail "version resource: $(<"$scratch/version.txt")"
    echo "ok: version $version ($fixed) in block 041203B5, filed under Korean (0412)"
}

# The icon at every size; and the window class's icons at this DPI: at 100 % the window's own 16-colour
# images; at 150 % the small one is the full-colour 24 px image rather than one scaled into blocks, the
# large one the 48 px image.
check_icons() {
    local expected_images size bits expected_metrics icon_sizes
    # The entries at the sizes the build lists (the test's environment): the drawn ones in 16 colours, the
    # others in full colour; an icon's directory writes 256 px as 0.
    read -ra icon_sizes <<<"$HEXCONV_WINDOWS_ICON_SIZES"
    expected_images=$(for size in "${icon_sizes[@]}"; do
        bits=32
        [[ " $HEXCONV_DRAWN_ICON_SIZES " == *" $size "* ]] && bits=4
        echo "$((size % 256))x$((size % 256)) ${bits}bpp"
    done)
    case $dpi in
        144) expected_metrics="icon-metric small 24x24 full-colour
icon-metric large 48x48 16-colour" ;;
        *) expected_metrics="icon-metric small 16x16 16-colour
icon-metric large 32x32 16-colour" ;;
    esac
    probe icon-images "$(windows_path "$hexconv")" | cut -d ' ' -f 1,2 >"$scratch/icon-images.txt"
    [[ "$(<"$scratch/icon-images.txt")" == "$expected_images" ]] || fail "the icon's images: $(<"$scratch/icon-images.txt")"
    probe icon-metrics "$(windows_path "$hexconv")" >"$scratch/icon-metrics.txt"
    [[ "$(<"$scratch/icon-metrics.txt")" == "$expected_metrics" ]] || fail "the window's icons: $(<"$scratch/icon-metrics.txt")"
    echo "ok: the icon at every size, and the window's small and large icons at $dpi DPI"
}

# The manifest: the common controls of version 6, awareness of each monitor's DPI, the program's version.
check_manifest() {
    local expected
    expected="manifest Microsoft.Windows.Common-Controls 1
manifest true/pm 1
manifest PerMonitorV2 1
manifest-version $(fixed_version)"
    probe manifest "$(windows_path "$hexconv")" >"$scratch/manifest.txt"
    [[ "$(<"$scratch/manifest.txt")" == "$expected" ]] || fail "manifest: $(<"$scratch/manifest.txt")"
    echo "ok: the manifest"
}

# Closing the window ends the program, with status 0.
check_close() {
    probe close
    wait_for "hexconv to end" "$$" ended "$pid"
    wait "$pid" || fail "hexconv ended with status $?"
    echo "ok: closed, hexconv ends with status 0"
}

start_hexconv
check_window
check_layout
check_tab_order
run_scenario
check_live_region
check_oleacc_names
check_descriptions
check_input_contexts
check_enter_and_escape
check_space_on_a_button
save_screenshot
check_colours
check_binary_tooltip
check_nul_in_a_result
check_input_limit
check_version_resource
check_icons
check_manifest
check_close
echo "PASS"
