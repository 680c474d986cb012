/*
 * Checks FileCrc32 and FileRangeCrc32, which read files from disk, against the CCrc32 result for
 * the same bytes held in memory. Each test gets its own folder under the system temp directory,
 * named with a random number and the test name, made in SetUp and removed with all it holds in
 * TearDown. The cases cover paths that cannot be opened, files whose sizes fall on either side of
 * 65535-byte blocks, a file another stream holds open for writing, and ranges inside and past the
 * end of a file of just over 17 MiB.
 */
#include "checksum/crc32.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FileCrc32Test : public ::testing::Test {
protected:
    void SetUp() override {
        // The random number keeps runs that share the temp directory apart, and the test name
        // keeps the tests of one run apart.
        folder = fs::temp_directory_path() /
                 ("qp_file_crc32_" + std::to_string(std::random_device{}()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string WriteFile(const std::string& name, const std::vector<unsigned char>& bytes) {
        const fs::path path = folder / name;
        // Binary mode stores the bytes untranslated; the stream closes when out leaves scope,
        // before the path is returned, so the file is complete when read.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    // The expected value: the checksum of the same bytes computed in memory.
    static std::uint32_t InMemoryCrc(const std::vector<unsigned char>& bytes) {
        CCrc32 crc;
        crc.Update(bytes.data(), static_cast<unsigned>(bytes.size()));
        return crc.value;
    }

    fs::path folder;
};

std::vector<unsigned char> Pattern(std::size_t count) {
    std::vector<unsigned char> bytes(count);
    // i * 7 alone repeats every 256 bytes; adding i / 251 shifts the pattern every 251 bytes, so
    // pieces taken at different offsets differ.
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + i / 251);
    return bytes;
}

// A missing file, a file in a missing folder, a folder itself and an empty path all give 0, the
// same value as an empty file.
TEST_F(FileCrc32Test, PathsThatCannotBeOpenedAsFilesGiveZero) {
    EXPECT_EQ(FileCrc32((folder / "missing.exe").string().c_str()), 0u);
    EXPECT_EQ(FileCrc32((folder / "no folder" / "file").string().c_str()), 0u);
    EXPECT_EQ(FileCrc32(folder.string().c_str()), 0u);
    EXPECT_EQ(FileCrc32(""), 0u);
}

TEST_F(FileCrc32Test, EveryByteOfTheFileCountsAsStored) {
    std::vector<unsigned char> text;
    // CR LF pairs, lone CR and LF and a 0x1A byte must all be counted as stored, with no text-mode
    // translation.
    for (const char c : std::string("line one\r\nline two\r\n\x1A after the end-of-file mark\r\n\n\r"))
        text.push_back(static_cast<unsigned char>(c));
    const struct {
        const char* name;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"empty", {}},
        {"one byte", {0x1A}},
        {"text with CR LF and 0x1A", text},
        {"one block less a byte", Pattern(65534)},
        {"exactly one block", Pattern(65535)},
        {"one block and a byte", Pattern(65536)},
        {"several blocks and a tail", Pattern(3 * 65535 + 17)},
    };
    for (const auto& c : cases) {
        const std::string path = WriteFile(c.name, c.bytes);
        EXPECT_EQ(FileCrc32(path.c_str()), InMemoryCrc(c.bytes)) << c.name;
    }
    // An empty file gives 0, so a result of 0 cannot tell an empty file from one that could not be
    // opened.
    EXPECT_EQ(FileCrc32((folder / "empty").string().c_str()), 0u);
}

TEST_F(FileCrc32Test, ReadsAFileThatAnotherProgramHoldsOpenForWritingAndLetsItGo) {
    const std::vector<unsigned char> bytes = Pattern(100000);
    const std::string path = WriteFile("in use.exe", bytes);
    {
        // Opening with in and out keeps the existing bytes instead of truncating them, and the
        // writer stays open during the read.
        std::ofstream writer(path, std::ios::binary | std::ios::in | std::ios::out);
        ASSERT_TRUE(writer.is_open());
        EXPECT_EQ(FileCrc32(path.c_str()), InMemoryCrc(bytes));
    }
    // The file is closed again: on Windows an open handle would stop the removal.
    std::error_code error;
    EXPECT_TRUE(fs::remove(path, error)) << error.message();
}

// Ranges large enough to be read in two halves at once, and small ones read
// in one pass, give the checksum of exactly their bytes.
TEST_F(FileCrc32Test, ARangeOfAFileGivesTheChecksumOfItsBytes) {
    // (17 << 20) + 5 bytes. The range at offset 1000 is 16 MiB + 1 bytes long, and the last range
    // starts at the end with length 0.
    const std::vector<unsigned char> bytes = Pattern((std::size_t{17} << 20) + 5);
    const std::string path = WriteFile("bundle.exe", bytes);
    const auto size = static_cast<std::int64_t>(bytes.size());
    const struct {
        std::int64_t offset, length;
    } ranges[] = {{0, size}, {3, size - 3}, {1000, (std::int64_t{16} << 20) + 1}, {77, 65536}, {size, 0}};
    for (const auto& range : ranges) {
        std::uint32_t crc = 0;
        ASSERT_TRUE(FileRangeCrc32(path.c_str(), range.offset, range.length, &crc)) << range.offset;
        const auto first = bytes.begin() + range.offset;
        EXPECT_EQ(crc, InMemoryCrc(std::vector<unsigned char>(first, first + range.length)))
            << range.offset << "+" << range.length;
    }
    std::uint32_t crc = 0;
    // Offset 1 plus the full size ends one byte past the file, which must return false.
    EXPECT_FALSE(FileRangeCrc32(path.c_str(), 1, size, &crc));                      // one byte past the end
    EXPECT_FALSE(FileRangeCrc32(path.c_str(), 0, size + (std::int64_t{1} << 20), &crc));  // far past it
    // A missing file returns false, not only a zero checksum.
    EXPECT_FALSE(FileRangeCrc32((folder / "missing.exe").string().c_str(), 0, std::int64_t{32} << 20, &crc));
}

}  // namespace
