// barnvent-fuzz: a long seeded run of random sessions through the whole program.
//   barnvent-fuzz [SESSIONS] [FIRST_SEED] [MAX_KEYS]
// Stops at the first session that breaks a rule and prints its seed and key script.
#include "session_fuzzer.h"

#include <cstdio>
#include <cstdlib>
#include <random>

int main(int argc, char** argv) {
    const long sessions = argc > 1 ? std::atol(argv[1]) : 100000;
    const long firstSeed = argc > 2 ? std::atol(argv[2]) : 1;
    const long maxKeys = argc > 3 ? std::atol(argv[3]) : 500;
    if (sessions < 1 || maxKeys < 1) {
        std::fprintf(stderr, "usage: barnvent-fuzz [SESSIONS] [FIRST_SEED] [MAX_KEYS]\n");
        return 2;
    }
    std::size_t keysSent = 0;
    for (long seed = firstSeed; seed < firstSeed + sessions; ++seed) {
        std::mt19937_64 random(static_cast<std::uint64_t>(seed));
        const std::vector<barnvent::Key> keys =
            barnvent::randomSession(random, static_cast<std::size_t>(maxKeys));
        keysSent += keys.size();
        const barnvent::FuzzOutcome outcome = barnvent::runFuzzSession(keys);
        if (!outcome.failure.empty()) {
            std::printf("seed %ld broke a rule: %s\nkeys: %s\n", seed, outcome.failure.c_str(),
                        barnvent::describeKeys(keys).c_str());
            return 1;
        }
    }
    std::printf("%ld sessions, %zu keys: every rule held\n", sessions, keysSent);
    return 0;
}
