/*
 * POSIX versions of the write calls. A file is created or cut to length 0, written in full with
 * retries, flushed with fsync if wanted, and then closed.
 */
#include "platform/file_write.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

FileHandle CreateForWriting(const char* path) {
    const int fd = ::open(NativePath(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return fd < 0 ? kInvalidFile : fd;
}

std::uint32_t WriteAll(FileHandle file, const void* data, std::uint32_t count) {
    if (file == kInvalidFile) return 0;
    // write() may take fewer bytes than offered; keep going until all or an error.
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::uint32_t written = 0;
    while (written < count) {
        const ssize_t took = ::write(static_cast<int>(file), bytes + written, count - written);
        // An interrupted write is retried without counting anything. A return of 0 or an error
        // ends the loop, and the shortfall shows in the returned count.
        if (took < 0 && errno == EINTR) continue;
        if (took <= 0) break;
        written += static_cast<std::uint32_t>(took);
    }
    return written;
}

bool FlushWrittenFile(FileHandle file) { return file != kInvalidFile && ::fsync(static_cast<int>(file)) == 0; }

bool CloseWrittenFile(FileHandle file) {
    // close can report a write error that surfaced late, so its result is passed back to the
    // caller.
    if (file == kInvalidFile) return false;
    return ::close(static_cast<int>(file)) == 0;
}

}  // namespace platform
