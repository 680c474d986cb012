// Everything below a folder (relative paths, kinds and file bytes), so that
// a test can tell that a failed installation left the folder exactly as it was.
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "checksum/crc32.h"

// Relative path -> "folder", or "file:" and the bytes (small files) or their
// length and CRC-32 (large ones, so that a failure prints readably).
using FolderSnapshot = std::map<std::string, std::string>;

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string FileDigest(const std::string& bytes) {
    if (bytes.size() <= 64) return "file:" + bytes;
    CCrc32 crc;
    crc.Update(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned>(bytes.size()));
    return "file of " + std::to_string(bytes.size()) + " bytes, CRC-32 " + std::to_string(crc.value);
}

inline FolderSnapshot SnapshotOf(const std::filesystem::path& folder) {
    FolderSnapshot snapshot;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string relative = item.path().lexically_relative(folder).generic_string();
        snapshot[relative] = item.is_directory() ? "folder" : FileDigest(ReadBytes(item.path()));
    }
    return snapshot;
}
