#!/usr/bin/env bash
# Runs scripts/install-deps as a user without root against a package list that names a missing package, with
# no sudo, with a sudo that wants a password it cannot ask for, and with a sudo that needs none.
# Usage: install_deps_test.sh <source dir>
set -euo pipefail
export LC_ALL=C
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

# A copy of the script beside a list of its own, so that the real list and the real system stay untouched.
mkdir -p "$work/tree/scripts" "$work/tree/debian-packages" "$work/nosudo" "$work/password" "$work/nopassword"
cp "$source_dir/scripts/install-deps" "$work/tree/scripts/"
printf '# test list\nbash\nhexconv-test-missing-package\n' >"$work/tree/debian-packages/testgroup.txt"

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
chmod 755 "$work/password/sudo" "$work/nopassword/sudo"

# The tests may run as root; the script is run as nobody, for whom it must not reach apt-get itself.
as_user=()
((EUID == 0)) && as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)

# case name | folder with or without a fake sudo | expected exit status | expected text of stderr | of the log
cases=(
    "no sudo|nosudo|1|as root run: apt-get install hexconv-test-missing-package$|"
    "sudo wants a password|password|1|as root run: apt-get install hexconv-test-missing-package$|^sudo -n true$"
    "sudo needs none|nopassword|0||sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y hexconv-test-missing-package$"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name folder status stderr_pattern log_pattern <<<"$entry"
    log="$work/$folder.log"
    : >"$log"
    chmod 666 "$log"
    set +e
    "${as_user[@]}" env -i PATH="$work/$folder:/usr/sbin:/usr/bin:/sbin:/bin" SUDO_LOG="$log" \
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
    grep -q 'apt-get' "$log" && [[ "$status" != 0 ]] && report "apt-get was run although the script failed"
    echo "ok: $name"
done
