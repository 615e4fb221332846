#!/usr/bin/env bash
# Start-up of hexconv against the floor (a Qt window of the same size with one label), under Xvfb, with no
# locale variables and with a Korean locale:
# - instructions executed from exec until the window is mapped: callgrind, with its counters written out
#   when the program enters xcb_map_window, the request that maps the window; repeatable to well under 1 %;
# - CPU time to the map request (all threads, the process's CPU clock) and the minor page faults by
#   then (each one a page of fresh memory or of a file mapped, which costs CPU time that no instruction count
#   shows), read by bench/map_mark.so inside the program; time to the X server's MapNotify and resident
#   memory once shown: bench/map_watch, in alternating runs, every other pair starting with the floor.
# Each figure is a median with its spread (min-max); a ratio is hexconv's median over the floor's, with the
# spread of the ratios of the alternating pairs, then the pairs' geometric mean ratio with its standard error.
# Usage: startup.sh <build dir> [runs per program, default 21] [callgrind runs per program, default 3]
set -euo pipefail

build=$1
runs=${2:-21}
counted_runs=${3:-3}
programs=("$build/qt/hexconv" "$build/bench/floor_window")
watch="$build/bench/map_watch"
settle_ms=500
XDG_RUNTIME_DIR=$(mktemp -d)
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR
scratch=$(mktemp -d)
xvfb_pid=''
trap 'kill "$xvfb_pid" 2>/dev/null; rm -rf "$XDG_RUNTIME_DIR" "$scratch"' EXIT
# shellcheck source-path=SCRIPTDIR source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
start_xvfb "$scratch"
unset LANG LANGUAGE LC_ALL LC_CTYPE LC_MESSAGES

# Instructions from exec to the map request. callgrind writes its first dump on entering xcb_map_window;
# the program is then stopped.
instructions_to_map() {
    local out="$scratch/callgrind" pid dump
    rm -f "$out".*
    valgrind --tool=callgrind --dump-before=xcb_map_window --callgrind-out-file="$out.%p" "$1" \
        >/dev/null 2>&1 &
    pid=$!
    dump="$out.$pid.1"
    for ((tries = 0; tries < 1200; tries++)); do
        [[ -f "$dump" ]] && grep -q '^totals:' "$dump" && break
        sleep 0.05
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk '/^totals:/ { print $2 }' "$dump"
}

# Median, min and max of the numbers on standard input.
stats() { sort -g | awk '{ v[NR] = $1 } END {
    printf "%s %s %s\n", (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2, v[1], v[NR] }'; }

# One line: what, unit, goal, then the hexconv and floor values of the alternating runs, one pair a line.
report() {
    local what=$1 unit=$2 goal=$3 pairs=$4 scale=${5:-1}
    read -r pm pmin pmax < <(awk '{ print $1 }' <<<"$pairs" | stats)
    read -r fm fmin fmax < <(awk '{ print $2 }' <<<"$pairs" | stats)
    read -r _ rmin rmax < <(awk '{ print $1 / $2 }' <<<"$pairs" | stats)
    # The pairs' geometric mean ratio and its standard error: how far from 1 the difference is, in the
    # noise's own terms.
    read -r paired error < <(awk '{ d = log($1 / $2); n++; sum += d; squares += d * d }
        END { m = sum / n; v = n > 1 ? (squares - n * m * m) / (n - 1) : 0
              printf "%.3f %.3f\n", exp(m), exp(m) * sqrt((v > 0 ? v : 0) / n) }' <<<"$pairs")
    awk -v w="$what" -v u="$unit" -v g="$goal" -v s="$scale" -v pm="$pm" -v pmin="$pmin" -v pmax="$pmax" \
        -v fm="$fm" -v fmin="$fmin" -v fmax="$fmax" -v rmin="$rmin" -v rmax="$rmax" -v paired="$paired" \
        -v error="$error" 'BEGIN {
        printf "  %-16s hexconv %9.2f %s (%.2f-%.2f)  floor %9.2f %s (%.2f-%.2f)  ratio %.3f (%.3f-%.3f, goal %s)  paired %.3f ±%.3f\n",
            w, pm / s, u, pmin / s, pmax / s, fm / s, u, fmin / s, fmax / s, pm / fm, rmin, rmax, g, paired, error
    }'
}

start_watched() { "$watch" "$settle_ms" "$1" || true; }

measure() {
    # One unmeasured start of each warms the page cache and the font cache.
    for program in "${programs[@]}"; do "$watch" "$settle_ms" "$program" >/dev/null; done
    local watched="" counted="" pair first second
    for ((i = 0; i < runs; i++)); do
        # A start that fails (the X server busy, say) is repeated, so that every pair is complete. Every
        # other pair starts the floor first, so that neither program always follows the other.
        pair=""
        until [[ $(wc -w <<<"$pair") -eq 8 ]]; do
            if ((i % 2 == 0)); then
                first=$(start_watched "${programs[0]}")
                second=$(start_watched "${programs[1]}")
            else
                second=$(start_watched "${programs[1]}")
                first=$(start_watched "${programs[0]}")
            fi
            pair="$first $second"
        done
        watched+="$pair"$'\n'
    done
    for ((i = 0; i < counted_runs; i++)); do
        counted+="$(instructions_to_map "${programs[0]}") $(instructions_to_map "${programs[1]}")"$'\n'
    done
    watched=${watched%$'\n'} counted=${counted%$'\n'}
    report "instructions" "M  " 1.00 "$counted" 1e6
    report "CPU to map" "ms " 1.00 "$(awk '{ print $3, $7 }' <<<"$watched")"
    report "wall to map" "ms " 1.00 "$(awk '{ print $1, $5 }' <<<"$watched")"
    report "resident memory" "MiB" 1.06 "$(awk '{ print $2, $6 }' <<<"$watched")" 1024
    report "page faults" "k  " - "$(awk '{ print $4, $8 }' <<<"$watched")" 1000
}

echo "start-up to the window's map, $runs alternating runs each ($counted_runs under callgrind), medians (min-max)"
echo " no locale variables"
measure
echo " LC_ALL=ko_KR.UTF-8"
LC_ALL=ko_KR.UTF-8 measure
