#include "console/utf8_decoder.h"

namespace barnvent {

Utf8Step Utf8Decoder::take(unsigned char byte) {
    if (bytesWanted_ == 0) return start(byte);
    if (byte < lowestNext_ || byte > highestNext_) {
        reset();
        return {Utf8Status::badContinuation};
    }
    lowestNext_ = lowestContinuation;
    highestNext_ = highestContinuation;
    code_ = (code_ << 6U) | (byte & 0x3FU);
    if (--bytesWanted_ > 0) return {Utf8Status::needsMore};
    return {Utf8Status::character, code_};
}

// Two-byte forms start at C2, as C0 and C1 could only give overlong ones; E0 and F0 would be
// overlong, ED a surrogate and F4 beyond U+10FFFF with a next byte outside the narrower range.
Utf8Step Utf8Decoder::start(unsigned char byte) {
    if (byte < 0x80) return {Utf8Status::character, byte};
    if (byte >= 0xC2 && byte <= 0xDF) {
        bytesWanted_ = 1;
        code_ = byte & 0x1FU;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        bytesWanted_ = 2;
        code_ = byte & 0x0FU;
        if (byte == 0xE0) lowestNext_ = 0xA0;
        if (byte == 0xED) highestNext_ = 0x9F;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        bytesWanted_ = 3;
        code_ = byte & 0x07U;
        if (byte == 0xF0) lowestNext_ = 0x90;
        if (byte == 0xF4) highestNext_ = 0x8F;
    } else {
        return {Utf8Status::badLead};
    }
    return {Utf8Status::needsMore};
}

std::optional<char32_t> nextUtf8Character(std::string_view text, std::size_t& at) {
    Utf8Decoder decoder;
    for (std::size_t next = at; next < text.size(); ++next) {
        const Utf8Step step = decoder.take(static_cast<unsigned char>(text[next]));
        if (step.status == Utf8Status::character) {
            at = next + 1;
            return step.code;
        }
        if (step.status != Utf8Status::needsMore) break;
    }
    ++at;
    return std::nullopt;
}

} // namespace barnvent
