#include "run_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace barnvent {
namespace {

TEST(GraphRun, ACrossingFarLeftOfThePlotIsReported) {
    // UA 500 W/K without perimeter loss; other animals giving off 50 kW of sensible heat and
    // 2.36 kW of latent heat whatever the temperature.
    RunFixture f(introKeys() + "500{Enter}0{Enter}0{Enter}n" + setpointKeys() +
                 "da50000{Enter}na2360{Enter}n");
    EXPECT_FALSE(f.go().ended);
    const PresentedFrame& graph = f.device().lastFrame();
    ASSERT_TRUE(graph.isGraphics());
    ASSERT_EQ(graphicsRowText(graph.graphics(), 17, 1, 6), "   -25"); // the plot starts at -25 C
    EXPECT_EQ(graphicsRowText(graph.graphics(), 3, 7, 23), "   Intersection of     ");
    EXPECT_EQ(graphicsRowText(graph.graphics(), 4, 7, 23), " Moisture/Temperature  ");
    EXPECT_EQ(graphicsRowText(graph.graphics(), 5, 7, 23), "   0.07 CMS            ");
    EXPECT_EQ(graphicsRowText(graph.graphics(), 6, 7, 23), " -65.00 C Outdoors     ");
}

// The herd's notice stands where the intersection's text would, and the panel keeps the numbers
// it was worked out from.
struct NoticeRun {
    const char* what;
    std::string keys;
    std::vector<std::string> notice; // rows 3 on, 28 columns from column 7
    std::string latentRow;           // row 23 from column 55
    std::string sensibleRow;         // row 22 from column 55
};

TEST(GraphRun, AHerdWithoutWaterOrWarmthAtTheInsideTemperatureIsToldOnTheGraph) {
    const std::string swineBarn = introKeys() + buildingKeys() + "25{Enter}75{Enter}3000{Enter}n";
    const NoticeRun runs[] = {
        {"100 pigs of 20 kg at 25 C",
         swineBarn + "bxa100{Enter}b0{Enter}c0{Enter}d0{Enter}e0{Enter}f0{Enter}g0{Enter}qqq",
         {" At T(IN) the Herd's:       ", " Latent Heat Is Below Zero  "},
         "  n) Latent:       -2.2",
         "  m) Sensible:      3.1"},
        {"dairy cows with a below zero",
         introKeys() + buildingKeys() + setpointKeys() + "ana-2{Enter}na-2{Enter}n",
         {" At T(IN) the Herd's:       ", " Latent Heat Is Below Zero  ", " Sensible Heat Is Below Zero"},
         "  n) Latent:      -57.8",
         "  m) Sensible:   -106.1"},
        {"dairy cows with latent a below zero",
         introKeys() + buildingKeys() + setpointKeys() + "anna-2{Enter}n",
         {" At T(IN) the Herd's:       ", " Latent Heat Is Below Zero  "},
         "  n) Latent:      -57.8",
         "  m) Sensible:     38.8"},
        {"other animals without latent heat",
         introKeys() + buildingKeys() + setpointKeys() + "da50000{Enter}na0{Enter}n",
         {" At T(IN) the Herd's:       ", " Moisture Is Not Above Zero "},
         "  n) Latent:        0.0",
         "  m) Sensible:     50.0"},
    };
    for (const NoticeRun& r : runs) {
        RunFixture f(r.keys);
        EXPECT_FALSE(f.go().ended) << r.what;
        const PresentedFrame& graph = f.device().lastFrame();
        ASSERT_TRUE(graph.isGraphics()) << r.what;
        int row = 3;
        for (const std::string& expected : r.notice)
            EXPECT_EQ(graphicsRowText(graph.graphics(), row++, 7, 28), expected) << r.what;
        EXPECT_EQ(graphicsRowText(graph.graphics(), row, 7, 23).find_first_not_of('.'), std::string::npos)
            << r.what << ": nothing of the intersection's text is left below the notice";
        EXPECT_EQ(graphicsRowText(graph.graphics(), 23, 55, 23), r.latentRow) << r.what;
        EXPECT_EQ(graphicsRowText(graph.graphics(), 22, 55, 23), r.sensibleRow) << r.what;
    }
}

} // namespace
} // namespace barnvent
