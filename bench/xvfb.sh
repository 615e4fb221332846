# shellcheck shell=bash
# Sourced by the benchmarks: an X server of their own. Xvfb picks a free display itself and writes its number,
# so that runs started side by side do not race for one; it never resets, as it would whenever its last client
# leaves, refusing a connection that arrives meanwhile.

# start_xvfb <folder>: starts Xvfb, its display number written into <folder>; sets DISPLAY and xvfb_pid (the
# caller stops it).
start_xvfb() {
    Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$1/display" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 200); do
        [[ -s "$1/display" ]] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.05
    done
    if [[ ! -s "$1/display" ]]; then
        echo "${0##*/}: Xvfb did not start" >&2
        return 1
    fi
    DISPLAY=":$(<"$1/display")"
    export DISPLAY
}
