#include "device/huffman_code.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>
#include <vector>

namespace barnvent {
namespace {

// The Kraft sum of the lengths, in units of 2^-15: 2^15 for a complete code.
std::uint64_t kraftSum(const std::vector<std::uint8_t>& lengths) {
    std::uint64_t sum = 0;
    for (const std::uint8_t length : lengths) {
        if (length != 0) sum += std::uint64_t{1} << (15 - length);
    }
    return sum;
}

std::vector<std::uint32_t> fibonacci(std::size_t count) {
    std::vector<std::uint32_t> counts{1, 1};
    while (counts.size() < count) counts.push_back(counts[counts.size() - 1] + counts[counts.size() - 2]);
    counts.resize(count);
    return counts;
}

std::uint64_t cost(const std::vector<std::uint32_t>& frequencies, const std::vector<std::uint8_t>& lengths) {
    std::uint64_t bits = 0;
    for (std::size_t s = 0; s < frequencies.size(); ++s) bits += std::uint64_t{frequencies[s]} * lengths[s];
    return bits;
}

TEST(HuffmanCode, UnlimitedCodesAreOptimal) {
    EXPECT_EQ(limitedCodeLengths(std::vector<std::uint32_t>{1, 1, 2, 4}, 15),
              (std::vector<std::uint8_t>{3, 3, 2, 1}));
    EXPECT_EQ(limitedCodeLengths(std::vector<std::uint32_t>{5, 0, 5, 5, 5}, 15),
              (std::vector<std::uint8_t>{2, 0, 2, 2, 2}));
}

// The counts of the literal/length alphabet with the longest Fibonacci run that fits: most
// symbols rare, a few ever more frequent.
std::vector<std::uint32_t> rareAndFibonacci() {
    std::vector<std::uint32_t> counts(286, 1);
    const std::vector<std::uint32_t> run = fibonacci(45);
    std::copy(run.begin(), run.end(), counts.begin() + 100);
    return counts;
}

TEST(HuffmanCode, SkewedCountsAreCutToTheLimitWithACompleteCode) {
    // Fibonacci counts make a tree as deep as it has symbols.
    const std::vector<std::pair<std::vector<std::uint32_t>, int>> cases{
        {fibonacci(30), 15}, {fibonacci(19), 7}, {fibonacci(40), 9}, {rareAndFibonacci(), 15}};
    for (const auto& [counts, limit] : cases) {
        const std::vector<std::uint8_t> lengths = limitedCodeLengths(counts, limit);
        ASSERT_EQ(lengths.size(), counts.size());
        EXPECT_EQ(kraftSum(lengths), std::uint64_t{1} << 15) << counts.size() << " symbols";
        EXPECT_LE(*std::max_element(lengths.begin(), lengths.end()), limit);
        EXPECT_GE(*std::min_element(lengths.begin(), lengths.end()), 1);
        // The more frequent symbol never has the longer code.
        for (std::size_t a = 0; a < counts.size(); ++a) {
            for (std::size_t b = 0; b < counts.size(); ++b) {
                if (counts[a] > counts[b]) {
                    ASSERT_LE(lengths[a], lengths[b]) << a << " and " << b;
                }
            }
        }
    }
}

TEST(HuffmanCode, TheLimitCostsLittle) {
    // 30 Fibonacci counts cut to 15 bits cost at most a few percent more than without the limit,
    // where the code is one bit longer for each rarer symbol.
    const std::vector<std::uint32_t> counts = fibonacci(30);
    std::vector<std::uint8_t> unlimited(30);
    for (std::size_t s = 0; s < 30; ++s)
        unlimited[s] = static_cast<std::uint8_t>(std::min<std::size_t>(29 - s + 1, 29));
    const std::uint64_t limited = cost(counts, limitedCodeLengths(counts, 15));
    EXPECT_LT(static_cast<double>(limited), 1.01 * static_cast<double>(cost(counts, unlimited)));
}

TEST(HuffmanCode, FewerThanTwoSymbolsStillMakeACompleteCode) {
    EXPECT_EQ(limitedCodeLengths(std::vector<std::uint32_t>(30, 0), 15)[0], 1);
    EXPECT_EQ(limitedCodeLengths(std::vector<std::uint32_t>(30, 0), 15)[1], 1);
    const std::vector<std::uint8_t> one = limitedCodeLengths(std::vector<std::uint32_t>{0, 0, 0, 9}, 15);
    EXPECT_EQ(one, (std::vector<std::uint8_t>{1, 0, 0, 1}));
    const std::vector<std::uint8_t> first = limitedCodeLengths(std::vector<std::uint32_t>{9, 0, 0}, 15);
    EXPECT_EQ(first, (std::vector<std::uint8_t>{1, 1, 0}));
}

TEST(HuffmanCode, TooManySymbolsForTheLimitAreRefused) {
    EXPECT_THROW(limitedCodeLengths(std::vector<std::uint32_t>(257, 1), 8), std::invalid_argument);
    EXPECT_NO_THROW(limitedCodeLengths(std::vector<std::uint32_t>(256, 1), 8));
}

TEST(HuffmanCode, CanonicalCodesAreWrittenFromTheirLastBit) {
    // Lengths 3,3,3,3,3,2,4,4 give the codes 010 011 100 101 110 00 1110 1111.
    const std::vector<std::uint16_t> codes =
        canonicalCodes(std::vector<std::uint8_t>{3, 3, 3, 3, 3, 2, 4, 4});
    EXPECT_EQ(codes, (std::vector<std::uint16_t>{0b010, 0b110, 0b001, 0b101, 0b011, 0b00, 0b0111, 0b1111}));
    EXPECT_EQ(canonicalCodes(std::vector<std::uint8_t>{0, 1, 0, 1}),
              (std::vector<std::uint16_t>{0, 0, 0, 1}));
}

} // namespace
} // namespace barnvent
