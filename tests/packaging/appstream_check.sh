#!/usr/bin/env bash
# Runs appstreamcli with the given arguments (validate, validate-tree or compose), shows its report, and fails
# on any error or warning in it but one: AppStream 1.0 warns that the metainfo names no home page
# (url-homepage-missing, asv-url-homepage-missing in the composer's report). The project has no public home
# page yet, and a made-up one would send software centres' users to a page that is not the project's, so that
# warning is accepted, and no other. AppStream 0.16 does not ask for a home page.
# Usage: appstream_check.sh <appstreamcli arguments...>
set -euo pipefail
export LC_ALL=C.UTF-8
accepted='^ *W: ([^ ]+: )?(asv-)?url-homepage-missing( |$)'

# The composer colours its report even when told not to.
status=0
report=$(appstreamcli "$@" 2>&1 | sed 's/\x1b\[[0-9;]*m//g') || status=$?
echo "$report"
unaccepted=$(grep -E '^ *[EW]: ' <<<"$report" | grep -vE "$accepted" || true)
if [[ -n "$unaccepted" ]]; then
    echo "FAIL: appstreamcli $1 reports:" >&2
    echo "$unaccepted" >&2
    exit 1
fi
# A validator that failed must have failed on the accepted warning alone.
if ((status != 0)); then
    grep -qE "$accepted" <<<"$report" || { echo "FAIL: appstreamcli $1 failed with status $status" >&2; exit 1; }
    echo "ok: appstreamcli $1 failed on url-homepage-missing alone, accepted while the project has no home page"
fi
