#include "device/output_file.h"
#include "tests/support/file_text.h"
#include "tests/support/scratch_dir.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// A file system that tells of a full disk only when a file is closed, as NFS and some FUSE file
// systems do: while it names a directory, a file there is closed and the close then fails with
// ENOSPC. (A view, not a string: closes may still come once the statics are gone.)
std::string_view closeFailsUnder;

} // namespace

// The test program's own close stands in for the C library's, everywhere in it.
extern "C" int close(int fd) {
    bool fails = false;
    if (!closeFailsUnder.empty()) {
        char target[4096];
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
        fails = length > 0 &&
                std::string_view(target, static_cast<std::size_t>(length)).starts_with(closeFailsUnder);
    }
    if (::syscall(SYS_close, fd) != 0) return -1;
    if (!fails) return 0;
    errno = ENOSPC;
    return -1;
}

namespace barnvent {
namespace {

namespace fs = std::filesystem;

// While it lives, files made in `dir` fail as they are closed.
class FullAtClose {
public:
    explicit FullAtClose(const fs::path& dir) : dir_((fs::canonical(dir) / "").string()) {
        closeFailsUnder = dir_;
    }
    ~FullAtClose() { closeFailsUnder = {}; }
    FullAtClose(const FullAtClose&) = delete;
    FullAtClose& operator=(const FullAtClose&) = delete;

private:
    std::string dir_;
};

// Each test works in a directory of its own, removed afterwards.
class OutputFile : public ::testing::Test {
protected:
    std::set<std::string> names(const fs::path& in) const {
        std::set<std::string> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(in))
            found.insert(entry.path().filename());
        return found;
    }
    // The message of the OutputFileError that `write` throws, or "no error".
    template <typename Write>
    static std::string errorOf(Write write) {
        try {
            write();
        } catch (const OutputFileError& error) {
            return error.what();
        }
        return "no error";
    }
    ScratchDir scratch{"barnvent-output-test"};
    const fs::path& dir = scratch.path();
};

TEST_F(OutputFile, AFileIsWrittenWholeUnderItsNameAndReplacesOneThere) {
    std::ofstream(dir / "graph-1.csv") << "an older and much longer table of flows\n";
    const std::string bytes("a,b\n\0c\n", 7);
    writeWholeFile(dir / "graph-1.csv", bytes);
    EXPECT_EQ(fileText(dir / "graph-1.csv"), bytes);
    EXPECT_EQ(names(dir), (std::set<std::string>{"graph-1.csv"}));

    // Made as the shell's > makes a file: 0666 less the umask.
    const mode_t mask = ::umask(0027);
    writeWholeFile(dir / "screen.txt", "x");
    ::umask(mask);
    struct stat status {};
    ASSERT_EQ(::stat((dir / "screen.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640U);
}

TEST_F(OutputFile, FilesWrittenTogetherAreLeftAllOrNone) {
    // The second file's directory is missing: the first, already written, does not take its name.
    const std::string message = errorOf([&] {
        writeWholeFiles({{dir / "graph-1.png", "picture"}, {dir / "missing" / "graph-1.csv", "table"}});
    });
    EXPECT_EQ(message,
              "cannot write " + (dir / "missing" / "graph-1.csv").string() + ": No such file or directory");
    EXPECT_EQ(names(dir), std::set<std::string>{});

    writeWholeFiles({{dir / "graph-1.png", "picture"}, {dir / "graph-1.csv", "table"}});
    EXPECT_EQ(names(dir), (std::set<std::string>{"graph-1.png", "graph-1.csv"}));
    EXPECT_EQ(fileText(dir / "graph-1.png"), "picture");
    EXPECT_EQ(fileText(dir / "graph-1.csv"), "table");
}

TEST_F(OutputFile, ADiskFullOnlyAtCloseLeavesNoFileAndTheOldOneAsItWas) {
    std::ofstream(dir / "graph-1.csv") << "the table of before\n";
    const FullAtClose full(dir);
    const std::string reason = std::strerror(ENOSPC);
    EXPECT_EQ(errorOf([&] { writeWholeFile(dir / "graph-1.csv", "the new table\n"); }),
              "cannot write " + (dir / "graph-1.csv").string() + ": " + reason);
    EXPECT_EQ(fileText(dir / "graph-1.csv"), "the table of before\n");
    EXPECT_EQ(errorOf([&] {
                  writeWholeFiles({{dir / "graph-2.png", "picture"}, {dir / "graph-2.csv", "table"}});
              }),
              "cannot write " + (dir / "graph-2.png").string() + ": " + reason);
    EXPECT_EQ(names(dir), std::set<std::string>{"graph-1.csv"});
}

TEST_F(OutputFile, ADirectoryInTheWayIsNotReplaced) {
    fs::create_directory(dir / "screen.png");
    EXPECT_NE(errorOf([&] { writeWholeFile(dir / "screen.png", "picture"); }).find("cannot write"),
              std::string::npos);
    EXPECT_TRUE(fs::is_directory(dir / "screen.png"));
    EXPECT_EQ(names(dir), std::set<std::string>{"screen.png"});
}

TEST_F(OutputFile, AnOutputDirectoryIsMadeAndTriedBeforeAnyWork) {
    prepareOutputDir(dir / "graphs" / "today");
    EXPECT_TRUE(fs::is_directory(dir / "graphs" / "today"));
    // The file made to try it is gone again.
    EXPECT_EQ(names(dir / "graphs" / "today"), std::set<std::string>{});
    prepareOutputDir(dir / "graphs" / "today");

    std::ofstream(dir / "a-file") << "not a directory";
    struct Case {
        fs::path dir;
        std::string message;
    };
    const Case cases[] = {
        {dir / "a-file", "output directory " + (dir / "a-file").string() + " is not a directory"},
        {dir / "a-file" / "sub", "cannot make output directory " + (dir / "a-file" / "sub").string() + ": "},
        // A directory that takes no new files, whoever runs the program.
        {"/proc/self", "cannot write into output directory /proc/self: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        EXPECT_EQ(errorOf([&] { prepareOutputDir(c.dir); }).substr(0, c.message.size()), c.message);
    }
}

} // namespace
} // namespace barnvent
