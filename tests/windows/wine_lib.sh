# shellcheck shell=bash
# Shared by the Windows tests: a Wine prefix of the test's own, with a Korean locale and a chosen DPI, and
# a wineserver that lives as long as the prefix. The tests source e2e_lib.sh first, and wait with its
# wait_for (tests/support/wait.sh), giving a Wine program's first window a deadline of its own.

# Every Wine program of the test runs in this environment: the prefix, Wine's messages off and no downloads
# of Mono or Gecko; the locale variables that would come before LANG are unset. Each Wine program starts
# through "${korean[@]}", which sets the Korean locale: Wine takes the ANSI code page (949) and the names of
# Unix files from it, and it must exist, so it is generated into the prefix (see wine_prefix_start). It is
# set for Wine's programs alone, since the shell would warn about a locale it cannot load.
wine_environment() { # wine_environment <prefix>
    export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    unset LC_ALL LC_CTYPE LC_MESSAGES LANGUAGE
    korean=(env LOCPATH="$1/locale" LANG=ko_KR.UTF-8)
}

# A new prefix at <prefix> at the given DPI, on a virtual desktop of the given size or none, its wineserver
# started once and kept (otherwise each Wine program starts one of its own and waits seconds for it), and its
# services up, so that the test's own programs start at once. On the caller's DISPLAY, or without one when
# it is empty (a window Wine opened without a display would hang). A virtual desktop holds every program of
# the prefix: it draws the windows' title bars (there is no window manager) and the probe, on the same
# desktop, finds the window. Nothing started here keeps the caller's output open, or CTest would wait for it.
wine_prefix_start() { # wine_prefix_start <prefix> <dpi> [<width>x<height>]
    local prefix=$1 dpi=$2 desktop=${3:-}
    rm -rf "$prefix"
    mkdir -p "$prefix/locale"
    wine_environment "$prefix"
    localedef -i ko_KR -f UTF-8 "$prefix/locale/ko_KR.UTF-8" || return
    wine_server_start
    wine_quietly 120 wineboot --init || return
    wine_quietly 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f || return
    # Wine has no 굴림체. In its place the fixed-pitch Korean font the Linux window takes, whatever other
    # fonts are installed (left to itself, Wine may take a coding font whose dotted zeros join into a bar).
    local name
    for name in 굴림체 GulimChe; do
        wine_quietly 60 wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$name" \
            /d "Noto Sans Mono CJK KR" /f || return
    done
    if [[ -n "$desktop" ]]; then
        wine_quietly 60 wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f || return
        wine_quietly 60 wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$desktop" /f ||
            return
        # The desktop that wineboot opened is not the virtual one: the prefix starts again.
        WINEPREFIX=$prefix timeout 30 wineserver -k 2>/dev/null || true
        WINEPREFIX=$prefix timeout 30 wineserver -w 2>/dev/null || true
        wine_server_start
        wine_quietly 120 wineboot || return
    fi
}

wine_server_start() { # lingers a minute after its last client, should nobody end it
    wineserver -p60 </dev/null >/dev/null 2>&1
}

# Runs a Wine command with a deadline, its output in the prefix's log, shown should it fail.
wine_quietly() { # wine_quietly <seconds> <command...>
    local seconds=$1
    shift
    timeout "$seconds" "${korean[@]}" "$@" </dev/null >>"$WINEPREFIX/wine.log" 2>&1 ||
        { cat "$WINEPREFIX/wine.log" >&2; return 1; }
}

# Ends every process of the prefix and its wineserver, then removes it.
wine_prefix_stop() { # wine_prefix_stop <prefix>
    local prefix=$1
    [[ -d "$prefix" ]] || return 0
    WINEPREFIX=$prefix timeout 30 wineserver -k 2>/dev/null || true
    WINEPREFIX=$prefix timeout 30 wineserver -w 2>/dev/null || true
    rm -rf "$prefix"
}

# A Windows path to a Unix file, through the drive Wine maps to the root.
windows_path() { # windows_path <unix path>
    local absolute
    absolute=$(realpath "$1")
    printf 'Z:%s' "${absolute//\//\\}"
}

# The test's own Xvfb and, on it, a prefix at the given DPI with an 800x600 virtual desktop, in
# $scratch/prefix; both end with the test.
# shellcheck disable=SC2154 # scratch and display are e2e_lib.sh's, which the tests source first
start_wine_desktop() { # start_wine_desktop <dpi>
    prefix=$scratch/prefix
    trap 'wine_prefix_stop "$prefix"; cleanup' EXIT
    start_xvfb
    export DISPLAY=$display
    wine_prefix_start "$prefix" "$1" 800x600
}
