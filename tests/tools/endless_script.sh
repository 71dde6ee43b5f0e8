#!/bin/bash
# Keys from sources without end, through a pipe as a user would give them: the run ends, with
# exit code 2 and one line naming the bound or the fault.
set -u
render=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

check() { # what the message must say, then the command whose output is the script
    local expected=$1
    shift
    local err status
    err=$("$@" 2>/dev/null | "$render" --keys - --out "$out" 2>&1 >/dev/null)
    status=$?
    [ "$status" = 2 ] || { echo "FAIL: $* | barnvent-render gave exit $status, not 2"; exit 1; }
    grep -qF -- "$expected" <<<"$err" || { echo "FAIL: $*: '$err' does not say '$expected'"; exit 1; }
    [ "$(wc -l <<<"$err")" = 1 ] || { echo "FAIL: $*: more than one line: $err"; exit 1; }
}

check "more than 100000 keys" yes n
check "longer than 1000000 bytes" yes ''
check "line 1, column 1: control character 0x00" cat /dev/zero
check "line 1, column 2: byte 0xFF is not UTF-8" sh -c 'while :; do printf "n\377"; done'
[ -z "$(ls -A "$out")" ] || { echo "FAIL: files were written: $(ls "$out")"; exit 1; }
echo PASS
