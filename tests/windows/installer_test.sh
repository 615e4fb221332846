#!/usr/bin/env bash
# The NSIS installer under Wine, as a user meets it: silently, it installs the program into Program Files
# with a Start-menu entry under the program's Korean name and an entry in Add/Remove Programs, with the
# program's icon; while the program runs, setup and the uninstaller change nothing, silently with a non-zero
# status and with pages after asking in Korean to close it, and go on once it is closed; setup proposes the
# folder of the copy installed before and replaces it there; the uninstaller removes all three. Every wait
# has a deadline.
# Usage: installer_test.sh <setup.exe> <window_probe.exe> <hexconv.exe as built> <version>
set -euo pipefail
setup=$1
probe_exe=$2
built=$3
version=$4
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source-path=SCRIPTDIR/../e2e source=e2e_lib.sh
source "$here/../e2e/e2e_lib.sh"
# shellcheck source-path=SCRIPTDIR source=wine_lib.sh
source "$here/wine_lib.sh"

start_wine_desktop 96
name="Hex를 Ascii로 변환하기"
program_files="$prefix/drive_c/Program Files/hexconv"
# A Unix file name in Hangul: Wine writes it in the locale's UTF-8, which is why the locale is generated.
shortcut="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$name.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\hexconv'
setup_path=$(windows_path "$setup")

probe() { "${korean[@]}" wine "$probe_exe" "$@" 2>/dev/null; }
# reg prints in the ANSI code page, 949 here, with Windows' line ends.
uninstall_value() { # uninstall_value <name>: the value, or nothing when there is no such key or value
    timeout 30 "${korean[@]}" wine reg query "$uninstall_key" /v "$1" 2>/dev/null | iconv -f CP949 -t UTF-8 |
        tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}

# The installer ends once it has installed.
timeout 120 "${korean[@]}" wine "$setup_path" /S || fail "the installer failed with status $?"
cmp -s "$program_files/hexconv.exe" "$built" || fail "no hexconv.exe as built in $program_files"
[[ -f "$program_files/uninstall.exe" ]] || fail "no uninstaller in $program_files"
[[ -f "$shortcut" ]] || fail "no Start-menu entry '$name.lnk'"
echo "ok: Program Files\\hexconv\\hexconv.exe, its uninstaller and the Start-menu entry '$name'"

declare -A expected=([DisplayName]=$name [DisplayVersion]=$version [Publisher]="The hexconv developers"
    [UninstallString]='"C:\Program Files\hexconv\uninstall.exe"' [DisplayIcon]='C:\Program Files\hexconv\hexconv.exe'
    [InstallLocation]='C:\Program Files\hexconv')
for value in "${!expected[@]}"; do
    actual=$(uninstall_value "$value")
    [[ "$actual" == "${expected[$value]}" ]] || fail "Add/Remove Programs $value: '$actual', expected '${expected[$value]}'"
done
echo "ok: Add/Remove Programs lists '$name' $version"

# Setup and the uninstaller show the program's icon, image for image, and none of NSIS's own.
icon_images() { probe icon-images "$1" | tr -d '\r' | sort; }
program_icon=$(icon_images "$(windows_path "$built")")
[[ -n "$program_icon" ]] || fail "no icon in the program"
for file in "$setup" "$program_files/uninstall.exe"; do
    icon=$(icon_images "$(windows_path "$file")")
    [[ "$icon" == "$program_icon" ]] || fail "the icon of ${file##*/}: $icon, expected the program's: $program_icon"
done
echo "ok: setup and the uninstaller show the program's icon"

# What an installation is: its files, the Start-menu entry and the uninstall key, to compare before and
# after what must change nothing.
installation() { # installation <folder>
    (cd "$1" 2>/dev/null && sha256sum -- *) || echo "no folder $1"
    [[ -e "$shortcut" ]] && echo "the Start-menu entry"
    echo "key: $(uninstall_value InstallLocation)"
}
unchanged() { # unchanged <folder> <what ran>
    [[ "$(installation "$1")" == "$before" ]] || fail "$2 changed the installation: $(installation "$1")"
}
# Whether a program of this prefix (not of another test's) runs whose command line matches.
runs_here() { # runs_here <pattern>
    local pid
    for pid in $(pgrep -i -f "$1"); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$prefix" && return 0
    done
    return 1
}

# The installed program opens its window; while it runs, Windows can neither replace nor delete its file.
start_program() {
    "${korean[@]}" wine 'C:\Program Files\hexconv\hexconv.exe' >"$scratch/hexconv.log" 2>&1 &
    pid=$!
    started+=("$pid")
    logs+=("$scratch/hexconv.log")
    wait_for 60 "the installed program's window" "$pid" titled
}
titled() { [[ "$(probe window | sed -n 's/^title //p')" == "$name" ]]; }
close_program() {
    probe close
    wait_for 10 "the installed program to end" "$$" ended "$pid"
    wait "$pid" || fail "the installed program ended with status $?"
}
start_program
before=$(installation "$program_files")

# Silent, setup ends at once with status 2. The uninstaller copies itself away, goes on from there and
# ends with status 0 whatever its copy does; its copy's status shows when it runs in place (_?=).
status=0
timeout 120 "${korean[@]}" wine "$setup_path" /S || status=$?
((status == 2)) || fail "setup over the running program ended with status $status, expected 2"
unchanged "$program_files" "setup over the running program"
timeout 60 "${korean[@]}" wine 'C:\Program Files\hexconv\uninstall.exe' /S || fail "the uninstaller failed with status $?"
no_uninstaller() { ! runs_here 'au_\.exe'; }
wait_for 60 "the uninstaller's copy to end" "$$" no_uninstaller
unchanged "$program_files" "the uninstaller"
in_place=$(probe run '"C:\Program Files\hexconv\uninstall.exe" /S _?=C:\Program Files\hexconv' | tr -d '\r') ||
    fail "the uninstaller did not run in place"
[[ "$in_place" == "status 2" ]] || fail "the uninstaller in place: '$in_place', expected status 2"
unchanged "$program_files" "the uninstaller in place"
echo "ok: silent, setup (status 2) and the uninstaller (status 2 in place) leave the running program's installation as it was"

# With pages, they ask to close the program, Retry or Cancel, and go on once it is closed. Shown, setup and
# the uninstaller title each page with the caption alone (no space after it), and a finished one with
# NSIS's subcaption; the branding line names the program and its version. Enter takes the default button
# (install, close; remove, close); Retry is pressed through the probe, since once the program has closed the
# keyboard need not come back to the question (Wine 10 leaves it elsewhere).
title_is() { [[ "$(probe dialog)" == "title [$1]" ]]; }
asks_to_close() { # asks_to_close <the sentence of the question>
    probe message | tr -d '\r' >"$scratch/message.txt"
    grep -qxF "text '$name' 프로그램이 실행 중이어서 $1" "$scratch/message.txt" &&
        [[ "$(grep -c '^button ' "$scratch/message.txt")" == 2 ]]
}
logs+=("$scratch/message.txt" "$scratch/controls.txt")
"${korean[@]}" wine "$setup_path" >"$scratch/setup.log" 2>&1 &
setup_pid=$!
started+=("$setup_pid")
wait_for 60 "the installer's window" "$setup_pid" title_is "$name 설치"
probe dialog-controls | tr -d '\r' >"$scratch/controls.txt"
grep -qxF "1028 $name $version" "$scratch/controls.txt" || fail "no branding line '$name $version'"
! grep -q Nullsoft "$scratch/controls.txt" || fail "the installer names NSIS"
xdotool key Return
wait_for 60 "setup to ask to close the program" "$setup_pid" asks_to_close "설치할 수 없습니다."
unchanged "$program_files" "setup, asking"
close_program
probe retry
wait_for 60 "the installation to finish" "$setup_pid" title_is "$name 설치: 설치 완료"
xdotool key Return
wait_for 10 "the installer to end" "$$" ended "$setup_pid"
wait "$setup_pid" || fail "the installer ended with status $?"
cmp -s "$program_files/hexconv.exe" "$built" || fail "no hexconv.exe as built in $program_files after the retry"
echo "ok: setup asks in Korean to close the program, and installs once it is closed"

# The uninstaller copies itself away and goes on from there, so its work is waited for; what it has not
# removed yet, and the uninstaller's processes, are kept to be shown should the wait fail.
left_behind() { # left_behind <folder>
    [[ -e "$1" ]] && echo "left: the program folder"
    [[ -e "$shortcut" ]] && echo "left: the Start-menu entry"
    [[ -n "$(uninstall_value DisplayName)" ]] && echo "left: the Add/Remove Programs key"
    pgrep -a -i -f 'au_\.exe|uninstall\.exe' | sed 's/^/running: /'
    return 0
}
logs+=("$scratch/left-behind.log")
uninstalled() { # uninstalled <folder>
    left_behind "$1" >"$scratch/left-behind.log"
    ! grep -q '^left: ' "$scratch/left-behind.log"
}
start_program
"${korean[@]}" wine 'C:\Program Files\hexconv\uninstall.exe' >"$scratch/uninstall.log" 2>&1 &
wait_for 60 "the uninstaller's window" "$$" title_is "$name 제거"
xdotool key Return
wait_for 60 "the uninstaller to ask to close the program" "$$" asks_to_close "제거할 수 없습니다."
unchanged "$program_files" "the uninstaller, asking"
close_program
probe retry
wait_for 60 "the removal to finish" "$$" title_is "$name 제거: 제거 완료"
xdotool key Return
# The deadline is for a hang: on two busy cores the removal has taken over a minute.
wait_for 150 "the uninstaller to remove the program, its entry and its key" "$$" uninstalled "$program_files"
echo "ok: the uninstaller asks in Korean to close the program, and removes it once it is closed"
echo "ok: titles '$name 설치', '$name 설치: 설치 완료', '$name 제거', '$name 제거: 제거 완료'"

# Installed into a folder of the user's, setup proposes that folder next time and replaces the copy there;
# a folder chosen anew takes the copy, which leaves the old one.
installed_in() { # installed_in <Unix folder> <Windows folder>
    cmp -s "$1/hexconv.exe" "$built" || fail "no hexconv.exe as built in $2"
    [[ "$(uninstall_value InstallLocation)" == "$2" ]] || fail "InstallLocation: '$(uninstall_value InstallLocation)'"
    [[ ! -e "$program_files" ]] || fail "a second copy in Program Files"
}
tools="$prefix/drive_c/Tools/hexconv"
timeout 120 "${korean[@]}" wine "$setup_path" /S '/D=C:\Tools\hexconv' || fail "the installer failed with status $?"
installed_in "$tools" 'C:\Tools\hexconv'
"${korean[@]}" wine "$setup_path" >"$scratch/setup.log" 2>&1 &
setup_pid=$!
wait_for 60 "the installer's window" "$setup_pid" title_is "$name 설치"
probe dialog-controls | tr -d '\r' >"$scratch/controls.txt"
# The folder box, to which NSIS 3.08 adds a backslash.
grep -qxF -e "1019 C:\\Tools\\hexconv" -e "1019 C:\\Tools\\hexconv\\" "$scratch/controls.txt" || fail "setup does not propose C:\\Tools\\hexconv"
xdotool key Return
wait_for 60 "the installation to finish" "$setup_pid" title_is "$name 설치: 설치 완료"
xdotool key Return
wait_for 10 "the installer to end" "$$" ended "$setup_pid"
wait "$setup_pid" || fail "the installer ended with status $?"
installed_in "$tools" 'C:\Tools\hexconv'
timeout 120 "${korean[@]}" wine "$setup_path" /S || fail "the installer failed with status $?"
installed_in "$tools" 'C:\Tools\hexconv'
echo "ok: setup proposes C:\\Tools\\hexconv, where it was installed, and installs there again, silently too"
timeout 120 "${korean[@]}" wine "$setup_path" /S '/D=C:\Apps\hexconv' || fail "the installer failed with status $?"
installed_in "$prefix/drive_c/Apps/hexconv" 'C:\Apps\hexconv'
[[ ! -e "$tools" ]] || fail "the copy in C:\\Tools\\hexconv stays: $(ls "$tools")"
timeout 60 "${korean[@]}" wine 'C:\Apps\hexconv\uninstall.exe' /S || fail "the uninstaller failed with status $?"
wait_for 150 "the uninstaller to remove the program, its entry and its key" "$$" uninstalled "$prefix/drive_c/Apps/hexconv"
echo "ok: installed into another folder, the program leaves the old one; the uninstaller removes it from there"
echo "PASS"
