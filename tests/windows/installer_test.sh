#!/usr/bin/env bash
# The NSIS installer under Wine, silently: it installs the program into Program Files with a Start-menu
# entry under the program's Korean name and an entry in Add/Remove Programs; the installed program starts
# and closes; the uninstaller removes all three. Every wait has a deadline.
# Usage: installer_test.sh <setup.exe> <window_probe.exe> <hexconv.exe as built>
set -euo pipefail
setup=$1
probe_exe=$2
built=$3
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source-path=SCRIPTDIR/../e2e source=e2e_lib.sh
source "$here/../e2e/e2e_lib.sh"
# shellcheck source-path=SCRIPTDIR source=wine_lib.sh
source "$here/wine_lib.sh"

start_wine_desktop 96
name="Hex를 Ascii로 변환하기"
installed="$prefix/drive_c/Program Files/hexconv"
# A Unix file name in Hangul: Wine writes it in the locale's UTF-8, which is why the locale is generated.
shortcut="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$name.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\hexconv'

# The installer ends once it has installed.
timeout 120 "${korean[@]}" wine "$(windows_path "$setup")" /S || fail "the installer failed with status $?"
cmp -s "$installed/hexconv.exe" "$built" || fail "no hexconv.exe as built in $installed"
[[ -f "$installed/uninstall.exe" ]] || fail "no uninstaller in $installed"
[[ -f "$shortcut" ]] || fail "no Start-menu entry '$name.lnk'"
echo "ok: Program Files\\hexconv\\hexconv.exe, its uninstaller and the Start-menu entry '$name'"

# reg prints in the ANSI code page, 949 here, with Windows' line ends.
uninstall_value() { # uninstall_value <name>: the value, or nothing when there is no such key or value
    timeout 30 "${korean[@]}" wine reg query "$uninstall_key" /v "$1" 2>/dev/null | iconv -f CP949 -t UTF-8 |
        tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}
declare -A expected=([DisplayName]=$name [DisplayVersion]=1.00 [Publisher]="The hexconv developers"
    [UninstallString]='"C:\Program Files\hexconv\uninstall.exe"' [DisplayIcon]='C:\Program Files\hexconv\hexconv.exe')
for value in "${!expected[@]}"; do
    actual=$(uninstall_value "$value")
    [[ "$actual" == "${expected[$value]}" ]] || fail "Add/Remove Programs $value: '$actual', expected '${expected[$value]}'"
done
echo "ok: Add/Remove Programs lists '$name' 1.00"

# The installed program opens its window and ends with status 0 when it is closed.
"${korean[@]}" wine 'C:\Program Files\hexconv\hexconv.exe' >"$scratch/hexconv.log" 2>&1 &
pid=$!
started+=("$pid")
logs+=("$scratch/hexconv.log")
probe() { "${korean[@]}" wine "$probe_exe" "$@" 2>/dev/null; }
titled() { [[ "$(probe window | sed -n 's/^title //p')" == "$name" ]]; }
wait_for 60 "the installed program's window" "$pid" titled
probe close
ended() { ! running "$1"; }
wait_for "the installed program to end" "$$" ended "$pid"
wait "$pid" || fail "the installed program ended with status $?"
echo "ok: the installed program starts and closes"

# The uninstaller copies itself away and goes on from there, so its work is waited for; what it has not
# removed yet, and the uninstaller's processes, are kept to be shown should the wait fail.
left_behind() {
    [[ -e "$installed" ]] && echo "left: the program folder"
    [[ -e "$shortcut" ]] && echo "left: the Start-menu entry"
    [[ -n "$(uninstall_value DisplayName)" ]] && echo "left: the Add/Remove Programs key"
    pgrep -a -i -f 'au_\.exe|uninstall\.exe' | sed 's/^/running: /'
    return 0
}
logs+=("$scratch/left-behind.log")
uninstalled() {
    left_behind >"$scratch/left-behind.log"
    ! grep -q '^left: ' "$scratch/left-behind.log"
}
timeout 60 "${korean[@]}" wine 'C:\Program Files\hexconv\uninstall.exe' /S || fail "the uninstaller failed with status $?"
# The deadline is for a hang: on two busy cores the removal has taken over a minute.
wait_for 150 "the uninstaller to remove the program, its entry and its key" "$$" uninstalled
echo "ok: uninstalled: no program folder, no Start-menu entry, no Add/Remove Programs entry"

# Shown, the installer and the uninstaller title each page with the caption alone (no space after it),
# and a finished one with NSIS's subcaption; Enter takes the default button: install, close, remove, close.
title_is() { [[ "$(probe dialog)" == "title [$1]" ]]; }
"${korean[@]}" wine "$(windows_path "$setup")" >"$scratch/setup.log" 2>&1 &
pid=$!
started+=("$pid")
wait_for 60 "the installer's window" "$pid" title_is "$name 설치"
xdotool key Return
wait_for 60 "the installation to finish" "$pid" title_is "$name 설치: 설치 완료"
xdotool key Return
wait_for "the installer to end" "$$" ended "$pid"
wait "$pid" || fail "the installer ended with status $?"
"${korean[@]}" wine 'C:\Program Files\hexconv\uninstall.exe' >"$scratch/uninstall.log" 2>&1 &
wait_for 60 "the uninstaller's window" "$$" title_is "$name 제거"
xdotool key Return
wait_for 60 "the removal to finish" "$$" title_is "$name 제거: 제거 완료"
xdotool key Return
wait_for 150 "the uninstaller to remove the program, its entry and its key" "$$" uninstalled
echo "ok: titles '$name 설치', '$name 설치: 설치 완료', '$name 제거', '$name 제거: 제거 완료'"
echo "PASS"
