#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace barnvent {

// A complete zlib stream (header, DEFLATE blocks, Adler-32) of any data. Where the data is made
// of rows of `rowLength` bytes, such as a picture's scanlines, copies from one row up are tried
// first; 0 for data without rows. Made for pictures that are mostly runs of one byte: many times
// faster than zlib there at its default size or smaller.
std::string zlibCompress(std::string_view data, std::size_t rowLength = 0);

} // namespace barnvent
