#include <cstring>
#include <string>

#include "box/box_archive.h"
#include "box/box_file_reader.h"
#include "box/box_format.h"

namespace {

// Stores into `value` only when all four bytes arrive.
bool ReadInt32(CBoxFileReader& file, std::int32_t* value) {
    unsigned char bytes[4];
    if (file.Read(bytes, sizeof bytes) != sizeof bytes) return false;
    const std::uint32_t bits = bytes[0] | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
                               std::uint32_t{bytes[3]} << 24;
    *value = static_cast<std::int32_t>(bits);
    return true;
}

// Follows the trailer to the directory and reads its record count, leaving the
// file at the first record. A trailer or directory that lies before the start
// of the file, or a sub-range too short to hold a trailer, gives no records;
// one that lies at or past the end has no bytes to give and reads as 0.
std::int32_t ReadDirectoryCount(CBoxFileReader& file, std::int32_t offset, std::int32_t size) {
    const bool wholeFile = size < 0;
    if (!wholeFile && size < 4) return 0;
    const std::int64_t trailer = wholeFile ? file.Size() - 4 : std::int64_t{offset} + size - 4;
    if (!file.Seek(trailer)) return 0;
    std::int32_t directory = 0;
    ReadInt32(file, &directory);
    // The whole-file form takes the directory position from the start of the file.
    if (!file.Seek(wholeFile ? std::int64_t{directory} : std::int64_t{offset} + directory)) return 0;
    std::int32_t count = 0;
    ReadInt32(file, &count);
    return count;
}

// Data positions count from the package's base. A sum outside the signed
// 32-bit range would wrap onto other bytes of the file; it is kept as -1
// instead, an offset that no read is positioned at.
std::int32_t EntryOffset(std::int32_t base, std::int32_t stored) {
    const std::int64_t position = std::int64_t{base} + stored;
    return position < INT32_MIN || position > INT32_MAX ? -1 : static_cast<std::int32_t>(position);
}

}  // namespace

bool CBoxArchive::Load(const char* path, std::int32_t offset, std::int32_t size) {
    CBoxFileReader file(path);
    if (!file.IsOpen()) return false;
    const std::int32_t count = ReadDirectoryCount(file, offset, size);
    // Every package that opens gets its volume, entries or not.
    auto* volume = new CBoxVolume(this, path, true);
    char name[box::kNameBlock];
    std::string fullName;
    for (std::int32_t record = 0; record < count; ++record) {
        std::int32_t dataOffset = 0;
        std::int32_t dataSize = 0;
        // A directory cut short ends at the first record not wholly in the
        // file; the entries made so far stay.
        if (!ReadName(file, name) || !ReadInt32(file, &dataOffset) || !ReadInt32(file, &dataSize)) break;
        if (hasPrefix) {
            fullName.assign(prefix.Text()).append(1, '\\').append(name);
        } else {
            fullName.assign(name);
        }
        // The first entry for a path wins, in this package and across packages.
        if (Find(fullName.c_str())) continue;
        auto* entry = new CBoxEntry(this, volume, fullName.c_str(), EntryOffset(offset, dataOffset), dataSize);
        entry->LinkParents();
    }
    return true;
}

bool CBoxArchive::ReadName(CBoxFileReader& file, char* buffer) {
    const std::int64_t start = file.Tell();
    // Near the end of the file fewer bytes arrive; only those count.
    const std::uint32_t arrived = file.Read(buffer, box::kNameBlock);
    const auto* nul = static_cast<const char*>(std::memchr(buffer, '\0', arrived));
    if (!nul) {
        file.Seek(start);
        return false;
    }
    file.Seek(start + (nul - buffer) + 1);
    return true;
}
