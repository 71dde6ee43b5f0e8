#!/bin/bash
# A packager's plain build: `cmake -B DIR` with nothing else configures and builds the programs
# alone, the tests being off outside the presets. GoogleTest, Google Benchmark, libpng, zlib and
# libsixel are hidden from it both ways CMake finds a package: find_package is told they are not
# there, and pkg-config is a stand-in that knows none of them. The same hiding first makes a
# build with the tests fail to configure, so the check shows that it hides what it says.
set -u
source=${1:?usage: plain_build.sh SOURCE_DIR}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

mkdir "$tmp/bin"
real_pkg_config=$(command -v pkg-config) || fail "no pkg-config"
cat >"$tmp/bin/pkg-config" <<FAKE
#!/bin/bash
for argument in "\$@"; do
    case \$argument in
    gtest* | gmock* | benchmark* | libpng* | zlib* | libsixel*) exit 1 ;;
    esac
done
exec "$real_pkg_config" "\$@"
FAKE
chmod +x "$tmp/bin/pkg-config"
hidden=(-DPKG_CONFIG_EXECUTABLE="$tmp/bin/pkg-config")
for package in GTest benchmark PNG ZLIB; do
    hidden+=(-DCMAKE_DISABLE_FIND_PACKAGE_$package=ON)
done
configure() { # build dir, more arguments
    local dir=$1
    shift
    PATH="$tmp/bin:$PATH" cmake -S "$source" -B "$dir" "${hidden[@]}" "$@" >"$dir.log" 2>&1
}

configure "$tmp/with-tests" -DBARNVENT_TESTS=ON &&
    fail "the build with the tests configured with GoogleTest hidden: the check hides nothing"
grep -q GTest "$tmp/with-tests.log" || fail "the build with the tests failed, but not for GoogleTest: $(cat "$tmp/with-tests.log")"

configure "$tmp/plain" || fail "the plain build did not configure: $(cat "$tmp/plain.log")"
cmake --build "$tmp/plain" --parallel >"$tmp/build.log" 2>&1 || fail "the plain build did not build: $(tail -n 30 "$tmp/build.log")"
for program in barnvent barnvent-render; do
    "$tmp/plain/$program" --version >/dev/null || fail "the plain build's $program does not run"
done
if cmake --build "$tmp/plain" --target help | grep -q '_tests'; then
    fail "the plain build has test programs"
fi
echo PASS
