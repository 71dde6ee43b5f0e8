#include "device/deflate_encoder.h"
#include "tests/device/zlib_inflate.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace barnvent {
namespace {

// Bytes drawn at random from the first `alphabet` values (256: any byte).
std::string randomBytes(std::size_t size, unsigned alphabet, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() % alphabet);
    return bytes;
}

// `period` random bytes, then copies of them up to `size` bytes.
std::string repeated(std::size_t period, std::size_t size) {
    const std::string unit = randomBytes(period, 256, static_cast<unsigned>(period));
    std::string bytes;
    while (bytes.size() < size) bytes += unit;
    bytes.resize(size);
    return bytes;
}

// What the data costs at most, stored: the stream's header and check, and 5 bytes for each block,
// which holds at most 16384 bytes (a block ends after that many literals).
std::size_t storedSize(std::size_t size) {
    return 2 + 4 + 5 * (size / 16384 + 1) + size;
}

struct RoundTrip {
    const char* name;
    std::string data;
    std::size_t rowLength = 0;
};

class DeflateRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(DeflateRoundTrip, ZlibUnpacksWhatWasPacked) {
    const RoundTrip& trip = GetParam();
    const std::string packed = zlibCompress(trip.data, trip.rowLength);
    const auto unpacked = zlibInflate(packed);
    ASSERT_TRUE(unpacked.has_value()) << "zlib rejected the stream";
    EXPECT_EQ(unpacked->data.size(), trip.data.size());
    EXPECT_TRUE(unpacked->data == trip.data);
    EXPECT_LE(packed.size(), storedSize(trip.data.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, DeflateRoundTrip,
    testing::Values(
        RoundTrip{"empty", ""}, RoundTrip{"one_byte", "x"}, RoundTrip{"zeros_1", std::string(1, '\0')},
        RoundTrip{"zeros_2", std::string(2, '\0')}, RoundTrip{"zeros_3", std::string(3, '\0')},
        RoundTrip{"zeros_257", std::string(257, '\0')}, RoundTrip{"zeros_258", std::string(258, '\0')},
        RoundTrip{"zeros_259", std::string(259, '\0')}, RoundTrip{"zeros_32768", std::string(32768, '\0')},
        RoundTrip{"zeros_70000", std::string(70000, '\0')},
        RoundTrip{"random_small", randomBytes(1000, 256, 1)},
        RoundTrip{"random_large", randomBytes(200000, 256, 2)},
        RoundTrip{"small_alphabet", randomBytes(100000, 4, 3)},
        RoundTrip{"two_letters", randomBytes(5000, 2, 4)}, RoundTrip{"period_1", repeated(1, 5000)},
        RoundTrip{"period_2", repeated(2, 5000)}, RoundTrip{"period_81_as_rows", repeated(81, 20000), 81},
        RoundTrip{"period_81_without_rows", repeated(81, 20000)},
        RoundTrip{"period_32768", repeated(32768, 100000)},
        RoundTrip{"period_32769", repeated(32769, 100000)},
        RoundTrip{"rows_longer_than_the_window", repeated(40000, 120000), 40000},
        RoundTrip{"rows_of_one_byte", randomBytes(3000, 3, 5), 1},
        RoundTrip{"many_blocks", randomBytes(1000000, 16, 6)}),
    [](const testing::TestParamInfo<RoundTrip>& param) { return std::string(param.param.name); });

TEST(DeflateEncoder, CopiesReachBackAsFarAsTheWindow) {
    // A copy 32768 bytes back is the farthest DEFLATE has: the second and third rounds of the
    // pattern cost next to nothing. One byte more, and nothing is in reach.
    EXPECT_LT(zlibCompress(repeated(32768, 98304)).size(), 34000U);
    EXPECT_GT(zlibCompress(repeated(32769, 98307)).size(), 98000U);
}

TEST(DeflateEncoder, RunsAndRowsCostLittle) {
    EXPECT_LT(zlibCompress(std::string(70000, '\0')).size(), 200U);
    // Rows that repeat the one above, told or not.
    EXPECT_LT(zlibCompress(repeated(81, 16200), 81).size(), 300U);
    EXPECT_LT(zlibCompress(repeated(81, 16200)).size(), 300U);
}

TEST(DeflateEncoder, RandomBytesGrowOnlyByStoredBlocks) {
    const std::string bytes = randomBytes(200000, 256, 7);
    EXPECT_LE(zlibCompress(bytes).size(), storedSize(bytes.size()));
}

TEST(DeflateEncoder, LongDataIsSplitIntoBlocksTheLastOfWhichEndsTheStream) {
    const std::string bytes = randomBytes(1000000, 16, 8);
    const auto unpacked = zlibInflate(zlibCompress(bytes));
    ASSERT_TRUE(unpacked.has_value());
    EXPECT_GT(unpacked->blocks, 1);
    EXPECT_TRUE(unpacked->data == bytes);
    const auto one = zlibInflate(zlibCompress("a short text, a short text"));
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(one->blocks, 1);
}

TEST(DeflateEncoder, AnySizeAndMixOfRunsAndNoise) {
    std::mt19937 random(9);
    for (int trial = 0; trial < 200; ++trial) {
        const std::size_t size = random() % 3000;
        std::string bytes;
        while (bytes.size() < size) {
            const std::size_t run = 1 + random() % 300;
            if (random() % 2 == 0) {
                bytes.append(run, static_cast<char>(random() % 3));
            } else {
                bytes += randomBytes(run, 1 + random() % 256, static_cast<unsigned>(random()));
            }
        }
        bytes.resize(size);
        const std::size_t rowLength = random() % 100;
        const auto unpacked = zlibInflate(zlibCompress(bytes, rowLength));
        ASSERT_TRUE(unpacked.has_value()) << "trial " << trial;
        ASSERT_TRUE(unpacked->data == bytes) << "trial " << trial;
    }
}

} // namespace
} // namespace barnvent
