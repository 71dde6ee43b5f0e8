#pragma once

#include "device/bit_writer.h"
#include "device/deflate_tokens.h"

#include <span>
#include <string_view>

namespace barnvent {

// Writes one DEFLATE block of the tokens, which stand for `bytes`: with Huffman codes made for
// the block, with the fixed codes, or stored, whichever is shortest; `last` marks the block that
// ends the stream. A stored block longer than 65535 bytes is written as several.
void writeDeflateBlock(BitWriter& out, std::span<const DeflateToken> tokens, std::string_view bytes,
                       bool last);

} // namespace barnvent
