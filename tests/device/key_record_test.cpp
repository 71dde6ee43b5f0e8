#include "device/key_record.h"
#include "device/key_script.h"
#include "device/recording_device.h"
#include "device/scripted_device.h"
#include "tests/support/file_text.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace barnvent {
namespace {

namespace fs = std::filesystem;

class KeyRecord : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "barnvent-record-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    std::string failureFor(const fs::path& path) const {
        try {
            KeyRecordFile record(path.string());
        } catch (const KeyRecordError& error) {
            return error.what();
        }
        return "made";
    }
    fs::path dir;
};

TEST_F(KeyRecord, EachKeyReadIsInTheFileBeforeTheNextIsRead) {
    const std::string script = "{Enter}{Enter}n{Enter}1000{Enter}{{}\u00B0{Bksp}{F1}{Other}{Break}";
    const fs::path path = dir / "session.keys";
    KeyRecordFile record(path.string());
    ScriptedDevice keyboard(parseKeyScript(script));
    RecordingDevice device(keyboard, record);
    std::string expected;
    while (keyboard.keysLeft() > 0) {
        const Key key = device.readKey();
        expected += keyScriptText(key) + (key == Key::of(SpecialKey::enter) ? "\n" : "");
        EXPECT_EQ(fileText(path), expected);
    }
    EXPECT_EQ(fileText(path), "{Enter}\n{Enter}\nn{Enter}\n1000{Enter}\n{{}\u00B0{Bksp}{F1}{Other}{Break}");
    EXPECT_EQ(parseKeyScript(fileText(path)), parseKeyScript(script));
    EXPECT_EQ(record.failure(), "");
}

TEST_F(KeyRecord, TheWrappedDeviceShowsTheScreensAndTakesTheBell) {
    KeyRecordFile record((dir / "r.keys").string());
    ScriptedDevice keyboard(parseKeyScript("x"), GraphicsSupport::none);
    RecordingDevice device(keyboard, record);
    TextScreen screen;
    device.present(screen, CursorState{3, 4, true});
    device.bell();
    EXPECT_TRUE(device.keyWaiting());
    device.waitForKey();
    EXPECT_EQ(device.graphicsSupport(), GraphicsSupport::none);
    EXPECT_EQ(keyboard.framesPresented(), 1U);
    EXPECT_EQ(keyboard.lastFrame().cursor, (CursorState{3, 4, true}));
    EXPECT_EQ(keyboard.bells(), 1);
    EXPECT_EQ(fileText(dir / "r.keys"), ""); // waiting for a key takes none
}

TEST_F(KeyRecord, AnOldFileIsEmptiedAndANewOneHasTheUsualPermissions) {
    const fs::path old = dir / "old.keys";
    std::ofstream(old) << "an earlier session";
    { KeyRecordFile record(old.string()); }
    EXPECT_EQ(fileText(old), "");

    const mode_t saved = ::umask(022);
    { KeyRecordFile record((dir / "new.keys").string()); }
    ::umask(saved);
    struct stat status {};
    ASSERT_EQ(::stat((dir / "new.keys").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644U);
}

TEST_F(KeyRecord, AFileThatCannotBeMadeIsToldInOneLineNamingIt) {
    fs::create_directory(dir / "a-directory");
    ASSERT_EQ(::mkfifo((dir / "a-pipe").c_str(), 0600), 0);
    struct Case {
        fs::path path;
        std::string message;
    };
    const Case cases[] = {
        {dir / "no-such-dir" / "r.keys", "cannot make the key record " +
                                             (dir / "no-such-dir/r.keys").string() +
                                             ": No such file or directory"},
        {dir / "a-directory",
         "cannot make the key record " + (dir / "a-directory").string() + ": Is a directory"},
        {dir / "a-pipe", "cannot make the key record " + (dir / "a-pipe").string()}, // no reader: not opened
        {"/dev/null", "the key record /dev/null is not a regular file"},
        {dir / "bad\x1bname" / "r", "cannot make the key record " + (dir / "bad?name/r").string()},
        {"", "the key record wants a file name"},
    };
    for (const Case& c : cases) {
        const std::string message = failureFor(c.path);
        EXPECT_EQ(message.rfind(c.message, 0), 0U) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

TEST_F(KeyRecord, AWriteThatFailsStopsTheRecordAndSaysWhy) {
    // A file size limit of 8 bytes, with the signal for passing it ignored, makes the write
    // that would pass it fail as a full disk would.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    const fs::path path = dir / "r.keys";
    std::string failure;
    {
        KeyRecordFile record(path.string());
        rlimit small = saved;
        small.rlim_cur = 8;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        for (const char* key : {"1", "2", "{Enter}", "3", "4"}) record.add(parseKeyScript(key).front());
        failure = record.failure();
        ::setrlimit(RLIMIT_FSIZE, &saved);
    }
    std::signal(SIGXFSZ, savedSignal);
    EXPECT_EQ(failure, "File too large");
    // The keys before the failed one, without the part of it that fitted and nothing after it:
    // the record replays what it holds.
    EXPECT_EQ(fileText(path), "12");
}

} // namespace
} // namespace barnvent
