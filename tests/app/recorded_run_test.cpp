#include "app/driver.h"
#include "console/program_exit.h"
#include "device/key_record.h"
#include "device/recording_device.h"
#include "run_fixture.h"
#include "tests/support/file_text.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace barnvent {
namespace {

namespace fs = std::filesystem;

// A run typed on a keyboard (here a script) with its keys recorded, and the same run played
// again from the record alone.
struct RecordedRun {
    explicit RecordedRun(const std::string& typed) {
        std::string pattern = (fs::temp_directory_path() / "barnvent-recorded-run-XXXXXX").string();
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        {
            KeyRecordFile record((dir / "session.keys").string());
            ScriptedDevice keyboard(parseKeyScript(typed));
            RecordingDevice device(keyboard, record);
            GraphicsScreen graphics;
            Console console(device, graphics);
            Session session(console, graphics);
            try {
                runProgram(session);
                typedExit = exitNormal;
            } catch (const ProgramExit& exit) {
                typedExit = exit.code;
            } catch (const ScriptEnded&) {
            }
            typedFrames = keyboard.frames();
            keysLeft = keyboard.keysLeft();
        }
        recorded = fileText(dir / "session.keys");
    }
    ~RecordedRun() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    RecordedRun(const RecordedRun&) = delete;
    RecordedRun& operator=(const RecordedRun&) = delete;

    fs::path dir;
    std::deque<PresentedFrame> typedFrames;
    int typedExit = -1; // -1 while the keys ran out before the program ended
    std::size_t keysLeft = 0;
    std::string recorded;
};

TEST(RecordedRun, TheRecordOfARunPlaysTheSameScreensAndEnd) {
    struct Case {
        const char* name;
        std::string typed;
        int exitCode;
    };
    const Case cases[] = {
        {"default dairy graph, then n", defaultDairyToGraph() + "n", exitNormal},
        {"bad numbers, Backspace, Esc and keys without a use",
         introKeys() + "1x{Enter}{F1}{Up}{Other}10{Bksp}00{Enter}12{{}0{Esc}120{Enter}1.5{Enter}n" +
             setpointKeys() + "b" + "y" + "z",
         -1},
        {"changes and a redraw, then quit", defaultDairyToGraph() + "yo" + "h50{Enter}n" + "N" + "y" + "q",
         exitNormal},
        {"Break in a number", introKeys() + "10{Break}", exitBreak},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordedRun typed(c.typed);
        EXPECT_EQ(typed.typedExit, c.exitCode);
        ScriptedRun replay(parseKeyScript(typed.recorded));
        const ScriptedRunResult result = replay.run();
        EXPECT_EQ(result.ended ? result.exitCode : -1, c.exitCode);
        ASSERT_EQ(replay.device().frames().size(), typed.typedFrames.size()) << typed.recorded;
        for (std::size_t i = 0; i < typed.typedFrames.size(); ++i) {
            EXPECT_TRUE(replay.device().frames()[i].screen == typed.typedFrames[i].screen) << "frame " << i;
            EXPECT_EQ(replay.device().frames()[i].cursor, typed.typedFrames[i].cursor) << "frame " << i;
        }
        EXPECT_EQ(replay.device().keysLeft(), 0U); // the record holds no key the run did not read
    }
}

TEST(RecordedRun, TheRecordReadsScreenByScreen) {
    const RecordedRun typed(defaultDairyToGraph() + "n");
    EXPECT_EQ(typed.recorded,
              "xxnx1000{Enter}\n120{Enter}\n1.5{Enter}\nn20{Enter}\n75{Enter}\n3000{Enter}\nnannnn");
}

} // namespace
} // namespace barnvent
