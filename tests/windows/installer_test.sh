#!/usr/bin/env bash
# The NSIS installer under Wine in code page 949, as a user meets it, for each kind of installation: for
# everyone (Program Files, the Start menu of all users, the entry in HKLM) and for the user alone (their own
# Programs folder, Start menu and HKCU). Silently, setup installs, a second setup keeps the kind and the
# folder, and the uninstaller run in place ends with 0 having removed the program, its Start-menu entry and
# its entry, leaving itself and its folder to the caller, or with 3010 when the program file, held open,
# goes only at the next restart. While the installed program runs, setup and the uninstaller change
# nothing (status 2 silently; with pages they ask in Korean to close it and go on once it is closed); a copy
# run from another folder stops neither. The pages are driven through their controls: the kind, which
# proposes its own folder; the folder; a question before cancelling; the finish page, which starts the
# program when ticked. A later setup proposes the folder of the copy installed before and replaces it
# there; a move takes the parent folder that setup made along. Statuses are read as a Windows caller reads
# them, through a batch file. Every wait has a deadline.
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

# The manifest asks for no administrator: one is asked for only to install for everyone.
level=$(grep -ao 'requestedExecutionLevel level="[A-Za-z]*"' "$setup" | sed 's/.*level="//; s/"$//')
[[ "$level" == asInvoker ]] || fail "setup's manifest asks for the execution level '$level', expected asInvoker"
echo "ok: setup's manifest asks for no administrator"

start_wine_desktop 96
name="Hex를 Ascii로 변환하기"
setup_path=$(windows_path "$setup")
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\hexconv'

probe() { "${korean[@]}" wine "$probe_exe" "$@" 2>/dev/null; }
# A folder of Windows', as Wine names it in this prefix, whoever runs the test.
windows_folder() { # windows_folder <variable>
    timeout 30 "${korean[@]}" wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'
}
unix_folder() { timeout 30 "${korean[@]}" winepath -u "$1" 2>/dev/null | sed 's|/$||'; }

# Each kind: its folder, its Start menu and the root of its entry.
local_app_data=$(windows_folder LOCALAPPDATA)
[[ "$local_app_data" == ?:\\* ]] || fail "no LOCALAPPDATA: '$local_app_data'"
declare -A folder=([AllUsers]='C:\Program Files\hexconv' [CurrentUser]="$local_app_data\\Programs\\hexconv")
declare -A start_menu=([AllUsers]="$(windows_folder ProgramData)\\Microsoft\\Windows\\Start Menu\\Programs"
    [CurrentUser]="$(windows_folder APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs")
declare -A root=([AllUsers]=HKLM [CurrentUser]=HKCU)
declare -A other=([AllUsers]=CurrentUser [CurrentUser]=AllUsers)
declare -A unix_path shortcut
for kind in AllUsers CurrentUser; do
    unix_path[$kind]=$(unix_folder "${folder[$kind]}")
    # A Unix file name in Hangul: Wine writes it in the locale's UTF-8, which is why the locale is generated.
    shortcut[$kind]="$(unix_folder "${start_menu[$kind]}")/$name.lnk"
done

# reg prints in the ANSI code page, 949 here, with Windows' line ends.
uninstall_value() { # uninstall_value <kind> <name>: the value, or nothing when there is no such key or value
    timeout 30 "${korean[@]}" wine reg query "${root[$1]}\\$uninstall_key" /v "$2" 2>/dev/null |
        iconv -f CP949 -t UTF-8 | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

# The status of a Windows command line as a batch file's %errorlevel% reads it: Wine's cmd waits for each
# program of a batch file, and passes on the status where a bare wine may not.
status_of() { # status_of <Windows command line>
    printf '@echo off\r\n%s\r\necho status %%errorlevel%%\r\n' "$1" | iconv -f UTF-8 -t CP949 >"$scratch/run.bat"
    # Into a file, not a pipe, which a program that setup starts would keep open. (cmd ends with the batch
    # file's status, which the line it prints tells.)
    local output=$scratch/run-$BASHPID.txt
    timeout 150 "${korean[@]}" wine cmd /c "$(windows_path "$scratch/run.bat")" >"$output" 2>/dev/null || true
    tr -d '\r' <"$output" | sed -n 's/^status //p'
}
expect_status() { # expect_status <status> <what ran> <Windows command line>
    local status
    status=$(status_of "$3")
    [[ "$status" == "$1" ]] || fail "$2 ended with status '$status', expected $1"
}
in_place() { echo "\"${folder[$1]}\\uninstall.exe\" /S _?=${folder[$1]}"; } # in_place <kind>

installed() { # installed <kind>: the program as built, its Start-menu entry and its entry, of that kind alone
    local kind=$1 value
    cmp -s "${unix_path[$kind]}/hexconv.exe" "$built" || fail "no hexconv.exe as built in ${folder[$kind]}"
    [[ -f "${unix_path[$kind]}/uninstall.exe" ]] || fail "no uninstaller in ${folder[$kind]}"
    [[ -f "${shortcut[$kind]}" ]] || fail "no Start-menu entry '$name.lnk' in ${start_menu[$kind]}"
    local -A expected=([DisplayName]=$name [DisplayVersion]=$version [Publisher]="The hexconv developers"
        [UninstallString]="\"${folder[$kind]}\\uninstall.exe\"" [DisplayIcon]="${folder[$kind]}\\hexconv.exe"
        [QuietUninstallString]="\"${folder[$kind]}\\uninstall.exe\" /S" [InstallLocation]=${folder[$kind]})
    for value in "${!expected[@]}"; do
        actual=$(uninstall_value "$kind" "$value")
        [[ "$actual" == "${expected[$value]}" ]] ||
            fail "${root[$kind]} entry's $value: '$actual', expected '${expected[$value]}'"
    done
    nothing_of "${other[$kind]}"
}
nothing_of() { # nothing_of <kind>: no program folder, Start-menu entry or entry of that kind
    [[ ! -e "${unix_path[$1]}" ]] || fail "a folder ${folder[$1]}: $(ls "${unix_path[$1]}")"
    [[ ! -e "${shortcut[$1]}" ]] || fail "a Start-menu entry in ${start_menu[$1]}"
    [[ -z "$(uninstall_value "$1" DisplayName)" ]] || fail "an entry in ${root[$1]}"
}
# What the uninstaller run in place leaves: itself in its folder, and nothing else of the program's.
removed_in_place() { # removed_in_place <kind>
    local left
    left=$(cd "${unix_path[$1]}" && echo *)
    [[ "$left" == uninstall.exe ]] || fail "in ${folder[$1]} after the uninstaller in place: $left"
    [[ ! -e "${shortcut[$1]}" ]] || fail "the Start-menu entry stays in ${start_menu[$1]}"
    [[ -z "$(uninstall_value "$1" DisplayName)" ]] || fail "the entry stays in ${root[$1]}"
    # The caller's to remove, as Windows leaves it.
    rm -r "${unix_path[$1]}"
}

# What an installation is: its files, the Start-menu entry and the entry, to compare before and after what
# must change nothing.
installation() { # installation <kind>
    (cd "${unix_path[$1]}" 2>/dev/null && sha256sum -- *) || echo "no folder ${folder[$1]}"
    [[ -e "${shortcut[$1]}" ]] && echo "the Start-menu entry"
    echo "entry: $(uninstall_value "$1" InstallLocation)"
}
unchanged() { # unchanged <kind> <what ran>
    [[ "$(installation "$1")" == "$before" ]] || fail "$2 changed the installation: $(installation "$1")"
}
# The first program of this prefix (not of another test's) whose command line matches, and whether one runs.
pid_here() { # pid_here <pattern>
    local pid
    for pid in $(pgrep -i -f "$1"); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$prefix" && echo "$pid" && return 0
    done
    return 1
}
runs_here() { pid_here "$1" >/dev/null; } # runs_here <pattern>

# A hexconv opens its window; while it runs, Windows can neither replace nor delete its file.
start_program() { # start_program <Windows path of hexconv.exe>
    "${korean[@]}" wine "$1" >"$scratch/hexconv.log" 2>&1 &
    pid=$!
    started+=("$pid")
    logs+=("$scratch/hexconv.log")
    wait_for 60 "the window of $1" "$pid" titled
}
titled() { [[ "$(probe window | sed -n 's/^title //p')" == "$name" ]]; }
close_program() {
    probe close
    wait_for 10 "hexconv to end" "$$" ended "$pid"
    wait "$pid" || fail "hexconv ended with status $?"
}

# Silently, for each kind: installed; a second setup without a switch keeps kind and folder; while the
# installed program runs, setup and the uninstaller in place end with 2 and change nothing, and the
# uninstaller that copies itself away ends with 0 and leaves the removal to its copy, which changes nothing
# either; a copy run from another folder stops neither, and the uninstaller in place ends with 0.
mkdir -p "$prefix/drive_c/Portable"
cp "$built" "$prefix/drive_c/Portable/hexconv.exe"
no_uninstaller() { ! runs_here 'au_\.exe'; }
declare -A switch=([AllUsers]="" [CurrentUser]=" /CurrentUser")
for kind in AllUsers CurrentUser; do
    expect_status 0 "setup /S${switch[$kind]}" "\"$setup_path\" /S${switch[$kind]}"
    installed "$kind"
    expect_status 0 "a second setup /S" "\"$setup_path\" /S"
    installed "$kind"
    echo "ok: for $kind, setup installs into ${folder[$kind]} with its entries in ${root[$kind]}, and again"

    start_program "${folder[$kind]}\\hexconv.exe"
    before=$(installation "$kind")
    expect_status 2 "setup over the running program" "\"$setup_path\" /S"
    unchanged "$kind" "setup over the running program"
    expect_status 2 "the uninstaller in place over the running program" "$(in_place "$kind")"
    unchanged "$kind" "the uninstaller in place"
    expect_status 0 "the uninstaller" "\"${folder[$kind]}\\uninstall.exe\" /S"
    wait_for 60 "the uninstaller's copy to end" "$$" no_uninstaller
    unchanged "$kind" "the uninstaller"
    close_program
    echo "ok: for $kind, while the program runs, setup and the uninstaller in place end with 2, changing nothing"

    start_program 'C:\Portable\hexconv.exe'
    expect_status 0 "setup beside a copy run from elsewhere" "\"$setup_path\" /S"
    installed "$kind"
    expect_status 0 "the uninstaller in place beside a copy run from elsewhere" "$(in_place "$kind")"
    removed_in_place "$kind"
    close_program
    nothing_of "$kind"
    echo "ok: for $kind, a copy run from elsewhere stops neither; the uninstaller in place ends with 0"
done

# The installed files: the uninstaller describes itself as removal, setup as setup, and both show the
# program's icon, image for image, and none of NSIS's own.
expect_status 0 "setup /S" "\"$setup_path\" /S"
installed AllUsers
declare -A description=([setup]="$name 설치" [uninstaller]="$name 제거")
declare -A file=([setup]=$setup [uninstaller]="${unix_path[AllUsers]}/uninstall.exe")
icon_images() { probe icon-images "$1" | tr -d '\r' | sort; }
program_icon=$(icon_images "$(windows_path "$built")")
[[ -n "$program_icon" ]] || fail "no icon in the program"
for which in setup uninstaller; do
    path=$(windows_path "${file[$which]}")
    actual=$(probe version "$path" | tr -d '\r' | sed -n 's/^FileDescription //p')
    [[ "$actual" == "${description[$which]}" ]] ||
        fail "the $which's description: '$actual', expected '${description[$which]}'"
    icon=$(icon_images "$path")
    [[ "$icon" == "$program_icon" ]] || fail "the icon of the $which: $icon, expected the program's: $program_icon"
done
echo "ok: the uninstaller is described as '$name 제거'; setup and the uninstaller show the program's icon"

# A program file that Windows cannot delete yet, held open by another program, goes at the next restart:
# the uninstaller in place ends with 3010, its entries gone, and only the program file waits for the
# restart, not the uninstaller, which is left to the caller.
"${korean[@]}" wine "$probe_exe" hold "${folder[AllUsers]}\\hexconv.exe" >"$scratch/hold.txt" 2>/dev/null &
holder=$!
started+=("$holder")
holding() { [[ "$(tr -d '\r' <"$scratch/hold.txt")" == holding ]]; }
wait_for 60 "the program file to be held" "$holder" holding
expect_status 3010 "the uninstaller in place, the program file held" "$(in_place AllUsers)"
kill "$holder"
wait "$holder" || true
session_manager='HKLM\System\CurrentControlSet\Control\Session Manager'
pending=$(timeout 30 "${korean[@]}" wine reg query "$session_manager" /v PendingFileRenameOperations 2>/dev/null |
    iconv -f CP949 -t UTF-8 | tr -d '\r')
grep -qiF 'hexconv\hexconv.exe' <<<"$pending" || fail "the program file is not to go at restart: $pending"
! grep -qiF 'uninstall.exe' <<<"$pending" || fail "the uninstaller in place is to go at restart: $pending"
[[ ! -e "${shortcut[AllUsers]}" ]] || fail "the Start-menu entry stays, the program file held"
[[ -z "$(uninstall_value AllUsers DisplayName)" ]] || fail "the entry stays, the program file held"
# What the restart does, and the caller.
wine_quietly 30 wine reg delete "$session_manager" /v PendingFileRenameOperations /f
rm -r "${unix_path[AllUsers]}"
echo "ok: the uninstaller in place ends with 3010 when the program file goes only at the next restart"
expect_status 0 "setup /S" "\"$setup_path\" /S"
installed AllUsers

# With pages. Each page is titled with the caption alone (no space after it); the branding line names the
# program and its version; a page's sentences name the program with the particle it takes, never the stock
# texts' generic one.
title_is() { [[ "$(probe dialog)" == "title [$1]" ]]; }
controls() { probe dialog-controls | tr -d '\r' >"$scratch/controls.txt"; }
shows() { controls && grep -qxF "$1" "$scratch/controls.txt"; } # shows "<id> <text>", as a condition
checked() { [[ "$(probe checked "$1" | tr -d '\r')" == "$2" ]]; } # checked <id> 1|0, as a condition
reads_right() { # reads_right <page>: the page's controls (in controls.txt) read as Korean
    grep -qxF "1028 $name $version" "$scratch/controls.txt" || fail "the $1 page has no branding line '$name $version'"
    ! grep -q Nullsoft "$scratch/controls.txt" || fail "the $1 page names NSIS"
    ! grep -E '\((을|이|은|와|으)\)' "$scratch/controls.txt" || fail "the $1 page has a generic particle"
    ! grep -E '(제거|설치) 할|설치중|제거중' "$scratch/controls.txt" || fail "the $1 page is spaced wrongly"
}
asks() { # asks <the sentence of the question> <buttons>
    probe message | tr -d '\r' >"$scratch/message.txt"
    grep -qxF "text $1" "$scratch/message.txt" && [[ "$(grep -c '^button ' "$scratch/message.txt")" == "$2" ]]
}
no_message() { ! probe message >/dev/null; }
logs+=("$scratch/message.txt" "$scratch/controls.txt" "$scratch/status.txt")
# Setup (or the uninstaller) with pages, its status left in status.txt by the batch file that ran it.
start_shown() { # start_shown <Windows command line>
    status_of "$1" >"$scratch/status.txt" &
    shown_pid=$!
    started+=("$shown_pid")
}
shown_ended() { # shown_ended <status>
    wait_for 30 "the installer to end" "$$" ended "$shown_pid"
    wait "$shown_pid" || true
    [[ "$(<"$scratch/status.txt")" == "$1" ]] || fail "shown, it ended with status '$(<"$scratch/status.txt")', expected $1"
}
kind_page() {
    wait_for 60 "the kind page" "$$" shows "1201 모든 사용자용으로 설치(&A)"
    title_is "$name 설치" || fail "the kind page's title: $(probe dialog)"
    grep -qxF "1038 '$name' 프로그램을 누가 쓸지 고르십시오." "$scratch/controls.txt" || fail "no kind page's sentence"
    reads_right kind
}
folder_page() { # folder_page <the folder proposed>
    wait_for 30 "the folder page proposing $1" "$$" shows "1019 $1"
    grep -qxF "1038 '$name' 프로그램을 설치할 폴더를 고르십시오." "$scratch/controls.txt" || fail "no folder page's sentence"
    reads_right folder
}
finish_page() {
    wait_for 60 "the finish page" "$$" shows "1203 지금 프로그램 실행(&R)"
    title_is "$name 설치" || fail "the finish page's title: $(probe dialog)"
    reads_right finish
    checked 1203 1 || fail "the finish page does not offer to start the program, ticked"
}
finish_unticked() { # 마침 on the finish page, the start unticked
    finish_page
    probe press 1203
    wait_for 10 "the start to be unticked" "$$" checked 1203 0
    probe press 1
}

# The kind installed (everyone) is proposed; choosing the other proposes its folder, and back again. Setup
# asks to close the running program, Retry or Cancel, and installs once it is closed; unticked, the
# finish page starts nothing.
start_program "${folder[AllUsers]}\\hexconv.exe"
before=$(installation AllUsers)
start_shown "\"$setup_path\""
kind_page
checked 1201 1 || fail "the kind page does not propose the kind installed (everyone)"
probe press 1202
probe press 1
folder_page "${folder[CurrentUser]}"
probe press 3
kind_page
probe press 1201
probe press 1
folder_page "${folder[AllUsers]}"
probe press 1
wait_for 60 "setup to ask to close the program" "$$" asks "'$name' 프로그램이 실행 중이어서 설치할 수 없습니다." 2
unchanged AllUsers "setup, asking"
close_program
probe retry
finish_unticked
shown_ended 0
installed AllUsers
! runs_here 'hexconv\.exe' || fail "the finish page started the program, unticked"
echo "ok: shown, setup proposes each kind's folder, asks in Korean to close the program, installs once it is closed"
echo "ok: the kind, folder and finish pages read right; unticked, 마침 starts nothing"

# Cancel asks first: No goes on, Yes quits with nothing changed.
start_shown "\"$setup_path\""
kind_page
before=$(installation AllUsers)
cancel_question="설치를 그만두시겠습니까? 아직 아무것도 설치하지 않았습니다."
probe press 2
wait_for 30 "setup to ask before cancelling" "$$" asks "$cancel_question" 2
probe press 7
wait_for 10 "the question to close" "$$" no_message
kind_page
probe press 2
wait_for 30 "setup to ask before cancelling" "$$" asks "$cancel_question" 2
probe press 6
shown_ended 1
unchanged AllUsers "setup, cancelled"
echo "ok: Cancel asks '$cancel_question'; No goes on, Yes quits, changing nothing"

# Ticked, 마침 starts the installed program.
start_shown "\"$setup_path\" /AllUsers"
folder_page "${folder[AllUsers]}"
probe press 1
finish_page
probe press 1
shown_ended 0
started_installed() { titled && runs_here 'Program Files.hexconv.hexconv\.exe'; }
wait_for 60 "the program that 마침 starts" "$$" started_installed
pid=$(pid_here 'Program Files.hexconv.hexconv\.exe')
probe close
wait_for 10 "the started program to end" "$$" ended "$pid"
echo "ok: with /AllUsers setup shows no kind page; ticked, 마침 starts the program"

# The uninstaller asks before cancelling and to close the running program, and removes it once it is
# closed. It copies itself away and goes on from there, so its work is waited for; what it has not
# removed yet, and the uninstaller's processes, are kept to be shown should the wait fail.
left_behind() { # left_behind <kind> <Unix folder>
    [[ -e "$2" ]] && echo "left: the program folder"
    [[ -e "${shortcut[$1]}" ]] && echo "left: the Start-menu entry"
    [[ -n "$(uninstall_value "$1" DisplayName)" ]] && echo "left: the entry"
    pgrep -a -i -f 'au_\.exe|uninstall\.exe' | sed 's/^/running: /'
    return 0
}
logs+=("$scratch/left-behind.log")
uninstalled() { # uninstalled <kind> <Unix folder>
    left_behind "$1" "$2" >"$scratch/left-behind.log"
    ! grep -q '^left: ' "$scratch/left-behind.log"
}
start_program "${folder[AllUsers]}\\hexconv.exe"
"${korean[@]}" wine "${folder[AllUsers]}\\uninstall.exe" >"$scratch/uninstall.log" 2>&1 &
confirm_page() {
    wait_for 60 "the uninstaller's page" "$$" shows "1000 ${folder[AllUsers]}"
    title_is "$name 제거" || fail "the uninstaller's title: $(probe dialog)"
    grep -qxF "1006 '$name' 프로그램을 아래 폴더에서 제거합니다. '제거' 버튼을 누르면 제거가 시작됩니다." \
        "$scratch/controls.txt" || fail "no uninstaller page's sentence"
    reads_right uninstaller
}
confirm_page
probe press 2
wait_for 30 "the uninstaller to ask before cancelling" "$$" asks "제거를 그만두시겠습니까? 아직 아무것도 지우지 않았습니다." 2
probe press 7
wait_for 10 "the question to close" "$$" no_message
confirm_page
probe press 1
wait_for 60 "the uninstaller to ask to close the program" "$$" asks "'$name' 프로그램이 실행 중이어서 제거할 수 없습니다." 2
unchanged AllUsers "the uninstaller, asking"
close_program
probe retry
wait_for 60 "the removal to finish" "$$" title_is "$name 제거: 제거 완료"
probe press 1
# The deadline is for a hang: on two busy cores the removal has taken over a minute.
wait_for 150 "the uninstaller to remove the program, its entry and its key" "$$" uninstalled AllUsers "${unix_path[AllUsers]}"
echo "ok: the uninstaller's page reads right; it asks before cancelling and to close the program, and removes it"

# Installed into a folder of the user's, setup proposes that folder next time, as it stands, and replaces
# the copy there; a folder chosen anew takes the copy, which leaves the old one, with the parents that setup
# made for it and not one that was there before.
reinstalled_in() { # reinstalled_in <Windows folder>
    local unix
    unix=$(unix_folder "$1")
    cmp -s "$unix/hexconv.exe" "$built" || fail "no hexconv.exe as built in $1"
    [[ "$(uninstall_value AllUsers InstallLocation)" == "$1" ]] ||
        fail "InstallLocation: '$(uninstall_value AllUsers InstallLocation)', expected '$1'"
    [[ ! -e "${unix_path[AllUsers]}" ]] || fail "a second copy in Program Files"
}
drive_c=$prefix/drive_c
start_shown "\"$setup_path\" /AllUsers"
folder_page "${folder[AllUsers]}"
probe set-text 1019 'C:\Tools\hexconv'
probe press 1
finish_unticked
shown_ended 0
reinstalled_in 'C:\Tools\hexconv'
start_shown "\"$setup_path\""
kind_page
probe press 1
folder_page 'C:\Tools\hexconv'
probe press 1
finish_unticked
shown_ended 0
reinstalled_in 'C:\Tools\hexconv'
expect_status 0 "setup /S" "\"$setup_path\" /S"
reinstalled_in 'C:\Tools\hexconv'
echo "ok: installed into the folder typed in, setup proposes it next time and installs there again, silently too"

mkdir -p "$drive_c/Mine"
# Where the copy was, and whether its parent stays: the user's folder does, setup's own goes.
moves=("C:\\Tools\\hexconv $drive_c/Tools gone" "C:\\Mine\\hexconv $drive_c/Mine stays")
for move in "${moves[@]}"; do
    read -r from parent fate <<<"$move"
    expect_status 0 "setup /D=$from" "\"$setup_path\" /S /D=$from"
    reinstalled_in "$from"
    expect_status 0 "setup /D=C:\\Apps\\hexconv" "\"$setup_path\" /S /D=C:\\Apps\\hexconv"
    reinstalled_in 'C:\Apps\hexconv'
    [[ ! -e "$(unix_folder "$from")" ]] || fail "the copy in $from stays: $(ls "$(unix_folder "$from")")"
    case $fate in
    gone) [[ ! -e "$parent" ]] || fail "the folder that setup made for $from stays" ;;
    stays) [[ -d "$parent" ]] || fail "the folder above $from, which setup did not make, went" ;;
    esac
    expect_status 0 "the uninstaller" '"C:\Apps\hexconv\uninstall.exe" /S'
    wait_for 150 "the uninstaller to remove the program, its entry and its key" "$$" uninstalled AllUsers "$drive_c/Apps"
done
echo "ok: moved, the program leaves its old folder, and the parent setup made; the uninstaller removes both"

# For the user alone as for everyone: the kind installed is proposed with its folder, and setup asks to
# close the running program and installs once it is closed.
expect_status 0 "setup /S /CurrentUser" "\"$setup_path\" /S /CurrentUser"
start_program "${folder[CurrentUser]}\\hexconv.exe"
before=$(installation CurrentUser)
start_shown "\"$setup_path\""
kind_page
checked 1202 1 || fail "the kind page does not propose the kind installed (the user alone)"
probe press 1
folder_page "${folder[CurrentUser]}"
probe press 1
wait_for 60 "setup to ask to close the program" "$$" asks "'$name' 프로그램이 실행 중이어서 설치할 수 없습니다." 2
unchanged CurrentUser "setup, asking"
close_program
probe retry
finish_unticked
shown_ended 0
installed CurrentUser
echo "ok: for the user alone, setup proposes that kind and its folder, and asks to close the program"

# /D= for the user alone as for everyone: the copy moves there and its entry stays the user's, which a
# second setup keeps; the uninstaller removes it from there.
mine='C:\Mine\hexconv'
expect_status 0 "setup /S /CurrentUser /D=$mine" "\"$setup_path\" /S /CurrentUser /D=$mine"
expect_status 0 "a second setup /S" "\"$setup_path\" /S"
cmp -s "$drive_c/Mine/hexconv/hexconv.exe" "$built" || fail "no hexconv.exe as built in $mine"
[[ "$(uninstall_value CurrentUser InstallLocation)" == "$mine" ]] ||
    fail "the user's InstallLocation: '$(uninstall_value CurrentUser InstallLocation)', expected '$mine'"
[[ ! -e "${unix_path[CurrentUser]}" ]] || fail "the user's copy stays in ${folder[CurrentUser]}"
nothing_of AllUsers
expect_status 0 "the uninstaller" "\"$mine\\uninstall.exe\" /S"
wait_for 150 "the uninstaller to remove the user's program, its entry and its key" "$$" uninstalled CurrentUser \
    "$drive_c/Mine/hexconv"
[[ -d "$drive_c/Mine" ]] || fail "the folder above $mine, which setup did not make, went"
echo "ok: for the user alone, /D= moves the copy, a second setup keeps it there, and the uninstaller removes it"
echo "PASS"
