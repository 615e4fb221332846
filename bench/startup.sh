#!/usr/bin/env bash
# Start-up time (process start to the MapNotify of its window) and resident memory once shown, for hexconv
# and for the floor (a Qt window of the same size with one label), alternating runs, medians compared.
# Usage: startup.sh <build dir> [runs per program, default 11]
set -euo pipefail

if [[ -z "${HEXCONV_BENCH_INNER:-}" ]]; then
    export HEXCONV_BENCH_INNER=1
    exec xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" bash "$0" "$@"
fi

build=$1
runs=${2:-11}
export QT_QPA_PLATFORM=xcb LC_ALL=ko_KR.UTF-8 XDG_RUNTIME_DIR="$(mktemp -d)"
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
watch="$build/bench/map_watch"
settle_ms=500

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One unmeasured start of each warms the page cache and the font cache.
"$watch" "$settle_ms" "$build/app/hexconv" >/dev/null
"$watch" "$settle_ms" "$build/bench/floor_window" >/dev/null

program_runs=() floor_runs=()
for ((i = 0; i < runs; i++)); do
    program_runs+=("$("$watch" "$settle_ms" "$build/app/hexconv")")
    floor_runs+=("$("$watch" "$settle_ms" "$build/bench/floor_window")")
done

column() { printf '%s\n' "${@:2}" | awk -v c="$1" '{ print $c }' | median; }
program_map=$(column 1 "${program_runs[@]}")
floor_map=$(column 1 "${floor_runs[@]}")
program_rss=$(column 2 "${program_runs[@]}")
floor_rss=$(column 2 "${floor_runs[@]}")

awk -v pm="$program_map" -v fm="$floor_map" -v pr="$program_rss" -v fr="$floor_rss" -v n="$runs" 'BEGIN {
    printf "start-up, medians of %d alternating runs each\n", n
    printf "  time to map:     hexconv %7.1f ms   floor %7.1f ms   ratio %.2f (goal 1.10)\n", pm, fm, pm / fm
    printf "  resident memory: hexconv %7.0f KiB  floor %7.0f KiB  ratio %.2f (goal 1.10)\n", pr, fr, pr / fr
}'
