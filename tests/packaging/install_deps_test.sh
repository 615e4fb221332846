#!/usr/bin/env bash
# Runs scripts/install-deps as a user without root against a package list that names missing packages (one
# with this release's LLVM version, one that apt's lists offer only where the release ships it), with no sudo,
# with a sudo that wants a password it cannot ask for, and with a sudo that needs none.
# Usage: install_deps_test.sh <source dir>
set -euo pipefail
export LC_ALL=C
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

# A copy of the script beside a list of its own, so that the real list and the real system stay untouched.
mkdir -p "$work/tree/scripts" "$work/tree/debian-packages" "$work/bin" "$work/nosudo" "$work/password" \
    "$work/nopassword"
cp "$source_dir/scripts/install-deps" "$source_dir/scripts/llvm-version" "$work/tree/scripts/"
cat >"$work/tree/debian-packages/testgroup.txt" <<'LIST'
# test list
bash
hexconv-test-missing-package
hexconv-test-{llvm}-missing
hexconv-test-shipped if-shipped
hexconv-test-unshipped if-shipped
LIST
llvm=$("$source_dir/scripts/llvm-version")
wanted="hexconv-test-missing-package hexconv-test-$llvm-missing hexconv-test-shipped"

# The script sees only the commands it needs and the fakes of each case, never the machine's own sudo or
# apt-get: the suite may run as a user whom the real sudo serves. apt's lists offer hexconv-test-shipped.
for command in bash dirname dpkg-query sed; do
    ln -s "$(command -v "$command")" "$work/bin/$command"
done
cat >"$work/bin/apt-cache" <<'FAKE'
#!/bin/bash
[[ "$1 $2" == "policy hexconv-test-shipped" ]] && printf '%s:\n  Installed: (none)\n  Candidate: 1.0\n' "$2"
exit 0
FAKE
cat >"$work/bin/apt-get" <<'FAKE'
#!/bin/bash
echo "apt-get $*" >>"$SUDO_LOG"
exit 1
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
chmod 755 "$work/bin/apt-cache" "$work/bin/apt-get" "$work/password/sudo" "$work/nopassword/sudo"

# The tests may run as root; the script is run as nobody, for whom it must not reach apt-get itself.
as_user=()
((EUID == 0)) && as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)

# case name | folder with or without a fake sudo | expected exit status | expected text of stderr | of the log
cases=(
    "no sudo|nosudo|1|as root run: apt-get install $wanted$|"
    "sudo wants a password|password|1|as root run: apt-get install $wanted$|^sudo -n true$"
    "sudo needs none|nopassword|0||^sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y $wanted$"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name folder status stderr_pattern log_pattern <<<"$entry"
    log="$work/$folder.log"
    : >"$log"
    chmod 666 "$log"
    set +e
    "${as_user[@]}" env -i PATH="$work/$folder:$work/bin" SUDO_LOG="$log" \
        bash "$work/tree/scripts/install-deps" testgroup </dev/null >"$work/stdout" 2>"$work/stderr"
    actual=$?
    set -e
    report() {
        echo "FAIL ($name): $1" >&2
        echo "stderr:" >&2; cat "$work/stderr" >&2
        echo "sudo log:" >&2; cat "$log" >&2
        exit 1
    }
    ((actual == status)) || report "exit status $actual, expected $status"
    if [[ -n "$stderr_pattern" ]]; then
        [[ $(wc -l <"$work/stderr") -eq 1 ]] || report "not one line on stderr"
        grep -qE "$stderr_pattern" "$work/stderr" || report "stderr lacks /$stderr_pattern/"
    fi
    [[ -z "$log_pattern" ]] || grep -qE "$log_pattern" "$log" || report "sudo was not asked /$log_pattern/"
    grep -q '^apt-get' "$log" && report "apt-get was run without sudo"
    grep -q 'apt-get' "$log" && [[ "$status" != 0 ]] && report "apt-get was run although the script failed"
    echo "ok: $name"
done
