#pragma once

#include "console/text_screen.h"
#include "device/scripted_device.h"
#include "pixels/graphics_screen.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

namespace barnvent {

// One screen as a file's bytes: a PNG (the text screen in the PC colours with the 8x8 font, the
// graphics screen as its bitmap), or with `text` the 80x25 characters as UTF-8 lines.
std::string screenFile(const PresentedFrame& frame, bool text, int scale);

// The screens of a run written one by one as they are taken, as screen-001, screen-002, ... in
// a directory. A screen whose file would be the same as the last one written is not written
// again: only that last file (and a screen known to give it) is kept for the comparison, so a
// run of any length holds no more than one screen's file.
class EveryScreenFiles {
public:
    EveryScreenFiles(std::filesystem::path dir, bool text, int scale);

    // Writes the screen of `frame` unless its file equals the last one written. Throws
    // OutputFileError.
    void take(const PresentedFrame& frame);
    std::size_t written() const { return written_; }

private:
    std::filesystem::path dir_;
    bool text_;
    int scale_;
    std::optional<std::variant<TextScreen, GraphicsScreen>> lastScreen_;
    std::string lastFile_;
    std::size_t written_ = 0;
};

} // namespace barnvent
