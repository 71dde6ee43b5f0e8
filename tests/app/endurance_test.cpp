#include "run_fixture.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer keeps its own heap; its runtime tells how much of it is in use.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace barnvent {
namespace {

std::size_t heapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// The change that one cycle makes before the graph is drawn again, in turn: outside conditions,
// inside conditions, animals, building, start over, nothing.
std::string changeCycle(int cycle) {
    static const std::array<std::string, 6> changes{
        "o" + std::string(cycle % 2 == 0 ? "h50{Enter}n" : "h80{Enter}n") + "n",
        "i" + setpointKeys() + "n",
        "a" + std::string(cycle % 4 == 2 ? "b{Enter}qqq" : "annn") + "n",
        "b" + buildingKeys() + "n",
        "e" + buildingKeys() + setpointKeys() + "dnn",
        "n",
    };
    return "y" + changes[static_cast<std::size_t>(cycle) % changes.size()];
}

TEST(Endurance, AThousandChangesAndRedrawsKeepHeapAndStackFlat) {
    constexpr int cycles = 1000;
    ScriptedRun run(parseKeyScript(defaultDairyToGraph()));
    ScriptedDevice& device = run.device();
    device.setFrameLimit(0);
    int graphs = 0;
    std::size_t heapAtCycle10 = 0;
    std::size_t heapAtLastCycle = 0;
    std::uintptr_t stackAtFirstGraph = 0;
    bool stackStayed = true;
    device.onPresent([&](const PresentedFrame& frame) {
        if (!frame.isGraphics()) return;
        // The graph presents itself once, when it waits for the y/n answer; the keys of the next
        // cycle are handed over only then, so the script itself does not hold heap.
        ++graphs;
        char marker = 0;
        const auto stack = reinterpret_cast<std::uintptr_t>(&marker);
        if (graphs == 1) stackAtFirstGraph = stack;
        if (stack != stackAtFirstGraph) stackStayed = false;
        if (graphs == 10) heapAtCycle10 = heapInUse();
        if (graphs == cycles) heapAtLastCycle = heapInUse();
        device.addKeys(parseKeyScript(graphs < cycles ? changeCycle(graphs) : "n"));
    });
    const ScriptedRunResult result = run.run();
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(graphs, cycles);
    EXPECT_TRUE(stackStayed) << "the call depth changed between graphs";
    EXPECT_GT(heapAtCycle10, 0U);
    EXPECT_LE(heapAtLastCycle, heapAtCycle10);
    std::printf("%d graphs drawn; heap in use at graph 10: %zu bytes, at graph %d: %zu bytes\n", graphs,
                heapAtCycle10, cycles, heapAtLastCycle);
}

} // namespace
} // namespace barnvent
