/*
 * Owns one handle from the write functions: the constructor creates the file, Write and Flush pass
 * calls through, and Close releases the handle. Because Close marks the object closed, the
 * destructor's own Close then does nothing.
 */
#include "platform/written_file.h"

#include "platform/file_write.h"

namespace platform {

WrittenFile::WrittenFile(const char* path) : handle(CreateForWriting(path)) {}

WrittenFile::~WrittenFile() { Close(); }

bool WrittenFile::Write(const void* data, std::uint32_t count) {
    // True only when every one of the count bytes was taken. A short write gives false, though the
    // bytes that were taken stay in the file.
    return IsOpen() && WriteAll(handle, data, count) == count;
}

bool WrittenFile::Flush() { return IsOpen() && FlushWrittenFile(handle); }

bool WrittenFile::Close() {
    if (!IsOpen()) return false;
    const bool closed = CloseWrittenFile(handle);
    // Reset even when closing failed, so neither a later Close nor the destructor closes the
    // handle twice.
    handle = kInvalidFile;
    return closed;
}

}  // namespace platform
