#include "bench/bench_screens.h"

#include "app/scripted_run.h"
#include "device/key_script.h"

#include <optional>

namespace barnvent {

std::string keysToBuildingEntry() {
    return "xxnx";
}

std::string keysToGraph(Herd herd) {
    std::string keys =
        keysToBuildingEntry() + "1000{Enter}120{Enter}1.5{Enter}n20{Enter}75{Enter}3000{Enter}n";
    switch (herd) {
    case Herd::dairy:
        return keys + "annn";
    case Herd::swine:
        return keys + "b{Enter}qqq";
    case Herd::hens:
        return keys + "cnnn";
    case Herd::others:
        return keys + "dnn";
    }
    return keys;
}

const char* herdName(Herd herd) {
    switch (herd) {
    case Herd::dairy:
        return "dairy";
    case Herd::swine:
        return "swine";
    case Herd::hens:
        return "hens";
    case Herd::others:
        return "others";
    }
    return "";
}

std::vector<PresentedFrame> screensAfterEachKey(std::string_view keys) {
    ScriptedRun run(parseKeyScript(keys));
    ScriptedDevice& device = run.device();
    device.setFrameLimit(0);
    std::vector<std::optional<PresentedFrame>> latest;
    device.onPresent([&](const PresentedFrame& frame) {
        const std::size_t read = device.keysRead();
        if (latest.size() <= read) latest.resize(read + 1);
        latest[read] = frame;
    });
    run.run();
    std::vector<PresentedFrame> screens;
    for (std::size_t k = 0; k < latest.size(); ++k) {
        if (latest[k]) {
            screens.push_back(*latest[k]);
        } else if (!screens.empty()) {
            screens.push_back(screens.back());
        } else {
            screens.push_back(PresentedFrame{TextScreen{}, CursorState{}, false});
        }
    }
    // Keys after the last presented screen changed nothing that was shown.
    while (screens.size() <= device.keysRead()) screens.push_back(screens.back());
    return screens;
}

PresentedFrame screenAfter(std::string_view keys) {
    return screensAfterEachKey(keys).back();
}

} // namespace barnvent
