#pragma once

#include "console/text_screen.h"
#include "device/scripted_device.h"
#include "pixels/graphics_screen.h"

#include <string>
#include <string_view>
#include <vector>

namespace barnvent {

// The four kinds of herd, each with the defaults of its entry screens.
enum class Herd { dairy, swine, hens, others };

// Key scripts from the title screen: up to the first building value, and on to the first graph
// of a herd with its defaults (a barn of UA 1000 W/K, 120 m of perimeter at F 1.5; 20 C, 75 %,
// 3000 ppm inside). The graph then waits for its y/n answer.
std::string keysToBuildingEntry();
std::string keysToGraph(Herd herd);
const char* herdName(Herd herd);

// The screen a scripted run of the program shows after each key of the script: element 0 before
// the first key, element k after key k (the screen the program then waits on, or shows as it
// ends). The run stops where the script ends or the program ends.
std::vector<PresentedFrame> screensAfterEachKey(std::string_view keys);

// The screen shown when the keys run out.
PresentedFrame screenAfter(std::string_view keys);

} // namespace barnvent
