#!/bin/bash
# cmake --install into a fresh prefix: the two programs in bin/, their manual pages in
# share/man/man1/, the licence; the installed programs run from there.
set -u
build=${1:?usage: install_tree.sh BUILD_DIR SOURCE_DIR VERSION}
source=${2:?}
version=${3:?}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || fail "cmake --install failed: $(cat "$prefix.log")"
rm -f "$prefix.log"
expected="bin/barnvent
bin/barnvent-render
share/doc/barnvent/copyright
share/man/man1/barnvent-render.1
share/man/man1/barnvent.1"
installed=$(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed" = "$expected" ] || fail "installed: $installed"
[ -x "$prefix/bin/barnvent" ] && [ -x "$prefix/bin/barnvent-render" ] || fail "the programs are not executable"
cmp -s "$prefix/share/doc/barnvent/copyright" "$source/LICENSE" || fail "the licence is not the LICENSE file"
grep -q "barnvent $version" "$prefix/share/man/man1/barnvent.1" || fail "the manual page has not the version"

[ "$("$prefix/bin/barnvent" --version)" = "barnvent $version" ] || fail "the installed barnvent does not run"
"$prefix/bin/barnvent-render" --keys "$source/tests/tools/default_dairy.keys" --text --out "$prefix/out" ||
    fail "the installed barnvent-render does not run"
grep -qF "3.42 CMS" "$prefix/out/screen.txt" || fail "the installed barnvent-render drew no default dairy graph"
echo PASS
