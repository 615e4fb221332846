#!/usr/bin/env bash
# Runs scripts/install-deps against a package list that names missing packages (one installed without what
# it recommends): as a user without root, with no sudo, with a sudo that wants a password (with and without a
# terminal, in and out of the sudo group) and with a sudo that needs none; as root; and with a package the
# archive lacks, named with the release (a simulated /etc/os-release). Then names that are no group, or whose
# list cannot be read, which stop it before sudo or apt.
# Usage: install_deps_test.sh <source dir>
set -euo pipefail
export LC_ALL=C
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

# A copy of the scripts beside a list of their own, so that the real list and the real system stay untouched.
mkdir -p "$work/tree/scripts" "$work/tree/debian-packages" "$work/bin" "$work/nosudo" "$work/password" \
    "$work/nopassword" "$work/logs"
# The fakes leave their logs and marks there, as whichever user runs the script.
chmod 1777 "$work/logs"
cp "$source_dir/scripts/install-deps" "$work/tree/scripts/"
cat >"$work/tree/debian-packages/testgroup.txt" <<'LIST'
# test list
bash
hexconv-test-missing-package
hexconv-test-second-package
hexconv-test-bare without-recommends
LIST
wanted="hexconv-test-missing-package hexconv-test-second-package"
install_line="apt-get install -y $wanted && apt-get install -y --no-install-recommends hexconv-test-bare"

# A release other than the machine's, whose name the script gives with a package its archive lacks.
cat >"$work/ubuntu-24.04" <<'RELEASE'
PRETTY_NAME="Ubuntu 24.04.1 LTS"
ID=ubuntu
ID_LIKE=debian
VERSION_ID="24.04"
RELEASE
chmod 644 "$work/ubuntu-24.04"

# The scripts see only the commands they need and the fakes of each case, never the machine's own sudo or
# apt-get: the suite may run as a user whom the real sudo serves. apt's lists offer the names in $OFFERED;
# id says the user is in the groups of $GROUPS_OF_USER.
for command in bash dirname dpkg-query env grep sed tr; do
    ln -s "$(command -v "$command")" "$work/bin/$command"
done
cat >"$work/bin/apt-cache" <<'FAKE'
#!/bin/bash
if [[ "$1" == policy && " $OFFERED " == *" $2 "* ]]; then
    printf '%s:\n  Installed: (none)\n  Candidate: 1.0\n' "$2"
fi
exit 0
FAKE
cat >"$work/bin/id" <<'FAKE'
#!/bin/bash
echo "$GROUPS_OF_USER"
FAKE
# As root the script runs apt-get itself; it logs what it is asked and succeeds.
cat >"$work/bin/apt-get" <<'FAKE'
#!/bin/bash
echo "apt-get $*" >>"$SUDO_LOG"
exit 0
FAKE
# Each fake sudo logs what it is asked to run; the password-less one runs nothing either.
cat >"$work/password/sudo" <<'FAKE'
#!/bin/bash
echo "sudo $*" >>"$SUDO_LOG"
[[ "$1" == -n ]] && { echo "sudo: a password is required" >&2; exit 1; }
exit 1
FAKE
cat >"$work/nopassword/sudo" <<'FAKE'
#!/bin/bash
echo "sudo $*" >>"$SUDO_LOG"
exit 0
FAKE
chmod 755 "$work/bin/apt-cache" "$work/bin/id" "$work/bin/apt-get" "$work/password/sudo" "$work/nopassword/sudo"

# As root, the user's cases run as nobody, for whom the script must not reach apt-get itself, and the root
# cases as root; as a user, the root cases are skipped.
as_user=()
((EUID == 0)) && as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
mkfifo "$work/held-open"
exec 3<>"$work/held-open"
offered_all="$wanted hexconv-test-bare"
sudo_install="^sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y"

# A case's failure, with what the script said and what the fakes were asked.
report() {
    echo "FAIL ($name): $1" >&2
    echo "stderr:" >&2; cat "$work/stderr" >&2
    echo "log:" >&2; cat "$log" >&2
    exit 1
}
# case name | who | folder with or without a fake sudo | at a terminal | groups | os-release | packages offered
#   | expected exit status | expected text of stderr | expected line of the log | line the log must lack
cases=(
    "no sudo|user|nosudo|no|users||$offered_all|1|as root run: $install_line$||sudo"
    "sudo wants a password, no terminal|user|password|no|users sudo||$offered_all|1|as root run: $install_line$|^sudo -n true$|sudo apt-get"
    "sudo wants a password, at a terminal, sudo group|user|password|yes|users sudo||$offered_all|1||^sudo apt-get update$|"
    "sudo wants a password, at a terminal, no sudo group|user|password|yes|users||$offered_all|1|as root run: $install_line$||sudo apt-get"
    "sudo needs none|user|nopassword|no|users||$offered_all|0||$sudo_install $wanted$|"
    "sudo needs none, without recommends|user|nopassword|no|users||$offered_all|0||$sudo_install --no-install-recommends hexconv-test-bare$|"
    "a package the archive lacks|user|nopassword|no|users||${offered_all/hexconv-test-missing-package/}|1|offers no package hexconv-test-missing-package \\(of the groups testgroup\\); nothing was installed$||apt-get install"
    "as root|root|nosudo|no|root||$offered_all|0||^apt-get install -y $wanted$|sudo"
    "as root, without recommends|root|nosudo|no|root||$offered_all|0||^apt-get install -y --no-install-recommends hexconv-test-bare$|sudo"
    "Ubuntu 24.04 lacking a package, as root|root|nosudo|no|root|ubuntu-24.04|${offered_all/hexconv-test-second-package/}|1|^install-deps: Ubuntu 24.04.1 LTS's archive offers no package hexconv-test-second-package ||apt-get install"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name who folder terminal groups release offered status stderr_pattern log_pattern log_lacks \
        <<<"$entry"
    if [[ "$who" == root ]] && ((EUID != 0)); then
        echo "skip: $name (the suite is not run as root)"
        continue
    fi
    runner=("${as_user[@]}")
    [[ "$who" == root ]] && runner=()
    log="$work/logs/$folder.log"
    : >"$log"
    chmod 666 "$log"
    command=(env -i PATH="$work/$folder:$work/bin" SUDO_LOG="$log" OFFERED="$offered" GROUPS_OF_USER="$groups"
        HEXCONV_OS_RELEASE="${release:+$work/$release}" bash "$work/tree/scripts/install-deps"
        testgroup)
    : >"$work/stdout"
    : >"$work/stderr"
    chmod 666 "$work/stdout" "$work/stderr"
    set +e
    if [[ "$terminal" == yes ]]; then
        # script gives the command a terminal of its own as standard input. Its own input is a pipe held open
        # here, since at the end of its input script would end the session, and perhaps the command with it.
        "${runner[@]}" script -qec "$(printf '%q ' "${command[@]}") >$work/stdout 2>$work/stderr" /dev/null \
            <"$work/held-open" >/dev/null
    else
        "${runner[@]}" "${command[@]}" </dev/null >"$work/stdout" 2>"$work/stderr"
    fi
    actual=$?
    set -e
    ((actual == status)) || report "exit status $actual, expected $status"
    if [[ -n "$stderr_pattern" ]]; then
        [[ $(wc -l <"$work/stderr") -eq 1 ]] || report "not one line on stderr"
        grep -qE "$stderr_pattern" "$work/stderr" || report "stderr lacks /$stderr_pattern/"
    fi
    [[ -z "$log_pattern" ]] || grep -qE "$log_pattern" "$log" || report "the log lacks /$log_pattern/"
    [[ -z "$log_lacks" ]] || ! grep -qF "$log_lacks" "$log" || report "the log holds '$log_lacks'"
    [[ "$who" == root ]] || ! grep -q '^apt-get' "$log" || report "apt-get was run without sudo"
    echo "ok: $name"
done

# Names that are no group: each is one line naming the groups, and nothing is asked of sudo or apt. Beside
# the lists lie files that a path-like name would reach, as resources/window_font.txt lies in the real tree.
mkdir -p "$work/tree/resources"
echo 'U+0020..U+007E' >"$work/tree/resources/window_font.txt"
echo 'U+0020..U+007E' >"$work/window_font.txt"
cp "$work/tree/debian-packages/testgroup.txt" "$work/tree/debian-packages/unreadable.txt"
chmod 000 "$work/tree/debian-packages/unreadable.txt"
no_group() { echo "install-deps: no package group '$1'; the groups are: testgroup unreadable"; }
# case name | arguments, split at spaces | expected exit status | expected line of stderr
group_cases=(
    "a path into the tree|../resources/window_font|2|$(no_group ../resources/window_font)"
    "a path out of the tree|../../window_font|2|$(no_group ../../window_font)"
    "a list's file name|testgroup.txt|2|$(no_group testgroup.txt)"
    "a name with no list|hexconv-test-no-group|2|$(no_group hexconv-test-no-group)"
    "a group, then a name with no list|testgroup hexconv-test-no-group|2|$(no_group hexconv-test-no-group)"
    "an option for a name|-h|2|$(no_group -h)"
    "no name||2|usage: install-deps GROUP... (the groups: testgroup unreadable)"
    "a list the user cannot read|unreadable|1|install-deps: cannot read the package list of the group unreadable, $work/tree/scripts/../debian-packages/unreadable.txt"
)
log="$work/logs/nopassword.log"
for entry in "${group_cases[@]}"; do
    IFS='|' read -r name arguments status stderr_line <<<"$entry"
    read -ra arguments <<<"$arguments"
    : >"$log"
    set +e
    "${as_user[@]}" env -i PATH="$work/nopassword:$work/bin" SUDO_LOG="$log" OFFERED="$offered_all" \
        GROUPS_OF_USER=users bash "$work/tree/scripts/install-deps" "${arguments[@]}" </dev/null \
        >"$work/stdout" 2>"$work/stderr"
    actual=$?
    set -e
    ((actual == status)) || report "exit status $actual, expected $status"
    [[ "$(cat "$work/stderr")" == "$stderr_line" ]] || report "stderr is not: $stderr_line"
    [[ ! -s "$log" ]] || report "sudo or apt-get was run"
    echo "ok: $name"
done

