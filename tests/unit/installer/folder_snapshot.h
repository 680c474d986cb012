// Everything below a folder (relative paths, kinds and file bytes), so that
// a test can tell that a failed installation left the folder exactly as it was.
#pragma once
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "checksum/crc32.h"

#ifdef _WIN32
#include <windows.h>
#endif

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

// Sets the folder's modification time to a moment long past and returns it:
// making or removing any entry in the folder since, even for a moment (the
// install record, a backup), shows as a later time.
inline std::filesystem::file_time_type BackdateFolder(const std::filesystem::path& folder) {
#ifdef _WIN32
    // The run time's own call cannot open a folder to set its time.
    const HANDLE handle = CreateFileW(folder.wstring().c_str(), FILE_WRITE_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    const FILETIME past{0xC89DC000u, 0x01C07385u};  // 1 January 2001
    const bool set = handle != INVALID_HANDLE_VALUE && SetFileTime(handle, nullptr, nullptr, &past);
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    if (!set) throw std::runtime_error("cannot set the time of " + folder.string());
#else
    std::filesystem::last_write_time(folder, std::filesystem::last_write_time(folder) - std::chrono::hours(24 * 365));
#endif
    return std::filesystem::last_write_time(folder);
}

inline FolderSnapshot SnapshotOf(const std::filesystem::path& folder) {
    FolderSnapshot snapshot;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string relative = item.path().lexically_relative(folder).generic_string();
        snapshot[relative] = item.is_directory() ? "folder" : FileDigest(ReadBytes(item.path()));
    }
    return snapshot;
}
