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
# Asked for what the installed packages provide: the lines of $FAKE_PROVIDES.
if [[ $* == *Provides* ]]; then
    cat "$FAKE_PROVIDES"
    exit 0
fi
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
export FAKE_INSTALLED=$tmp/installed FAKE_LOG=$tmp/log FAKE_PROVIDES=$tmp/provides
: >"$FAKE_PROVIDES"

packages() { # the packages of the list whose group matches the pattern
    grep -v '^#' "$list" | awk -v pattern="$1" '$1 ~ pattern { print $2 }'
}
run() { # uid, group
    : >"$FAKE_LOG"
    FAKE_UID=$1 PATH="$tmp/bin:$PATH" bash "$script" "$2" >"$tmp/out" 2>&1 || fail "install-packages $2 failed: $(cat "$tmp/out")"
}

build=$(packages '^build$' | xargs)
all=$(packages '^(build|web|test)$' | xargs)
[ -n "$build" ] && [ "$build" != "$all" ] || fail "the list has no build or no test packages"

# Nothing installed, as root: one update and one install of the whole group, no sudo.
: >"$FAKE_INSTALLED"
run 0 build
[ "$(cat "$FAKE_LOG")" = "apt-get update
apt-get install -y --no-install-recommends $build" ] || fail "as root, build ran: $(cat "$FAKE_LOG")"

# Some installed, not root: only the missing ones of both groups, through sudo.
packages '^(build|web|test)$' | sed -n '1p;3p;$p' >"$FAKE_INSTALLED"
expected=$(packages '^(build|web|test)$' | sed '1d;3d;$d' | xargs)
run 1000 test
[ "$(cat "$FAKE_LOG")" = "sudo
apt-get update
sudo
apt-get install -y --no-install-recommends $expected" ] || fail "not root, test ran: $(cat "$FAKE_LOG")"

# The web group: the build packages and the web page's, not the tests'.
: >"$FAKE_INSTALLED"
web=$(packages '^(build|web)$' | xargs)
[ "$web" != "$build" ] && [ "$web" != "$all" ] || fail "the list has no web packages"
run 0 web
[ "$(cat "$FAKE_LOG")" = "apt-get update
apt-get install -y --no-install-recommends $web" ] || fail "web ran: $(cat "$FAKE_LOG")"

# A package that an installed one provides is not installed again, nor is one whose name is only
# part of a provided name.
second=$(packages '^build$' | sed -n 2p)
third=$(packages '^build$' | sed -n 3p)
packages '^build$' | grep -vxF -e "$second" -e "$third" >"$FAKE_INSTALLED"
echo "ii  something-else $second, x$third (= 1.0)" >"$FAKE_PROVIDES"
run 0 build
[ "$(cat "$FAKE_LOG")" = "apt-get update
apt-get install -y --no-install-recommends $third" ] || fail "with $second provided, build ran: $(cat "$FAKE_LOG")"
: >"$FAKE_PROVIDES"

# Everything there: a second run runs nothing.
packages '^(build|web|test)$' >"$FAKE_INSTALLED"
run 1000 test
[ ! -s "$FAKE_LOG" ] || fail "with everything installed it ran: $(cat "$FAKE_LOG")"
grep -q "all there" "$tmp/out" || fail "it did not say that everything is there"
echo PASS
