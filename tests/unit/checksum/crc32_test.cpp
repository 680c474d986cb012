/*
 * Checks the CRC-32 routines against one another: the incremental CCrc32 class, the reference
 * routine, each fast update routine and, when built with it, zlib. The class tests cover the
 * published nine-digit check value, updates split into pieces, combining two partial checksums,
 * zero-length updates and Reset. The parameterized suite runs each fast path over every length up
 * to 4096 at 16 alignments and over large and uniform buffers. A path whose availability function
 * returns false is skipped. Random inputs come from fixed seeds, so every run checks the same
 * bytes.
 */
#include "checksum/crc32.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "checksum/crc32_fast.h"
#include "checksum/crc32_reference.h"

#ifdef QP_HAVE_ZLIB
#include <zlib.h>
#endif

namespace {

// Views a C string's characters as the unsigned bytes the routines take; callers pass the length
// themselves, so the terminating zero is never counted.
const unsigned char* Bytes(const char* text) { return reinterpret_cast<const unsigned char*>(text); }

// Keeps the low byte of each mt19937 output, so the same count and seed always give the same bytes
// and a failure reproduces.
std::vector<unsigned char> RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 generator(seed);
    std::vector<unsigned char> bytes(count);
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(generator());
    return bytes;
}

// With a starting value of 0, "123456789" must give 0xCBF43926 from both the class and the
// reference routine, which ties both to the standard.
TEST(Crc32, NineDigitsGiveThePublishedCheckValue) {
    CCrc32 crc;
    crc.Update(Bytes("123456789"), 9);
    EXPECT_EQ(crc.value, 0xCBF43926u);
    EXPECT_EQ(Crc32UpdateReference(0, Bytes("123456789"), 9), 0xCBF43926u);
}

TEST(Crc32, PiecesInOrderGiveTheSameValueAsTheWhole) {
    CCrc32 pieces;
    pieces.Update(Bytes("1234"), 4);
    pieces.Update(Bytes("56789"), 5);
    EXPECT_EQ(pieces.value, 0xCBF43926u);

    // Splits on both sides of the lengths where the fast update changes method.
    const std::vector<unsigned char> data = RandomBytes(5000, 1);
    CCrc32 whole;
    whole.Update(data.data(), static_cast<unsigned>(data.size()));
    for (unsigned split : {1u, 15u, 16u, 17u, 63u, 64u, 65u, 127u, 128u, 129u, 4999u}) {
        CCrc32 crc;
        crc.Update(data.data(), split);
        // The second update continues from the value the first left behind, so any state lost
        // between calls makes the result differ from whole.
        crc.Update(data.data() + split, static_cast<unsigned>(data.size()) - split);
        EXPECT_EQ(crc.value, whole.value) << "split at " << split;
    }
}

// Crc32Combine takes the first run's checksum, the second run's checksum computed from a fresh
// start, and the second run's length, and must give the checksum of both runs together.
TEST(Crc32, CombiningTheChecksumsOfTwoRunsGivesTheChecksumOfBoth) {
    const std::vector<unsigned char> data = RandomBytes(5000, 2);
    CCrc32 whole;
    whole.Update(data.data(), static_cast<unsigned>(data.size()));
    // Splits 0 and 5000 make one side empty, which must combine like any other run.
    for (unsigned split : {0u, 1u, 3u, 8u, 255u, 256u, 2500u, 4999u, 5000u}) {
        CCrc32 first, second;
        first.Update(data.data(), split);
        second.Update(data.data() + split, static_cast<unsigned>(data.size()) - split);
        EXPECT_EQ(Crc32Combine(first.value, second.value, data.size() - split), whole.value) << "split at " << split;
    }
    // An empty second run (checksum 0, length 0) must hand back the first checksum unchanged.
    EXPECT_EQ(Crc32Combine(0xCBF43926u, 0, 0), 0xCBF43926u);
}

// A null pointer with length 0 must leave value at 0, and a zero length after real data must leave
// it at the check value.
TEST(Crc32, ZeroLengthChangesNothing) {
    CCrc32 crc;
    crc.Update(nullptr, 0);
    EXPECT_EQ(crc.value, 0u);
    crc.Update(Bytes("123456789"), 9);
    crc.Update(Bytes("x"), 0);
    EXPECT_EQ(crc.value, 0xCBF43926u);
}

// After Reset the value is 0, as in a new object, so the next update starts a fresh checksum.
TEST(Crc32, ResetStartsANewChecksum) {
    CCrc32 crc;
    crc.Update(Bytes("something else first"), 20);
    crc.Reset();
    EXPECT_EQ(crc.value, 0u);
    crc.Update(Bytes("123456789"), 9);
    EXPECT_EQ(crc.value, 0xCBF43926u);
}

// One fast routine for the parameterized suite: its printed name, an update with the reference's
// signature (starting value, bytes, length), and a check that the CPU can run it.
struct FastPath {
    const char* name;
    std::uint32_t (*update)(std::uint32_t, const unsigned char*, std::size_t);
    bool (*available)();
};

// GoogleTest uses this to show a parameter by its name in test output and failure messages.
void PrintTo(const FastPath& path, std::ostream* out) { *out << path.name; }

// Availability check for a path that needs no special CPU instructions.
bool Always() { return true; }

class Crc32FastPath : public ::testing::TestWithParam<FastPath> {
protected:
    // A CPU without the path's instructions skips the test instead of reporting wrong checksums.
    void SetUp() override {
        if (!GetParam().available()) GTEST_SKIP() << GetParam().name << " is not supported by this CPU";
    }
};

TEST_P(Crc32FastPath, AgreesWithTheReferenceAtEveryLengthAndAlignment) {
    // 4096 + 16 bytes keep the largest read, offset 15 plus length 4096, inside the buffer.
    const std::vector<unsigned char> data = RandomBytes(4096 + 16, 2);
    // Chaining each result into the next call also varies the starting value.
    std::uint32_t value = 0;
    for (std::size_t offset = 0; offset < 16; ++offset) {
        for (std::size_t length = 0; length <= 4096; ++length) {
            const std::uint32_t expected = Crc32UpdateReference(value, data.data() + offset, length);
            const std::uint32_t actual = GetParam().update(value, data.data() + offset, length);
            // ASSERT stops at the first mismatch, since every later starting value is chained from
            // it.
            ASSERT_EQ(actual, expected) << "offset " << offset << ", length " << length;
            value = actual;
        }
    }
}

TEST_P(Crc32FastPath, AgreesWithTheReferenceOnLargeAndUniformBuffers) {
    // (1 << 22) + 37 = 4194341 bytes, plus two 100003-byte buffers of all zeros and all ones; each
    // read starts one byte into its buffer and runs to its end.
    const std::vector<unsigned char> random = RandomBytes((1u << 22) + 37, 3);
    const std::vector<unsigned char> zeros(100003, 0x00);
    const std::vector<unsigned char> ones(100003, 0xFF);
    for (const std::vector<unsigned char>* data : {&random, &zeros, &ones}) {
        for (std::uint32_t start : {0u, 0xFFFFFFFFu, 0x12345678u}) {
            EXPECT_EQ(GetParam().update(start, data->data() + 1, data->size() - 1),
                      Crc32UpdateReference(start, data->data() + 1, data->size() - 1));
        }
    }
}

// The name generator makes each instance's test name end in the path name, Slicing16 or Clmul.
INSTANTIATE_TEST_SUITE_P(Paths, Crc32FastPath,
                         ::testing::Values(FastPath{"Slicing16", Crc32UpdateSlicing16, Always},
                                           FastPath{"Clmul", Crc32UpdateClmul, Crc32ClmulSupported}),
                         [](const ::testing::TestParamInfo<FastPath>& path) { return std::string(path.param.name); });

#ifdef QP_HAVE_ZLIB
// zlib's crc32() is an implementation of the same standard written by others.
TEST(Crc32, MatchesZlib) {
    const std::vector<unsigned char> data = RandomBytes(300000, 4);
    // Lengths run from empty up to the whole buffer after byte 3, 300000 - 3 = 299997 bytes.
    for (std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{9}, std::size_t{64}, std::size_t{1000},
                               std::size_t{65535}, data.size() - 3}) {
        const unsigned char* start = data.data() + 3;
        const auto expected = static_cast<std::uint32_t>(crc32(0, start, static_cast<uInt>(length)));
        EXPECT_EQ(Crc32UpdateReference(0, start, length), expected) << "length " << length;
        CCrc32 crc;
        crc.Update(start, static_cast<unsigned>(length));
        EXPECT_EQ(crc.value, expected) << "length " << length;
    }
}
#endif

}  // namespace
