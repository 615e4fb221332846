#!/usr/bin/env bash
# Runs scripts/test-on against mirrors of the test's own (file:// folders with one release's Release or
# InRelease file, and a local port that refuses connections), without root and without network: a release
# the mirror lacks, a name that is no release's, an unreachable mirror and a misgiven --mirror are each one
# line and a status of their own, said before root is asked for and with nothing made; a release the mirror
# has goes on to ask for root.
# Usage: test_on_test.sh <source dir>
set -euo pipefail
export LC_ALL=C
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

# A copy of test-on whose install-deps, like the sudo and mmdebstrap that the script finds first on its PATH,
# only logs that it was reached and fails: past the release's check the script goes no further, as root or
# not, and the machine's cache, roots and packages stay untouched.
mkdir -p "$work/tree/scripts" "$work/bin" "$work/tmp" "$work/mirror/dists/trixie" "$work/signed/dists/bookworm"
cp "$source_dir/scripts/test-on" "$work/tree/scripts/"
for fake in "$work/tree/scripts/install-deps" "$work/bin/sudo" "$work/bin/mmdebstrap"; do
    # shellcheck disable=SC2016 # expanded by the fake
    printf '#!/bin/bash\necho "%s $*" >>"$REACHED_LOG"\nexit 3\n' "${fake##*/}" >"$fake"
    chmod 755 "$fake"
done
echo 'Codename: trixie' >"$work/mirror/dists/trixie/Release"
echo 'Codename: bookworm' >"$work/signed/dists/bookworm/InRelease"
chmod -R a+rX "$work"
mirror=file://$work/mirror
log=$work/reached.log
names="a release is named as bookworm (Debian 12) or trixie (Debian 13)"

# case name | arguments, split at spaces | expected exit status | expected line of stderr (none when the
#   script goes on to root; ending in "..." where apt's own words follow, which differ between releases) |
#   whether root's part was reached
cases=(
    "a release the mirror lacks|--mirror $mirror bogus|2|test-on: the mirror $mirror has no release 'bogus' (neither dists/bogus/InRelease nor Release); $names|no"
    "a release with a Release file only|--mirror $mirror trixie|3||yes"
    "a release with an InRelease file only|--mirror file://$work/signed bookworm|3||yes"
    "a mirror's URI ending in a slash, as --mirror=URI|--mirror=$mirror/ trixie|3||yes"
    "--mirror after the command|trixie scripts/test --mirror $mirror|3||yes"
    "the mirror lacks it, after the command|bogus true --and false --mirror $mirror|2|test-on: the mirror $mirror has no release 'bogus' (neither dists/bogus/InRelease nor Release); $names|no"
    "a path for a release|--mirror $mirror ../trixie|2|test-on: '../trixie' is no release's name; $names|no"
    "a release in capitals|--mirror $mirror Trixie|2|test-on: 'Trixie' is no release's name; $names|no"
    "--mirror without a URI|trixie --mirror|2|test-on: --mirror without a URI|no"
    "a mirror that refuses connections|--mirror http://127.0.0.1:1/debian trixie|1|test-on: cannot tell whether http://127.0.0.1:1/debian has the release trixie: ...|no"
)
report() {
    echo "FAIL ($name): $1" >&2
    echo "stdout:" >&2; cat "$work/stdout" >&2
    echo "stderr:" >&2; cat "$work/stderr" >&2
    echo "reached:" >&2; cat "$log" >&2
    exit 1
}
for entry in "${cases[@]}"; do
    IFS='|' read -r name arguments status stderr_line reaches_root <<<"$entry"
    read -ra arguments <<<"$arguments"
    : >"$log"
    chmod 666 "$log"
    set +e
    env -i PATH="$work/bin:/usr/bin:/bin" TMPDIR="$work/tmp" REACHED_LOG="$log" \
        bash "$work/tree/scripts/test-on" "${arguments[@]}" </dev/null >"$work/stdout" 2>"$work/stderr"
    actual=$?
    set -e
    ((actual == status)) || report "exit status $actual, expected $status"
    if [[ -n "$stderr_line" ]]; then
        said=$(cat "$work/stderr")
        if [[ "$stderr_line" == *... ]]; then
            [[ "$said" == "${stderr_line%...}"?* && "$said" != *$'\n'* ]] || report "stderr is not: $stderr_line"
        else
            [[ "$said" == "$stderr_line" ]] || report "stderr is not: $stderr_line"
        fi
    fi
    if [[ "$reaches_root" == yes ]]; then
        grep -qE '^(sudo|install-deps roots$)' "$log" || report "neither sudo nor install-deps was reached"
        ! grep -q '^mmdebstrap' "$log" || report "mmdebstrap was run"
    else
        [[ ! -s "$log" ]] || report "the script went on past the release's check"
    fi
    [[ -z "$(ls -A "$work/tmp")" ]] || report "the check left files in TMPDIR: $(ls -A "$work/tmp")"
    echo "ok: $name"
done
