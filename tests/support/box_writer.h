// Writes ".box" packages for tests, either as boxtool would (data runs, then
// the directory) or with records that claim what a test wants them to claim.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "box/box_format.h"

namespace test_support {

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A package of (entry name, data) pairs, in this load order.
inline void WriteBoxPackage(const std::filesystem::path& path,
                            const std::vector<std::pair<std::string, std::string>>& files) {
    WriteBytes(path, box::BuildPackage(files));
}

// `data` followed by a directory of `records` exactly as given: offsets and
// sizes may point past the data or be negative.
inline void WriteBoxPackage(const std::filesystem::path& path, const std::string& data,
                            const std::vector<box::Record>& records) {
    WriteBytes(path, data + box::EncodeDirectory(records, static_cast<std::int32_t>(data.size())));
}

}  // namespace test_support
