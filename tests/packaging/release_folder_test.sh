#!/usr/bin/env bash
# scripts/release's check of the folder it is given, and nothing after it: a copy of the script runs beside an
# install-deps of the test's own, which it reaches only once the folder has passed, and which stops it there
# with status 3. A new or empty folder, and one that an earlier release filled, are taken, the earlier files
# removed; a folder that holds anything else is refused with status 2 and one line naming what it holds, and
# it and its neighbours are left as they were.
# Usage: release_folder_test.sh <source dir>
set -euo pipefail
export LC_ALL=C
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/tree/scripts" "$work/cases"
cp "$source_dir/scripts/release" "$work/tree/scripts/"
printf '#!/bin/sh\nexit 3\n' >"$work/tree/scripts/install-deps"
chmod +x "$work/tree/scripts/install-deps"
export DEBFULLNAME='Release Test' DEBEMAIL=release-test@hexconv.invalid

# The files an earlier release left in <folder>, and their SHA256SUMS.
earlier_release() { # earlier_release <folder>
    local name
    mkdir -p "$1"
    for name in hexconv_1.0.0_amd64.deb hexconv.exe hexconv-1.0.0-setup.exe hexconv-1.0.0-windows-x64.zip \
        hexconv-1.0.0.tar.gz; do
        echo "$name" >"$1/$name"
    done
    (cd "$1" && sha256sum -- *.deb *.exe *.zip *.tar.gz >SHA256SUMS)
}

# Each case makes the folder `out` (or not) in the current folder, its case's own; files beside it stand
# for the user's other files.
new() { :; }
empty() { mkdir out; }
earlier() { earlier_release out; }
earlier_and_notes() { earlier_release out && echo notes >out/notes.txt; }
earlier_and_hidden() { earlier_release out && echo hidden >out/.hidden; }
earlier_and_subfolder() { earlier_release out && mkdir out/photos && echo photo >out/photos/1.jpg; }
earlier_and_unlisted() { earlier_release out && echo old >out/hexconv-0.9.0.tar.gz; }
earlier_edited() { earlier_release out && echo edited >>out/hexconv.exe; }
earlier_linked() { earlier_release out && mv out/hexconv.exe mine.exe && ln -s ../mine.exe out/hexconv.exe; }
downloads() { mkdir out && echo iso >out/debian.iso && (cd out && sha256sum debian.iso >SHA256SUMS); }
sums_outside() { mkdir out && echo mine >mine.txt && (cd out && sha256sum ../mine.txt >SHA256SUMS); }
empty_sums() { mkdir out && : >out/SHA256SUMS; }
no_sums() { mkdir out && echo exe >out/hexconv.exe; }
a_file() { echo mine >out; }

# case | taken or refused | what the refusal names
cases=(
    "new | taken |"
    "empty | taken |"
    "earlier | taken |"
    "earlier_and_notes | refused | (notes.txt)"
    "earlier_and_hidden | refused | (.hidden)"
    "earlier_and_subfolder | refused | (photos)"
    "earlier_and_unlisted | refused | (hexconv-0.9.0.tar.gz)"
    "earlier_edited | refused | hexconv.exe"
    "earlier_linked | refused | hexconv.exe"
    "downloads | refused | debian.iso"
    "sums_outside | refused | (SHA256SUMS)"
    "empty_sums | refused | (SHA256SUMS)"
    "no_sums | refused | (hexconv.exe)"
    "a_file | refused | is not a folder"
)

# Every entry under the current folder, with its type, size and content.
snapshot() {
    find . -printf '%p %y %s %l\n' | sort
    find . -type f -exec sha256sum {} + | sort
}

failures=0
for entry in "${cases[@]}"; do
    IFS='|' read -r name expected named <<<"$entry"
    name=$(xargs <<<"$name")
    expected=$(xargs <<<"$expected")
    named=$(sed 's/^ *//; s/ *$//' <<<"$named")
    dir=$work/cases/$name
    mkdir "$dir"
    cd "$dir"
    "$name"
    before=$(snapshot)
    status=0
    bash "$work/tree/scripts/release" out >"$work/stdout" 2>"$work/stderr" || status=$?
    message=$(<"$work/stderr")
    case $expected in
    taken)
        if ((status != 3)); then
            echo "FAIL: $name: status $status, not past the folder check: $message" >&2
            failures=$((failures + 1))
        elif [[ -e out && -n "$(find out -mindepth 1)" ]]; then
            echo "FAIL: $name: the earlier files are still there: $(find out -mindepth 1 | paste -sd ' ')" >&2
            failures=$((failures + 1))
        fi
        ;;
    refused)
        if ((status != 2)); then
            echo "FAIL: $name: status $status, not refused (2): $message" >&2
            failures=$((failures + 1))
        elif [[ "$message" != release:* || "$message" == *$'\n'* || "$message" != *"$named"* ]]; then
            echo "FAIL: $name: the refusal should be one line that names '$named': $message" >&2
            failures=$((failures + 1))
        elif [[ "$(snapshot)" != "$before" ]]; then
            echo "FAIL: $name: refused, but the files changed:" >&2
            diff <(echo "$before") <(snapshot) >&2 || true
            failures=$((failures + 1))
        fi
        ;;
    esac
done
((failures == 0)) || { echo "FAIL: $failures of ${#cases[@]} folders" >&2; exit 1; }
echo "all ${#cases[@]} folders as expected"
