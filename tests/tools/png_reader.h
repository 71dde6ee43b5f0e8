#pragma once

#include "device/png_writer.h"

#include <filesystem>
#include <optional>

namespace barnvent {

// A PNG file decoded to 8-bit RGB pixels with libpng; nothing when it is not a readable PNG.
std::optional<RgbImage> readPng(const std::filesystem::path& path);

} // namespace barnvent
