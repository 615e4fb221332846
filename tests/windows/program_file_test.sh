#!/usr/bin/env bash
# The program file as it is shipped: static (it imports only Windows' own DLLs), with ASLR of high entropy
# and NX, no time stamp, and byte-identical when the same sources are built again in another folder.
# Usage: program_file_test.sh <source dir> <hexconv.exe>
set -euo pipefail
source_dir=$1
program=$2
objdump=x86_64-w64-mingw32-objdump
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

headers=$("$objdump" -p "$program")
imports=$(sed -n 's/^\tDLL Name: //p' <<<"$headers" | sort -f | tr '\n' ' ')
[[ "$imports" == "COMCTL32.dll GDI32.dll IMM32.dll KERNEL32.dll msvcrt.dll ole32.dll OLEACC.dll OLEAUT32.dll USER32.dll " ]] || fail "imports: $imports"
echo "ok: imports $imports"
for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
    grep -q "^[[:space:]]*$flag\$" <<<"$headers" || fail "no $flag"
done
echo "ok: ASLR (dynamic base, high entropy) and NX"
grep -q '^Time/Date[[:space:]]*Thu Jan  1 00:00:00 1970$' <<<"$headers" || fail "a time stamp: $(grep Time/Date <<<"$headers")"
echo "ok: no time stamp"

cmake --preset windows -S "$source_dir" -B "$work/build" >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log" >&2; fail "cannot configure a second build"; }
cmake --build "$work/build" --target hexconv >"$work/build.log" 2>&1 ||
    { cat "$work/build.log" >&2; fail "cannot build a second time"; }
cmp "$program" "$work/build/windows/hexconv.exe" || fail "a second build differs"
echo "ok: a second build in another folder is byte-identical"
echo "PASS"
