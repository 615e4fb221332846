# shellcheck shell=bash disable=SC2034 # window_title is the sourcing test's
# What a user does with the window and what the window then shows, the same on both front ends: the
# end-to-end tests of the Qt window (tests/e2e/window_e2e.sh) and of the Win32 one
# (tests/windows/window_e2e.sh) run it through functions each defines for its platform:
#   type_into <box> <text>    types the text in place of the box's own; the box then holds it
#   paste_into <box> <text>   pastes the text, through the clipboard, in place of the box's own
#   click <control>
#   expect_box <box> <text>   the box holds exactly the text ('' when empty), or the test fails
#   expect_report <text>      an error report with the text opens over the window; once it is closed, the
#                             program goes on
# The controls are named after their arrays' indices: input0, output1, show0 and clear1 in the Hex->Ascii
# panel (Text1(0), Text1(1), cmd(0), cmd(1)), input2, output3, show2 and clear3 in the 16진수->Binary one.

# The window's title, which the error report carries too.
window_title="Hex를 Ascii로 변환하기"

# One step a row; "-" where a step takes no control or no text.
scenario=(
    # step  control  text
    # Hex->Ascii: a character for each byte, the low byte first; the input stays as it was typed.
    type    input0   4142
    click   show0    -
    expect  output1  BA
    expect  input0   4142
    # 16진수->Binary: zeros in front up to 16 digits, and as many digits as a larger number needs.
    type    input2   ff
    click   show2    -
    expect  output3  0000000011111111
    type    input2   10000
    click   show2    -
    expect  output3  10000000000000000
    # A typo: the report, and once it is closed everything is as it was.
    type    input2   zz
    click   show2    -
    report  -        $'런타임 오류 \'13\':\n\n형식이 일치하지 않습니다.'
    expect  input2   zz
    expect  output3  10000000000000000
    expect  output1  BA
    # A clear button empties its own panel only.
    click   clear1   -
    expect  input0   ''
    expect  output1  ''
    expect  input2   zz
    expect  output3  10000000000000000
    # A line copied with its line break: the box keeps the line, and the conversion sees no break.
    paste   input0   $'41\n'
    expect  input0   41
    click   show0    -
    expect  output1  'A '
    # Nor do the lines after it reach the box.
    click   clear1   -
    expect  input0   ''
    paste   input0   $'41\nmore\n'
    expect  input0   41
    click   show0    -
    expect  output1  'A '
    # The other clear button, the other panel.
    click   clear3   -
    expect  input2   ''
    expect  output3  ''
    expect  input0   41
    expect  output1  'A '
)

run_scenario() {
    local row step control text
    for ((row = 0; row < ${#scenario[@]}; row += 3)); do
        step=${scenario[row]} control=${scenario[row + 1]} text=${scenario[row + 2]}
        case $step in
        type) type_into "$control" "$text" ;;
        paste) paste_into "$control" "$text" ;;
        click) click "$control" ;;
        expect) expect_box "$control" "$text" ;;
        report) expect_report "$text" ;;
        *) fail "the scenario has no step '$step'" ;;
        esac
    done
}
