// barnvent-render on a disk that fills up while it writes: every file it leaves is whole.
#include "tests/support/file_text.h"
#include "tests/support/scratch_dir.h"
#include "tests/tools/child_process.h"
#include "tests/tools/png_reader.h"
#include "tests/tools/utf8_lines.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace barnvent {
namespace {

namespace fs = std::filesystem;

const fs::path renderBinary = BARNVENT_RENDER_BINARY;
const fs::path defaultDairyKeys = fs::path(BARNVENT_TOOLS_TEST_DIR) / "default_dairy.keys";

std::string screenName(std::size_t number, const char* extension) {
    char name[32];
    std::snprintf(name, sizeof name, "screen-%03zu.%s", number, extension);
    return name;
}

// Each test works in a directory of its own, removed afterwards.
class RenderFullDisk : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directory(dir / "work"); }
    // Runs the shell commands of `script` with $1, $2, ... set to `args`.
    ChildResult shell(const std::string& script, const std::vector<std::string>& args) const {
        std::vector<std::string> shellArgs{"-c", script, "sh"};
        shellArgs.insert(shellArgs.end(), args.begin(), args.end());
        return runChild("/bin/sh", shellArgs, dir / "work");
    }

    // Checks what a run stopped by a full disk left in `out`: one line naming the file that did
    // not fit and why, screen-001 up to the one before it each whole (`whole` says so), and no
    // other file, neither the one cut short nor a file under a temporary name.
    template <typename Whole>
    void expectOnlyWholeFiles(const ChildResult& result, const fs::path& shownOut, const fs::path& out,
                              const char* extension, const std::string& reason, Whole whole) const {
        EXPECT_EQ(result.exitCode, 2) << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(out))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        ASSERT_FALSE(names.empty()) << "the disk was full before the first screen: " << result.err;
        for (std::size_t i = 0; i < names.size(); ++i) {
            ASSERT_EQ(names[i], screenName(i + 1, extension));
            EXPECT_TRUE(whole(out / names[i])) << names[i] << " is not whole";
        }
        const std::string failed = (shownOut / screenName(names.size() + 1, extension)).string();
        EXPECT_EQ(result.err, "barnvent-render: cannot write " + failed + ": " + reason + "\n");
    }

    ScratchDir scratch{"barnvent-full-disk-test"};
    const fs::path& dir = scratch.path();
};

bool wholePng(const fs::path& path) {
    return readPng(path).has_value();
}

bool wholeText(const fs::path& path) {
    bool ended = false;
    const std::vector<std::u32string> lines = utf8Lines(fileText(path), &ended);
    return ended && lines.size() == 25 &&
           std::all_of(lines.begin(), lines.end(),
                       [](const std::u32string& line) { return line.size() == 80; });
}

// A file size limit stops a write part way, as a full disk does. barnvent-render ignores the
// limit's signal itself, as barnvent does, so the write fails with EFBIG instead of the signal
// ending the process and leaving the temporary file behind (the shell here does not ignore it).
TEST_F(RenderFullDisk, AFileThatDoesNotFitUnderTheSizeLimitIsNotLeftCutShort) {
    struct Case {
        const char* extension;
        std::vector<std::string> extra;
        const char* limitBytes;
        bool (*whole)(const fs::path&);
    };
    const Case cases[] = {
        {"txt", {"--text"}, "2500", wholeText},
        {"png", {}, "16000", wholePng},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        const fs::path out = dir / c.extension;
        std::vector<std::string> args{
            c.limitBytes, renderBinary.string(), "--keys", defaultDairyKeys.string(), "--every",
            "--out",      out.string()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const ChildResult result = shell(R"(limit=$1; shift; exec prlimit --fsize="$limit" -- "$@")", args);
        expectOnlyWholeFiles(result, out, out, c.extension, "File too large", c.whole);
    }
}

// A real full disk: a small file system of its own in a mount namespace, its files copied out
// before the namespace goes. Text files are small: the disk is filled first so that they too
// meet its end.
TEST_F(RenderFullDisk, AScreenThatDoesNotFitOnAFullDiskIsNotLeftCutShort) {
    // $1 the mount point, $2 the bytes to fill it with first; then what to run on it.
    const std::string inNamespace =
        R"(script=$1; shift; exec unshare --user --map-root-user --mount sh -c "$script" sh "$@")";
    const std::string mountSmallDisk =
        R"(mount -t tmpfs -o size=64k barnvent-test "$1" || exit 77; head -c "$2" /dev/zero > "$1/filler"; )";
    const fs::path disk = dir / "disk";
    fs::create_directory(disk);
    const ChildResult probe = shell(inNamespace, {mountSmallDisk, disk.string(), "0"});
    if (probe.exitCode != 0) GTEST_SKIP() << "no small file system can be mounted here: " << probe.err;

    // $3 barnvent-render, $4 the keys, $5 where the files are copied to, $6 --text or nothing.
    const std::string renderAndCopy = mountSmallDisk +
                                      R"("$3" --keys "$4" --every --out "$1/out" $6; status=$?; )" +
                                      R"(cp -a "$1/out/." "$5" && exit $status)";
    for (const bool text : {false, true}) {
        const char* extension = text ? "txt" : "png";
        SCOPED_TRACE(extension);
        const fs::path copied = dir / (std::string("copied-") + extension);
        fs::create_directory(copied);
        const ChildResult result =
            shell(inNamespace, {renderAndCopy, disk.string(), text ? "40000" : "0", renderBinary.string(),
                                defaultDairyKeys.string(), copied.string(), text ? "--text" : ""});
        expectOnlyWholeFiles(result, disk / "out", copied, extension, "No space left on device",
                             text ? wholeText : wholePng);
    }
}

} // namespace
} // namespace barnvent
