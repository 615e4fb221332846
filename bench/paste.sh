#!/usr/bin/env bash
# A paste into an input box of the real hexconv on Xvfb: the time from Ctrl+V until the window answers again
# (bench/paste_probe), and the resident memory above the fresh window, for pastes of 32 KiB, 1 MiB and 10 MiB
# served by xclip; each run starts a fresh window, and the medians are printed. Then the CPU an idle window
# uses over 5 s with a full box that has the focus (its cursor blinking), against one with an empty box.
# Usage: paste.sh <build dir with HEXCONV_BUILD_BENCH> [runs per size, default 5]
set -euo pipefail

build=$1
runs=${2:-5}
hexconv="$build/qt/hexconv"
probe="$build/bench/paste_probe"
[[ -x "$hexconv" && -x "$probe" ]] || {
    echo "paste.sh: build $build with -DHEXCONV_BUILD_BENCH=ON first" >&2
    exit 2
}

work=$(mktemp -d)
server_pid='' program_pid='' clipboard_pid=''
stop() { # stop <pid>: ends one process this script started
    if [[ -n "$1" ]]; then
        kill "$1" 2>/dev/null || true
        wait "$1" 2>/dev/null || true
    fi
}
cleanup() {
    stop "$clipboard_pid"
    stop "$program_pid"
    stop "$server_pid"
    rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source-path=SCRIPTDIR source=xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
start_xvfb "$work"
server_pid=$xvfb_pid
# A Korean locale name picks code page 949 in the program; the locale itself need not be installed.
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work"
unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_FONT_DPI QT_SCREEN_SCALE_FACTORS

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
status_kib() { awk -v key="$2:" '$1 == key { print $2 }' "/proc/$1/status"; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; } # utime + stime

window=''
start_window() { # a fresh hexconv with the focus in the first panel's input box
    LC_ALL=ko_KR.UTF-8 "$hexconv" &
    program_pid=$!
    window=$(xdotool search --sync --onlyvisible --pid "$program_pid" | head -n 1)
    "$probe" ping "$window" >/dev/null
    xdotool windowfocus --sync "$window"
    xdotool mousemove --window "$window" 138 45 click 1 # Text1(0)
    "$probe" ping "$window" >/dev/null
    sleep 0.5 # let start-up work (fonts, the first paint) settle before the memory is read
}

serve_clipboard() { # serve_clipboard <file>
    stop "$clipboard_pid"
    xclip -quiet -selection clipboard -i "$1" >/dev/null 2>&1 &
    clipboard_pid=$!
    for _ in $(seq 100); do
        [[ "$(xclip -o -selection clipboard 2>/dev/null | head -c 1)" == 1 ]] && return 0
        sleep 0.05
    done
    echo "paste.sh: xclip does not serve the clipboard" >&2
    exit 1
}

box_length() { # the focused box's length, read back through the clipboard
    xdotool key --clearmodifiers ctrl+a ctrl+c
    "$probe" ping "$window" >/dev/null
    xclip -o -selection clipboard 2>/dev/null | wc -c
}

idle_percent() { # idle_percent: CPU of the window over 5 s, in per cent of one core
    local before after
    before=$(cpu_ticks "$program_pid")
    sleep 5
    after=$(cpu_ticks "$program_pid")
    awk -v t="$((after - before))" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.1f", 100 * t / hz / 5 }'
}

declare -A sizes=([32KiB]=32768 [1MiB]=1048576 [10MiB]=10485760)
echo "paste into an input box, medians of $runs runs, each in a fresh window"
for size in 32KiB 1MiB 10MiB; do
    head -c "${sizes[$size]}" /dev/zero | tr '\0' '1' >"$work/paste"
    times=() added=() peaks=()
    for ((i = 0; i < runs; i++)); do
        start_window
        fresh=$(status_kib "$program_pid" VmRSS)
        serve_clipboard "$work/paste"
        times+=("$("$probe" paste "$window")")
        sleep 0.5
        added+=("$(($(status_kib "$program_pid" VmRSS) - fresh))")
        peaks+=("$(($(status_kib "$program_pid" VmHWM) - fresh))")
        if ((i == runs - 1)) && [[ $size == 10MiB ]]; then
            full_idle=$(idle_percent)
        fi
        length=$(box_length)
        ((length == 32767)) || {
            echo "paste.sh: the box holds $length characters after the $size paste, not 32767" >&2
            exit 1
        }
        stop "$program_pid"
        program_pid=''
    done
    awk -v s="$size" -v t="$(printf '%s\n' "${times[@]}" | median)" \
        -v a="$(printf '%s\n' "${added[@]}" | median)" -v p="$(printf '%s\n' "${peaks[@]}" | median)" 'BEGIN {
        printf "  %-6s  answering again after %7.1f ms   resident +%6.0f KiB once settled, peak +%6.0f KiB\n", s, t, a, p
    }'
done

start_window
empty_idle=$(idle_percent)
stop "$program_pid"
program_pid=''
echo "idle window, 5 s, focus in the input box"
echo "  full box (32767 characters): ${full_idle}% of a core   empty box: ${empty_idle}% of a core"
echo "goals: 32 KiB <= 50 ms, 1 MiB <= 200 ms, 10 MiB <= 1000 ms; <= 10 MB above the fresh window; idle < 5%"
