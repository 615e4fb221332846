# shellcheck shell=bash
# Shared by the Windows tests: a Wine prefix of the test's own, with a Korean locale and a chosen DPI, and
# a wineserver that lives as long as the prefix.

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

# A new prefix at <prefix>, its wineserver started once and kept (otherwise each Wine program starts one of
# its own and waits seconds for it), and its services up, so that the test's own programs start at once.
# Without a display: Wine needs none for this, and a window it opened without one would hang. Nothing
# started here keeps the caller's output open, or CTest would wait for it.
wine_prefix_start() { # wine_prefix_start <prefix> [dpi]
    local prefix=$1 dpi=${2:-96}
    rm -rf "$prefix"
    mkdir -p "$prefix/locale"
    wine_environment "$prefix"
    localedef -i ko_KR -f UTF-8 "$prefix/locale/ko_KR.UTF-8" || return
    # It lingers a minute after its last client, should nobody end it.
    wineserver -p60 </dev/null >/dev/null 2>&1
    DISPLAY='' timeout 120 "${korean[@]}" wineboot --init </dev/null >"$prefix/wineboot.log" 2>&1 ||
        { cat "$prefix/wineboot.log" >&2; return 1; }
    DISPLAY='' timeout 60 "${korean[@]}" wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels \
        /t REG_DWORD /d "$dpi" /f </dev/null >/dev/null 2>&1
}

# Ends every process of the prefix and its wineserver, then removes it.
wine_prefix_stop() { # wine_prefix_stop <prefix>
    local prefix=$1
    [[ -d "$prefix" ]] || return 0
    WINEPREFIX=$prefix timeout 30 wineserver -k 2>/dev/null || true
    WINEPREFIX=$prefix timeout 30 wineserver -w 2>/dev/null || true
    rm -rf "$prefix"
}
