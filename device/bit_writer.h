#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace barnvent {

// Writes bits to the end of a string, each value from its lowest bit up and the bytes filled
// from their lowest bit, as DEFLATE packs them.
class BitWriter {
public:
    explicit BitWriter(std::string& out) : out_(&out) {}

    // The lowest `count` bits of `value` (count at most 32; the bits above them must be 0).
    void put(std::uint32_t value, int count) {
        pending_ |= std::uint64_t{value} << pendingBits_;
        pendingBits_ += count;
        if (pendingBits_ >= 32) {
            const char bytes[4] = {
                static_cast<char>(pending_ & 0xFFU), static_cast<char>((pending_ >> 8U) & 0xFFU),
                static_cast<char>((pending_ >> 16U) & 0xFFU), static_cast<char>((pending_ >> 24U) & 0xFFU)};
            out_->append(bytes, sizeof bytes);
            pending_ >>= 32U;
            pendingBits_ -= 32;
        }
    }

    // Fills the last byte with zero bits and writes every bit still pending.
    void alignToByte() {
        while (pendingBits_ > 0) {
            *out_ += static_cast<char>(pending_ & 0xFFU);
            pending_ >>= 8U;
            pendingBits_ -= 8;
        }
        pending_ = 0;
        pendingBits_ = 0;
    }

    // Bytes written straight to the string; the writer must be at a byte boundary.
    void putBytes(const char* bytes, std::size_t count) { out_->append(bytes, count); }

    std::size_t bitsWritten() const { return out_->size() * 8 + static_cast<std::size_t>(pendingBits_); }

private:
    std::string* out_; // a pointer, so that a loop can work on a copy of the writer and hand it back
    std::uint64_t pending_ = 0;
    int pendingBits_ = 0;
};

} // namespace barnvent
