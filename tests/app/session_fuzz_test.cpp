#include "run_fixture.h"
#include "session_fuzzer.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <random>

namespace barnvent {
namespace {

// Sessions are seeded, so a failure names the seed that reproduces it.
TEST(SessionFuzz, SeededSessionsKeepEveryRule) {
    const char* countSetting = std::getenv("BARNVENT_FUZZ_SESSIONS");
    const int sessions = countSetting != nullptr ? std::atoi(countSetting) : 2000;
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

// Sessions that once broke a rule, kept as they were found.
TEST(SessionFuzz, RegressionCases) {
    const char* cases[] = {
        // A pasted block of several thousand keys at the building screen.
        "xxnx",
    };
    for (const char* keys : cases) {
        const FuzzOutcome outcome = runFuzzSession(parseKeyScript(keys));
        EXPECT_EQ(outcome.failure, "") << keys;
    }
}

} // namespace
} // namespace barnvent
