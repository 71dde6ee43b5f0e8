#!/bin/bash
# barnvent outside a terminal, and its arguments: one clear line and exit 1 without a terminal,
# --help and --version exit 0, any other argument exit 2 with a one-line usage.
set -u
BARNVENT=${1:?usage: without_terminal.sh BARNVENT VERSION}
VERSION=${2:?usage: without_terminal.sh BARNVENT VERSION}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

expect_run() {
    local expected=$1
    shift
    "$@" >"$tmp/out" 2>"$tmp/err" </dev/null
    local status=$?
    [ "$status" = "$expected" ] || fail "$* ended with $status, not $expected; stderr: $(cat "$tmp/err")"
}

expect_run 1 "$BARNVENT"
[ "$(cat "$tmp/err")" = "barnvent: standard input and output must be a terminal" ] ||
    fail "without a terminal, stderr was: $(cat "$tmp/err")"
[ ! -s "$tmp/out" ] || fail "without a terminal, something went to stdout"

# Standard output a terminal is not enough: standard input must be one too, and the other way round.
if command -v script >/dev/null; then
    script -qec "\"$BARNVENT\" </dev/null; echo \"status=\$?\"" /dev/null >"$tmp/script" 2>&1
    grep -q "status=1" "$tmp/script" || fail "with input from /dev/null on a terminal: $(cat "$tmp/script")"
    script -qec "\"$BARNVENT\" >/dev/null; echo \"status=\$?\"" /dev/null >"$tmp/script" 2>&1
    grep -q "status=1" "$tmp/script" || fail "with output to /dev/null on a terminal: $(cat "$tmp/script")"
    # A terminal that cannot show a screen at all: one line and exit 1, no screen taken.
    for term in dumb no-such-terminal; do
        TERM=$term script -qec "\"$BARNVENT\"; echo \"status=\$?\"" /dev/null >"$tmp/script" 2>&1
        grep -q "status=1" "$tmp/script" || fail "TERM=$term: $(cat "$tmp/script")"
        grep -q "barnvent: .*(TERM=$term)" "$tmp/script" || fail "TERM=$term gave no message: $(cat "$tmp/script")"
    done
fi

expect_run 0 "$BARNVENT" --help
grep -q "^Usage: barnvent" "$tmp/out" || fail "--help shows no usage"
[ ! -s "$tmp/err" ] || fail "--help wrote to stderr"

expect_run 0 "$BARNVENT" --version
[ "$(cat "$tmp/out")" = "barnvent $VERSION" ] || fail "--version said: $(cat "$tmp/out")"

for bad in -x --helps extra "--help --version"; do
    # shellcheck disable=SC2086 # the last case is two arguments
    expect_run 2 "$BARNVENT" $bad
    [ "$(wc -l <"$tmp/err")" = 1 ] || fail "a bad argument ($bad) gave not one line: $(cat "$tmp/err")"
    grep -q "usage: barnvent" "$tmp/err" || fail "a bad argument ($bad) gave no usage"
    [ ! -s "$tmp/out" ] || fail "a bad argument ($bad) wrote to stdout"
done
echo "PASS"
