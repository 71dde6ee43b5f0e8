// The pieces of the design report: its numbers as text and its graph as SVG.

#include "graph/graph_model.h"
#include "tools/render_options.h"
#include "tools/report_date.h"
#include "tools/report_graph_svg.h"
#include "tools/report_text.h"

#include <cstddef>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace barnvent {
namespace {

constexpr ShownUnit asKept{"", 1, 0, 0};
constexpr double infinity = std::numeric_limits<double>::infinity();

// SOURCE_DATE_EPOCH set to `text` for the test's time, unset again after it.
class BuildEpoch {
public:
    explicit BuildEpoch(const char* text) { setenv("SOURCE_DATE_EPOCH", text, 1); }
    BuildEpoch(const BuildEpoch&) = delete;
    BuildEpoch& operator=(const BuildEpoch&) = delete;
    ~BuildEpoch() { unsetenv("SOURCE_DATE_EPOCH"); }
};

TEST(ReportDate, TheBuildsEpochGivesTheDayWhereItIsAWholeNumberOfSecondsUpTo9999) {
    const struct {
        const char* epoch;
        const char* day;
    } given[] = {{"0", "1970-01-01"}, {"1798761600", "2027-01-01"}, {"253402300799", "9999-12-31"}};
    for (const auto& [epoch, day] : given) {
        const BuildEpoch set(epoch);
        EXPECT_EQ(reportDate(), day) << epoch;
    }
    // Beyond a four-digit year (a day count a chrono duration would overflow on), below 1970,
    // beyond a 64-bit number, or no whole number: today.
    const std::string today = reportDate();
    for (const char* epoch :
         {"253402300800", "9200000000000000000", "99999999999999999999", "-1", "", "12abc", " 5"}) {
        const BuildEpoch set(epoch);
        EXPECT_EQ(reportDate(), today) << epoch;
    }
}

TEST(ReportText, NumbersThatAreNotThereOrNotFiniteShowADash) {
    const std::string dash(noValue);
    for (const std::optional<double>& value :
         {std::optional<double>(), std::optional<double>(infinity), std::optional<double>(-infinity),
          std::optional<double>(std::numeric_limits<double>::quiet_NaN())}) {
        EXPECT_EQ(shownNumber(value, asKept, 2), dash);
        EXPECT_EQ(typedNumber(value, asKept), dash);
        EXPECT_EQ(perHeadNumber(value, asKept), dash);
    }
    // A finite value that its unit takes beyond a double's range has no figure either.
    const ShownUnit huge{"", 1e300, 0, 0};
    EXPECT_EQ(shownNumber(1e300, huge, 0), dash);
}

TEST(ReportText, ValuesShowAsThePcScreenRoundsThemAndAsTyped) {
    const struct {
        double value;
        int decimals;
        const char* shown;
    } rounded[] = {
        {1.45, 1, "1.5"},  {2.5, 0, "3"},  {-2.5, 0, "-3"},
        {-0.04, 1, "0.0"}, {-0.0, 0, "0"}, {1e20, 0, "100000000000000000000"},
    };
    for (const auto& r : rounded) EXPECT_EQ(shownNumber(r.value, asKept, r.decimals), r.shown) << r.value;

    const struct {
        double value;
        const char* typed;
    } typed[] = {{1.5, "1.5"}, {1000, "1000"},       {0.00034 * 1e6, "340"},
                 {-0.0, "0"},  {101.325, "101.325"}, {1.1, "1.1"}};
    for (const auto& t : typed) EXPECT_EQ(typedNumber(t.value, asKept), t.typed) << t.value;
    // kW from W: 1100 W x 0.001 is not exactly 1.1, but shows as typed.
    EXPECT_EQ(typedNumber(1100, ShownUnit{"kW", 0.001, 0, 1}), "1.1");
}

TEST(ReportText, AFlowPerHeadKeepsThreeSignificantDigits) {
    const ShownUnit litres{"L/s", 1000, 0, 2};
    const struct {
        double perHead; // m3/s
        const char* shown;
    } cases[] = {
        {0.0266, "26.60"},        // a cow: the unit's two decimals
        {0.0000665, "0.0665"},    // a hen
        {0.00000012, "0.000120"}, // no more than six decimals
        {0.4, "400.00"},          {0, "0.00"}, {-0.0038, "-3.80"},
    };
    for (const auto& c : cases) EXPECT_EQ(perHeadNumber(c.perHead, litres), c.shown) << c.perHead;
}

// An animal's heat and water keep four significant digits, never fewer decimals than the unit's.
TEST(ReportText, AnAnimalsFiguresKeepTheirSignificantDigits) {
    const ShownUnit watts{"W", 1, 0, 1};
    const ShownUnit poundsPerHour{"lb/h", 1, 0, 2};
    const struct {
        double value;
        const ShownUnit& unit;
        const char* shown;
    } cases[] = {
        {11.2634, watts, "11.26"},              // a hen
        {1186.04, watts, "1186.0"},             // a cow: the unit's decimal
        {0.0122834, poundsPerHour, "0.01228"},  // a hen's water
        {0.0000001, poundsPerHour, "0.000000"}, // no more than six decimals
        {-78.215, watts, "-78.22"},
    };
    for (const auto& c : cases) EXPECT_EQ(significantNumber(c.value, c.unit, 4), c.shown) << c.value;
    EXPECT_EQ(significantNumber(std::nullopt, watts, 4), std::string(noValue));
}

TEST(ReportText, HtmlCharactersAreEscaped) {
    EXPECT_EQ(escapedHtml("a<b & \"c\" > d"), "a&lt;b &amp; &quot;c&quot; &gt; d");
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
    return found;
}

FlowSegment segment(double fromTemp, double fromFlow, double toFlow) {
    FlowSegment piece;
    piece.fromTemp = fromTemp;
    piece.fromFlow = fromFlow;
    piece.toTemp = fromTemp + 1;
    piece.toFlow = toFlow;
    return piece;
}

FlowSegment segment(double fromTemp, double flow) {
    return segment(fromTemp, flow, flow);
}

GraphModel plainGraph() {
    GraphModel graph;
    graph.axes = {-20, 20, 2};
    return graph;
}

// A piece left out of the moisture line (where the outdoor air holds the inside humidity ratio)
// breaks it in two, as on the PC graph, instead of joining its ends across the gap.
TEST(ReportGraphSvg, ALineWithAPieceLeftOutIsDrawnAsTwoLines) {
    GraphModel graph = plainGraph();
    graph.moistureLine = {segment(-20, 1), segment(-19.8, 1), segment(-19.6, 1), segment(-19.0, 1),
                          segment(-18.8, 1)};
    graph.temperatureLine = {segment(-20, 0.5), segment(-19.8, 0.5), segment(-19.6, 0.5)};
    const std::string svg = graphSvg(graph, UnitSystem::si);
    EXPECT_EQ(count(svg, "<polyline class=\"moisture\""), 2U + 1U); // two pieces and the legend's sample
    EXPECT_EQ(count(svg, "<polyline class=\"temperature\""), 1U + 1U);
}

// A line that runs far off the plot, up to a flow beyond any double, stays a drawing: its points
// are finite numbers and the plot clips them.
TEST(ReportGraphSvg, PointsFarOffThePlotAreWrittenAsFiniteNumbers) {
    GraphModel graph = plainGraph();
    graph.temperatureLine = {segment(-20, 1e300), segment(-19.8, -1e308, 3)};
    graph.co2Line = CO2Line{.flow = 1e200};
    const std::string svg = graphSvg(graph, UnitSystem::usCustomary);
    for (const char* notANumber : {"inf", "nan", "e+", "e-"})
        EXPECT_EQ(svg.find(notANumber), std::string::npos) << notANumber;
    // Clipped to the same bound far above the plot as far below it.
    EXPECT_NE(svg.find(",100000.00"), std::string::npos);
    EXPECT_NE(svg.find("-100000.00"), std::string::npos);
}

TEST(ReportGraphSvg, AxesWithoutAScaleDrawNoLines) {
    GraphModel graph = plainGraph();
    graph.axes.flowAxisMax = 0;
    graph.temperatureLine = {segment(-20, 1)};
    const std::string svg = graphSvg(graph, UnitSystem::si);
    EXPECT_EQ(svg.find("<polyline"), std::string::npos);
    EXPECT_NE(svg.find("<svg class=\"graph\""), std::string::npos);
}

TEST(ReportGraphSvg, TheAxesAreLabelledInTheChosenUnits) {
    const GraphModel graph = plainGraph();
    const std::string si = graphSvg(graph, UnitSystem::si);
    EXPECT_NE(si.find(">-20</text>"), std::string::npos);
    EXPECT_NE(si.find(">2.00</text>"), std::string::npos);
    EXPECT_NE(si.find("Air flow, m³/s"), std::string::npos);
    const std::string us = graphSvg(graph, UnitSystem::usCustomary);
    // -20 C is -4 F, 20 C 68 F; 2 m3/s is 4238 cfm.
    EXPECT_NE(us.find(">-4</text>"), std::string::npos);
    EXPECT_NE(us.find(">68</text>"), std::string::npos);
    EXPECT_NE(us.find(">4238</text>"), std::string::npos);
    EXPECT_NE(us.find("Outdoor air temperature, °F"), std::string::npos);
}

std::string refusalOf(const std::vector<std::string_view>& args) {
    try {
        parseRenderOptions(args);
        return {};
    } catch (const UsageError& error) {
        return error.what();
    }
}

TEST(ReportOptions, TheReportTakesAFileAndItsUnits) {
    const RenderOptions us = parseRenderOptions({"--keys", "k", "--report", "r.html", "--units", "us"});
    ASSERT_TRUE(us.reportPath);
    EXPECT_EQ(*us.reportPath, "r.html");
    EXPECT_EQ(us.reportUnits, UnitSystem::usCustomary);
    const RenderOptions si = parseRenderOptions({"--keys", "k", "--report=r.html"});
    EXPECT_EQ(si.reportUnits, UnitSystem::si);
    EXPECT_FALSE(parseRenderOptions({"--keys", "k"}).reportPath);

    EXPECT_EQ(refusalOf({"--keys", "k", "--units", "us"}), "--units goes with --report");
    EXPECT_EQ(refusalOf({"--keys", "k", "--report", "r.html", "--units", "imperial"}),
              "--units wants si or us, not 'imperial'");
    EXPECT_EQ(refusalOf({"--keys", "k", "--report", ""}), "--report wants a file name");
}

} // namespace
} // namespace barnvent
