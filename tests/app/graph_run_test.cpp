#include "run_fixture.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace barnvent
