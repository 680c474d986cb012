// The ".box" package layout, for the loader and for the code that writes
// packages (boxtool pack, tests, benchmarks, fuzzing seeds).
//
//   anywhere      the entries' data, one raw run per entry
//   D             N, the number of directory records
//   D + 4         N records: name, NUL, data position (from the package base), data size
//   end - 4       D, the position of the directory
//
// Every number is a little-endian signed 32-bit integer.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace box {

// A name and its NUL are read as one block of this many bytes.
constexpr std::uint32_t kNameBlock = 260;
constexpr std::uint32_t kMaxNameLength = kNameBlock - 1;
// Positions are signed 32-bit, so no package may reach 2 GiB.
constexpr std::int64_t kMaxPackageSize = INT32_MAX;

struct Record {
    std::string name;
    std::int32_t offset;
    std::int32_t size;
};

void AppendInt32(std::string& out, std::int32_t value);

// The directory (count and records) followed by the trailer, for a directory
// placed at `directoryPosition`. Names are written as given, whatever their length.
std::string EncodeDirectory(const std::vector<Record>& records, std::int32_t directoryPosition);

// A whole package from (name, data) pairs: the data runs in the given order,
// then the directory and the trailer.
std::string BuildPackage(const std::vector<std::pair<std::string, std::string>>& files);

}  // namespace box
