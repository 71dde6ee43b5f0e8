#include "device/key_script.h"
#include "device/scripted_device.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace barnvent {
namespace {

// What the program does with the device, step by step: a screen presented (its top-left
// character names it), a key read, a look at whether a key waits, a wait without taking it.
enum class Step { present, readKey, keyWaiting, waitForKey };

struct StepOf {
    Step step;
    char screen = 0;
};

TextScreen screenNamed(char name) {
    TextScreen screen;
    screen.at(1, 1).ch = static_cast<std::uint8_t>(name);
    return screen;
}

// The screens a person typing the keys one by one would have seen: those the program waited on.
std::string waitedScreens(const std::string& script, const std::vector<StepOf>& steps) {
    ScriptedDevice device(parseKeyScript(script));
    for (const StepOf& s : steps) {
        switch (s.step) {
        case Step::present:
            device.present(screenNamed(s.screen), CursorState{});
            break;
        case Step::readKey:
            device.readKey();
            break;
        case Step::keyWaiting:
            device.keyWaiting();
            break;
        case Step::waitForKey:
            device.waitForKey();
            break;
        }
    }
    std::string seen;
    for (const PresentedFrame& frame : device.frames()) {
        if (frame.waited) seen += static_cast<char>(frame.text().at(1, 1).ch);
    }
    return seen;
}

TEST(ScriptedDevice, AScreenIsWaitedOnUnlessItsKeyWasAlreadyKnownToWait) {
    struct Case {
        const char* what;
        std::vector<StepOf> steps;
        const char* waited;
    };
    const Case cases[] = {
        {"each screen reads a key",
         {{Step::present, 'A'}, {Step::readKey}, {Step::present, 'B'}, {Step::readKey}},
         "AB"},
        // The explanation's key, left waiting, is the next screen's first answer.
        {"a key left waiting is taken by the next screen",
         {{Step::present, 'A'}, {Step::waitForKey}, {Step::present, 'B'}, {Step::readKey}},
         "A"},
        {"after the waiting key is taken, the next one is waited for",
         {{Step::present, 'A'},
          {Step::waitForKey},
          {Step::present, 'B'},
          {Step::readKey},
          {Step::present, 'C'},
          {Step::readKey}},
         "AC"},
        {"a key seen waiting is taken at once",
         {{Step::present, 'A'}, {Step::keyWaiting}, {Step::present, 'B'}, {Step::readKey}},
         ""},
        {"waiting twice for the same key waits once",
         {{Step::present, 'A'},
          {Step::waitForKey},
          {Step::present, 'B'},
          {Step::waitForKey},
          {Step::readKey}},
         "A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(waitedScreens("xy", c.steps), c.waited) << c.what;
    }
}

TEST(ScriptedDevice, TheScreenTheScriptRanOutOnWasWaitedOn) {
    ScriptedDevice device(parseKeyScript("x"));
    device.present(screenNamed('A'), CursorState{});
    device.waitForKey();
    device.readKey();
    device.present(screenNamed('B'), CursorState{});
    EXPECT_FALSE(device.keyWaiting());
    EXPECT_THROW(device.readKey(), ScriptEnded);
    EXPECT_TRUE(device.lastFrame().waited);
}

} // namespace
} // namespace barnvent
