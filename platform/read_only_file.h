// An existing file held open for reading, closed when the object goes.
#pragma once
#include <cstdint>

#include "platform/file_read.h"
#include "platform/file_size.h"

namespace platform {

class ReadOnlyFile {
public:
    // Opens as OpenExistingForRead does; IsOpen tells whether it did.
    ReadOnlyFile(const char* path, ShareMode share, AccessHint hint)
        : handle(OpenExistingForRead(path, share, hint)) {}
    ~ReadOnlyFile() { CloseFile(handle); }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool IsOpen() const { return handle != kInvalidFile; }
    FileHandle Handle() const { return handle; }
    // The length in bytes, or -1 when it cannot be told.
    std::int64_t Size() const { return FileSize(handle); }
    // Reads exactly `count` bytes from `position`; false when fewer arrive.
    bool ReadAt(std::int64_t position, void* buffer, std::uint32_t count) const {
        return SeekTo(handle, position) && ReadSome(handle, buffer, count) == count;
    }

private:
    const FileHandle handle;
};

}  // namespace platform
