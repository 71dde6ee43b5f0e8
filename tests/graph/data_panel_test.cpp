#include "graph/data_panel.h"
#include "graph/graph_model.h"
#include "graph/plot_frame.h"
#include "graph_fixture.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace barnvent {
namespace {

TEST(DataPanel, ListsTheInputsAndTheHerdsHeatAndMoisture) {
    GraphFixture f("n");
    drawPlotFrame(f.session);
    f.scenario() = workedDairyBarn();
    drawDataPanel(f.session, computeGraph(f.scenario()));
    const std::array<std::string, 25> expected{
        "BUILDING DATA..........", "  a) UA value:     1000", "  b) perimeter:     100",
        "  c) per. factor:   2.0", ".......................", "ENVIRONMENT SETPOINTS..",
        "  d) T inside:     20.0", "  e) RH inside:      75", "  f) CO2 inside:   3000",
        ".......................", "OUTSIDE CONDITIONS.....", "  g) RH outside:     60",
        "  h) CO2 outside:   340", "  i) Air Pr.:   101.325", ".......................",
        "ANIMAL DATA............", "  j) Type animal: Dairy", "  k) No. animals:    70",
        "  l) Ave. wt., kg:  550", ".......................", "HEAT(kW) & MOIST(kg/s).",
        "  m) Sensible:     38.8", "  n) Latent:       36.9", "  o) Total:        75.7",
        "  p) Moisture:  0.01499",
    };
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(f.textAt(55, row, 23), expected[static_cast<std::size_t>(row - 1)]) << "row " << row;
        EXPECT_EQ(f.textAt(78, row, 3), "...") << "row " << row;
    }
    EXPECT_EQ(f.session.answerKey, 'n');
}

TEST(DataPanel, TheOutsideBlockOfTheDefaultsEndsInColumn77) {
    GraphFixture f("N");
    drawPlotFrame(f.session);
    f.scenario() = workedDairyBarn();
    f.scenario().outsideRH = 0.8;
    drawDataPanel(f.session, computeGraph(f.scenario()));
    EXPECT_EQ(f.textAt(73, 12, 6), "   80.");
    EXPECT_EQ(f.textAt(74, 13, 5), " 340.");
    EXPECT_EQ(f.textAt(70, 14, 9), " 101.325.");
    EXPECT_EQ(f.session.answerKey, 'N');
}

struct AnimalCase {
    AnimalKind kind;
    std::string row17;
    std::string row18;
    std::string row19;
};

TEST(DataPanel, TheAnimalBlockFollowsTheKind) {
    const std::string empty(26, '.');
    const std::array<AnimalCase, 4> cases{{
        {AnimalKind::dairyCows, "  j) Type animal: Dairy", "  k) No. animals:    70",
         "  l) Ave. wt., kg:  550"},
        {AnimalKind::swine, "  j) Type animal: Swine", "  k) No. animals:    70", "  l) Ave. wt., kg:   94"},
        {AnimalKind::layers, "  j) Type:  Laying hens", "  k) No. hens:    20000", "  l) Ave. wt., kg:  1.8"},
        {AnimalKind::others, "  j) Type:        Other", "", ""},
    }};
    for (const AnimalCase& c : cases) {
        GraphFixture f("y");
        drawPlotFrame(f.session);
        f.scenario() = workedDairyBarn();
        f.scenario().animalKind = c.kind;
        f.scenario().pigCount = 70;
        f.scenario().pigMass = 94.2857;
        drawDataPanel(f.session, computeGraph(f.scenario()));
        const auto shown = [&](const std::string& text) { return text.empty() ? empty : text + "..."; };
        EXPECT_EQ(f.textAt(55, 17, 26), shown(c.row17)) << c.row17;
        EXPECT_EQ(f.textAt(55, 18, 26), shown(c.row18)) << c.row17;
        EXPECT_EQ(f.textAt(55, 19, 26), shown(c.row19)) << c.row17;
    }
}

TEST(DataPanel, ASixDigitHerdOverflowsItsFieldToColumn78) {
    GraphFixture f("n");
    drawPlotFrame(f.session);
    f.scenario() = workedDairyBarn();
    f.scenario().cowCount = 123456;
    drawDataPanel(f.session, computeGraph(f.scenario()));
    EXPECT_EQ(f.textAt(55, 18, 26), "  k) No. animals: 123456..");
}

TEST(DataPanel, AHeatTooWideForItsFieldGivesUpItsDecimalBeforeItsDigits) {
    GraphFixture f("n");
    drawPlotFrame(f.session);
    f.scenario() = workedDairyBarn();
    f.scenario().herd = constantHerd(-73528682400, 123456789);
    drawDataPanel(f.session, computeGraph(f.scenario()));
    EXPECT_EQ(f.textAt(55, 22, 26), "  m) Sensible: -73528682..");
    EXPECT_EQ(f.textAt(55, 23, 26), "  n) Latent:   123456.8...");
    EXPECT_EQ(f.textAt(55, 24, 26), "  o) Total:    -73405226..");
}

TEST(DataPanel, DrawsTheQuestionBoxBelowThePlot) {
    GraphFixture f("n");
    drawPlotFrame(f.session);
    f.scenario() = workedDairyBarn();
    drawDataPanel(f.session, computeGraph(f.scenario()));
    EXPECT_EQ(f.textAt(1, 20, 50), ". " + std::string(46, '_') + " .");
    for (int row = 21; row <= 24; ++row) {
        EXPECT_EQ(f.textAt(1, row, 2), ".I") << row;
        EXPECT_EQ(f.textAt(49, row, 2), "I.") << row;
    }
    EXPECT_EQ(f.textAt(1, 25, 50), ".I" + std::string(46, '_') + "I.");
    EXPECT_EQ(f.textAt(7, 22, 39), ".Use <PrtSc> to Obtain a Printed Copy .");
    EXPECT_EQ(f.textAt(5, 24, 43), ".Do You Wish to Change Conditions <y/n>?._.");
    EXPECT_EQ(f.textAt(3, 21, 46), std::string(46, '.'));
}

TEST(DataPanel, OtherKeysAtTheQuestionChangeNothing) {
    GraphFixture f("x7{Enter} q{Esc}{F1}Y");
    drawPlotFrame(f.session);
    f.scenario() = workedDairyBarn();
    drawDataPanel(f.session, computeGraph(f.scenario()));
    EXPECT_EQ(f.session.answerKey, 'Y');
    EXPECT_EQ(f.device.keysLeft(), 0U);
    // The screen shown at each of the eight keys is the same, with the cursor on the answer mark.
    std::vector<const PresentedFrame*> waits;
    for (const PresentedFrame& frame : f.device.frames()) {
        if (frame.waited) waits.push_back(&frame);
    }
    ASSERT_EQ(waits.size(), 8U);
    for (const PresentedFrame* frame : waits) {
        ASSERT_TRUE(frame->isGraphics());
        EXPECT_EQ(frame->graphics(), waits.front()->graphics());
        EXPECT_EQ(frame->cursor.col, 46);
        EXPECT_EQ(frame->cursor.row, 24);
    }
    EXPECT_EQ(f.graphics, waits.front()->graphics());
}

} // namespace
} // namespace barnvent
