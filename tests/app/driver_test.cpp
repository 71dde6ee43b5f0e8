#include "console/pc_colours.h"
#include "run_fixture.h"
#include "scenario/scenario.h"

#include <gtest/gtest.h>

namespace barnvent {
namespace {

int graphsDrawn(const ScriptedDevice& device) {
    // Each graph waits once for its y/n answer.
    int graphs = 0;
    for (const PresentedFrame& frame : device.frames()) graphs += frame.isGraphics() && frame.waited ? 1 : 0;
    return graphs;
}

const PresentedFrame* lastWaitedTextFrame(const ScriptedDevice& device) {
    const PresentedFrame* found = nullptr;
    for (const PresentedFrame& frame : device.frames()) {
        if (!frame.isGraphics() && frame.waited) found = &frame;
    }
    return found;
}

TEST(Driver, AnsweringNoEndsTheRunOnACleanScreen) {
    RunFixture f(defaultDairyToGraph() + "n");
    const ScriptedRunResult result = f.go();
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(graphsDrawn(f.device()), 1);
    const PresentedFrame& last = f.device().lastFrame();
    ASSERT_FALSE(last.isGraphics());
    for (int row = 1; row <= 25; ++row) {
        for (int col = 1; col <= 80; ++col)
            ASSERT_EQ(last.text().at(col, row), (Cell{' ', pc::lightGrey, pc::black}));
    }
    EXPECT_EQ(last.cursor.col, 1);
    EXPECT_EQ(last.cursor.row, 1);
}

TEST(Driver, OtherKeysAtTheGraphQuestionChangeNothing) {
    RunFixture f(defaultDairyToGraph() + "x7{Enter} ");
    EXPECT_FALSE(f.go().ended);
    const auto& frames = f.device().frames();
    ASSERT_GE(frames.size(), 2U);
    const PresentedFrame& last = frames.back();
    ASSERT_TRUE(last.isGraphics());
    EXPECT_EQ(graphicsRowText(last.graphics(), 24, 6, 39), "Do You Wish to Change Conditions <y/n>?");
    EXPECT_EQ(graphicsRowText(last.graphics(), 24, 46, 1), "_");
    EXPECT_EQ(last.graphics(), frames[frames.size() - 2].graphics());
}

TEST(ChangeMenu, ShowsItsItemsAndIgnoresOtherKeys) {
    RunFixture f(defaultDairyToGraph() + "y" + "xz1{Enter}");
    EXPECT_FALSE(f.go().ended);
    const PresentedFrame& last = f.device().lastFrame();
    ASSERT_FALSE(last.isGraphics());
    const TextScreen& s = last.text();
    EXPECT_EQ(s.rowText(8).substr(0, 60),
              std::string(15, ' ') + "Which Of The Following Do You Wish To Change?");
    EXPECT_EQ(s.rowText(10).substr(0, 46), std::string(25, ' ') + "o) Outside Conditions");
    EXPECT_EQ(s.rowText(16).substr(0, 59), std::string(25, ' ') + "q) Quit the program and do nothing");
    EXPECT_EQ(s.rowText(18).substr(0, 59),
              std::string(15, ' ') + "Which Is Your Choice (o, i, a, b, e, n, q)? ");
    EXPECT_EQ(s.at(1, 1).bg, pc::red);
    EXPECT_EQ(s.at(16, 8).fg, pc::yellow);
    EXPECT_EQ(last.cursor, (CursorState{60, 18, true}));
    EXPECT_EQ(f.device().bells(), 0);
}

TEST(ChangeMenu, QuitEndsTheRunInEitherCase) {
    for (const char* quit : {"q", "Q"}) {
        RunFixture f(defaultDairyToGraph() + "y" + quit);
        const ScriptedRunResult result = f.go();
        EXPECT_TRUE(result.ended) << quit;
        EXPECT_EQ(result.exitCode, 0) << quit;
        EXPECT_EQ(graphsDrawn(f.device()), 1) << quit;
        EXPECT_EQ(f.device().lastFrame().text().at(40, 12), (Cell{' ', pc::lightGrey, pc::black})) << quit;
    }
}

TEST(ChangeMenu, OutsideThenInsideThenRedrawDrawsTheGraphOnceWithBothChanges) {
    // O: the outdoor editor (humidity to 50 %); I: the setpoints again (now 18 C); N: redraw.
    const std::string keys =
        defaultDairyToGraph() + "y" + "o" + "h50{Enter}n" + "i" + "18{Enter}75{Enter}3000{Enter}n" + "N";
    RunFixture f(keys);
    EXPECT_FALSE(f.go().ended);
    EXPECT_EQ(graphsDrawn(f.device()), 2);
    const Scenario& scenario = f.run.session().scenario;
    EXPECT_EQ(scenario.outsideRH, 0.5);
    EXPECT_EQ(scenario.insideTemp, 18);
    const GraphicsScreen& graph = f.device().lastFrame().graphics();
    EXPECT_EQ(graphicsRowText(graph, 7, 55, 23), "  d) T inside:     18.0");
    EXPECT_EQ(graphicsRowText(graph, 12, 55, 23), "  g) RH outside:     50");
}

TEST(ChangeMenu, StartOverRunsTheEntryScreensAndRedrawsWithoutTheMenu) {
    const std::string keys = defaultDairyToGraph() + "y" + "o" + "h50{Enter}n" + "e" + buildingKeys() +
                             setpointKeys() + dairyKeys();
    RunFixture f(keys);
    EXPECT_FALSE(f.go().ended);
    EXPECT_EQ(graphsDrawn(f.device()), 2);
    // The defaults are not set again: the ambient humidity keeps its 50 %.
    EXPECT_EQ(f.run.session().scenario.outsideRH, 0.5);
    // Between the start-over and the new graph no menu was shown again.
    bool menuAfterStartOver = false;
    bool sawMenu = false;
    bool startedOver = false;
    for (const PresentedFrame& frame : f.device().frames()) {
        if (frame.isGraphics()) continue;
        const std::string row8 = frame.text().rowText(8);
        if (row8.find("Which Of The Following") != std::string::npos) {
            if (startedOver) menuAfterStartOver = true;
            sawMenu = true;
        } else if (sawMenu && frame.text().toString().find("NOW ENTER THE BUILDING") != std::string::npos) {
            startedOver = true;
        }
    }
    EXPECT_TRUE(startedOver);
    EXPECT_FALSE(menuAfterStartOver);
}

TEST(ChangeMenu, AnimalAndBuildingChoicesComeBackToTheMenu) {
    const std::string keys = defaultDairyToGraph() + "y" + "A" + "c" + "nnn" + "b" + buildingKeys();
    RunFixture f(keys);
    EXPECT_FALSE(f.go().ended);
    const PresentedFrame* menu = lastWaitedTextFrame(f.device());
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(menu->text().rowText(8).find("Which Of The Following"), std::string::npos);
    EXPECT_EQ(graphsDrawn(f.device()), 1);
    EXPECT_EQ(f.run.session().scenario.animalKind, AnimalKind::layers);
}

} // namespace
} // namespace barnvent
