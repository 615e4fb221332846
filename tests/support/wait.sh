# shellcheck shell=bash
# Shared by the shell tests (through tests/e2e/e2e_lib.sh): waiting for a condition with a deadline, on behalf
# of a process whose end makes the wait pointless. `fail` is the sourcing test's.

# Whether a process runs: one that has ended but that its parent (this shell) has not waited for yet is
# still there, as a zombie. Read from /proc, after the parenthesised command name, which may hold spaces.
running() { # running <pid>
    local stat
    # (read, not $(<...): under set -e a missing file there ends the shell, whatever follows it)
    { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 1
    stat=${stat##*) }
    [[ "${stat%% *}" != Z ]]
}
ended() { ! running "$1"; } # ended <pid>, as a condition to wait for

# wait_for [<seconds>] <description> <pid> <command...>: runs the command every 50 ms until it succeeds, for
# at most <seconds> (10 by default: a native window's; a Wine program's first window takes longer); fails at
# once when process <pid> has ended, with its exit status.
wait_for() {
    local seconds=10
    if [[ "$1" =~ ^[0-9]+$ ]]; then
        seconds=$1
        shift
    fi
    local description=$1 watched=$2 status
    shift 2
    local deadline=$((SECONDS + seconds))
    while ((SECONDS <= deadline)); do
        "$@" && return 0
        if ! running "$watched"; then
            wait "$watched" && status=$? || status=$?
            fail "process $watched ended with status $status while waiting for $description"
        fi
        sleep 0.05
    done
    fail "timed out after $seconds s waiting for $description"
}
