#include "run_fixture.h"
#include "session_fuzzer.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <random>

namespace barnvent {
namespace {

// Sessions are seeded, so a failure names the seed that reproduces it. A short run, so that the
// tests stay quick: the long one is the fuzz target (`cmake --build --preset default --target
// fuzz`, 100,000 sessions from the same first seed), or BARNVENT_FUZZ_SESSIONS here.
constexpr int shortRunSessions = 200;

TEST(SessionFuzz, SeededSessionsKeepEveryRule) {
    const char* countSetting = std::getenv("BARNVENT_FUZZ_SESSIONS");
    const int sessions = countSetting != nullptr ? std::atoi(countSetting) : shortRunSessions;
    std::size_t keysSent = 0;
    for (int seed = 1; seed <= sessions; ++seed) {
        std::mt19937_64 random(static_cast<std::uint64_t>(seed));
        const std::vector<Key> keys = randomSession(random, 500);
        keysSent += keys.size();
        const FuzzOutcome outcome = runFuzzSession(keys);
        ASSERT_EQ(outcome.failure, "") << "seed " << seed << ", keys: " << describeKeys(keys);
        ASSERT_GT(outcome.frames, 0U) << "seed " << seed;
    }
    std::printf("fuzzed %d sessions, %zu keys\n", sessions, keysSent);
}

// Sessions at the edges of what a person can type, each checked by the same rules.
TEST(SessionFuzz, HardSessions) {
    const std::string toGraph = defaultDairyToGraph();
    const std::string paste = [] {
        std::string text;
        for (int i = 0; i < 800; ++i) text += std::to_string(i % 97) + (i % 13 == 0 ? "{Enter}" : " ");
        return text;
    }();
    const std::string cases[] = {
        // Several thousand pasted keys at the building screen and at the change menu.
        "xxnx" + paste,
        toGraph + "y" + paste,
        // The largest and smallest numbers a double holds, everywhere a number is asked for (a
        // factor that would make the perimeter loss overflow is typed again).
        "xxnx1e308{Enter}1e308{Enter}1e308{Enter}1{Enter}n-20{Enter}100{Enter}10000{Enter}nannn",
        "xxnxs1e305{Enter}n" + std::string("x") + "0{Enter}0{Enter}0{Enter}n50{Enter}0{Enter}0{Enter}n" +
            "a1e308{Enter}b1e-300{Enter}nnn",
        // Inside and ambient carbon dioxide equal, no humidity inside or out, no herd.
        "xxnxc0{Enter}h0{Enter}nx0{Enter}0{Enter}0{Enter}n20{Enter}0{Enter}0{Enter}ndnn",
        // The coldest and hottest setpoints, then values beyond them on the change screen.
        "xxnx1000{Enter}120{Enter}1.5{Enter}n-20{Enter}100{Enter}3000{Enter}t-273.15{Enter}-300{Enter}t1e6{"
        "Enter}"
        "h1e9{Enter}nCnnn",
        // Swine with every class empty, then negative counts.
        "xxnx1000{Enter}120{Enter}1.5{Enter}n20{Enter}75{Enter}3000{Enter}nb" +
            std::string("a0{Enter}b0{Enter}"
                        "c0{Enter}d0{Enter}e0{Enter}f0{Enter}g0{Enter}qqq"),
        // Break at the graph's question, and on the change menu.
        toGraph + "{Break}",
        toGraph + "y{Break}",
        // Function and cursor keys everywhere, then a start over.
        toGraph + "{F1}{Up}{Esc}{Tab}ye{F10}" + buildingKeys() + setpointKeys() + "{Home}d{Del}nn{End}n",
    };
    for (const std::string& keys : cases) {
        const FuzzOutcome outcome = runFuzzSession(parseKeyScript(keys));
        EXPECT_EQ(outcome.failure, "") << keys;
        EXPECT_GT(outcome.frames, 0U) << keys;
    }
}

} // namespace
} // namespace barnvent
