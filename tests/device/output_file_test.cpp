#include "device/output_file.h"
#include "tests/support/file_text.h"
#include "tests/support/scratch_dir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/stat.h>

namespace barnvent {
namespace {

namespace fs = std::filesystem;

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
