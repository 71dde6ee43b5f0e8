#pragma once

#include "console/key.h"
#include "device/scripted_device.h"
#include "tools/render_options.h"

#include <string>
#include <vector>

namespace barnvent {

// The screens of a finished run that are to be written: with `every`, each screen the program
// waited on, a screen the same as the one written before it skipped, and then the last screen
// presented if it was not among them; otherwise only the last screen presented.
std::vector<const PresentedFrame*> framesToWrite(const ScriptedDevice& device, bool every);

// One screen as a file's bytes: a PNG (the text screen in the PC colours with the 8x8 font, the
// graphics screen as its bitmap), or with `text` the 80x25 characters as UTF-8 lines.
std::string screenFile(const PresentedFrame& frame, bool text, int scale);

// Runs barnvent from the title screen with `keys` on the scripted device and writes the screens
// the options ask for into options.outDir. Returns the exit code of the run: 0 when the keys ran
// out, the program's own exit code when it ended. Throws RenderFileError when a file cannot be written.
int renderScreens(const RenderOptions& options, std::vector<Key> keys);

} // namespace barnvent
