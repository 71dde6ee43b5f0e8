#!/bin/bash
# cpack -G DEB: a package with the programs, the compressed manual pages and the licence, its
# library dependencies found by dpkg-shlibdeps.
set -u
build=${1:?usage: debian_package.sh BUILD_DIR VERSION}
version=${2:?}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

(cd "$out" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out") >"$out/log" 2>&1 ||
    fail "cpack failed: $(cat "$out/log")"
package=$(ls "$out"/barnvent_"$version"_*.deb 2>/dev/null)
[ -f "$package" ] || fail "no package: $(ls "$out")"

field() { dpkg-deb -f "$package" "$1"; }
[ "$(field Package)" = barnvent ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
depends=$(field Depends)
names=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
for library in libncursesw6 libtinfo6 libdeflate0 libc6 libstdc++6; do
    grep -qxF "$library" <<<"$names" || fail "Depends lacks $library: $depends"
done
# The PNG pictures are packed by libdeflate alone: no second compressor comes along.
! grep -qxF zlib1g <<<"$names" || fail "Depends has zlib1g: $depends"
field Description | grep -q "ventilation design aid for livestock barns" || fail "no description"

contents=$(dpkg-deb -c "$package" | awk '{ print $6 }' | grep -v '/$' | LC_ALL=C sort)
expected="./usr/bin/barnvent
./usr/bin/barnvent-render
./usr/share/doc/barnvent/copyright
./usr/share/man/man1/barnvent-render.1.gz
./usr/share/man/man1/barnvent.1.gz"
[ "$contents" = "$expected" ] || fail "the package holds: $contents"

# The programs in it run, and its manual pages are whole.
dpkg-deb -x "$package" "$out/root"
[ "$("$out/root/usr/bin/barnvent" --version)" = "barnvent $version" ] || fail "the packaged barnvent does not run"
"$out/root/usr/bin/barnvent-render" --version >/dev/null || fail "the packaged barnvent-render does not run"
for program in barnvent barnvent-render; do
    ! readelf -d "$out/root/usr/bin/$program" | grep -q 'NEEDED.*libz\.so' || fail "$program links zlib"
done
gzip -dc "$out/root/usr/share/man/man1/barnvent.1.gz" | grep -q '^\.SH EXIT STATUS' || fail "the packaged manual page is not whole"
file "$out/root/usr/bin/barnvent" | grep -q "stripped" && ! file "$out/root/usr/bin/barnvent" | grep -q "not stripped" ||
    fail "the packaged barnvent is not stripped"
echo PASS
