#!/bin/bash
# scripts/install-packages on a machine where some packages are missing, with dpkg-query,
# apt-get, sudo and id standing in for the real ones: it installs exactly what is missing of
# its group, through sudo when not root, and runs nothing when everything is there.
set -u
script=${1:?usage: install_packages.sh SCRIPTS_DIR}/install-packages
list=$(dirname "$script")/packages.txt
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

mkdir "$tmp/bin"
cat >"$tmp/bin/dpkg-query" <<'FAKE'
#!/bin/bash
package=${!#}
grep -qxF "$package" "$FAKE_INSTALLED" && echo "install ok installed"
exit 0
FAKE
cat >"$tmp/bin/apt-get" <<'FAKE'
#!/bin/bash
echo "apt-get $*" >>"$FAKE_LOG"
FAKE
cat >"$tmp/bin/sudo" <<'FAKE'
#!/bin/bash
echo "sudo" >>"$FAKE_LOG"
"$@"
FAKE
cat >"$tmp/bin/id" <<'FAKE'
#!/bin/bash
echo "$FAKE_UID"
FAKE
chmod +x "$tmp/bin"/*
export FAKE_INSTALLED=$tmp/installed FAKE_LOG=$tmp/log

packages() { # the packages of the list whose group matches the pattern
    grep -v '^#' "$list" | awk -v pattern="$1" '$1 ~ pattern { print $2 }'
}
run() { # uid, group
    : >"$FAKE_LOG"
    FAKE_UID=$1 PATH="$tmp/bin:$PATH" bash "$script" "$2" >"$tmp/out" 2>&1 || fail "install-packages $2 failed: $(cat "$tmp/out")"
}

build=$(packages '^build$' | xargs)
all=$(packages '^(build|test)$' | xargs)
[ -n "$build" ] && [ "$build" != "$all" ] || fail "the list has no build or no test packages"

# Nothing installed, as root: one update and one install of the whole group, no sudo.
: >"$FAKE_INSTALLED"
run 0 build
[ "$(cat "$FAKE_LOG")" = "apt-get update
apt-get install -y --no-install-recommends $build" ] || fail "as root, build ran: $(cat "$FAKE_LOG")"

# Some installed, not root: only the missing ones of both groups, through sudo.
packages '^(build|test)$' | sed -n '1p;3p;$p' >"$FAKE_INSTALLED"
expected=$(packages '^(build|test)$' | sed '1d;3d;$d' | xargs)
run 1000 test
[ "$(cat "$FAKE_LOG")" = "sudo
apt-get update
sudo
apt-get install -y --no-install-recommends $expected" ] || fail "not root, test ran: $(cat "$FAKE_LOG")"

# Everything there: a second run runs nothing.
packages '^(build|test)$' >"$FAKE_INSTALLED"
run 1000 test
[ ! -s "$FAKE_LOG" ] || fail "with everything installed it ran: $(cat "$FAKE_LOG")"
grep -q "all there" "$tmp/out" || fail "it did not say that everything is there"
echo PASS
