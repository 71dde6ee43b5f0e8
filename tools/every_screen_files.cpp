#include "tools/every_screen_files.h"

#include "device/output_file.h"
#include "device/png_writer.h"
#include "device/snapshot.h"

#include <cstdio>
#include <utility>

namespace barnvent {

namespace {

// The file name of the n-th screen written: screen-001, screen-002, ...
std::string numberedName(std::size_t number, const char* extension) {
    char name[48];
    std::snprintf(name, sizeof name, "screen-%03zu.%s", number, extension);
    return name;
}

} // namespace

std::string screenFile(const PresentedFrame& frame, bool text, int scale) {
    if (frame.isGraphics()) {
        return text ? textSnapshot(frame.graphics())
                    : encodePng(renderGraphicsBitmap(frame.graphics(), scale));
    }
    return text ? textSnapshot(frame.text()) : encodePng(renderTextScreen(frame.text(), scale));
}

EveryScreenFiles::EveryScreenFiles(std::filesystem::path dir, bool text, int scale)
    : dir_(std::move(dir)), text_(text), scale_(scale) {}

void EveryScreenFiles::take(const PresentedFrame& frame) {
    // The same screen gives the same file: no need to make it to know.
    if (lastScreen_ && *lastScreen_ == frame.screen) return;
    std::string file = screenFile(frame, text_, scale_);
    // Screens that differ only where nothing shows, such as blanks typed in another colour,
    // give the same file.
    if (written_ > 0 && file == lastFile_) {
        lastScreen_ = frame.screen;
        return;
    }
    writeWholeFile(dir_ / numberedName(written_ + 1, text_ ? "txt" : "png"), file);
    ++written_;
    lastFile_ = std::move(file);
    lastScreen_ = frame.screen;
}

} // namespace barnvent
