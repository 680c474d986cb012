#include "platform/file_read.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

FileHandle OpenExistingForRead(const char* path, ShareMode, AccessHint hint) {
    // POSIX has no share modes: the sharing asked for is what other programs get anyway.
    // O_NONBLOCK keeps a FIFO without a writer from holding up the open itself.
    const int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return kInvalidFile;
    // Only a regular file has an end and a position: a FIFO, a device such as
    // /dev/zero or a socket could block or never end.
    struct stat info {};
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return kInvalidFile;
    }
    ::posix_fadvise(fd, 0, 0, hint == AccessHint::Random ? POSIX_FADV_RANDOM : POSIX_FADV_SEQUENTIAL);
    return fd;
}

bool SeekTo(FileHandle file, std::int64_t position) {
    if (file == kInvalidFile || position < 0) return false;
    return ::lseek(static_cast<int>(file), static_cast<off_t>(position), SEEK_SET) == position;
}

std::uint32_t ReadSome(FileHandle file, void* buffer, std::uint32_t count) {
    if (file == kInvalidFile) return 0;
    // A regular file delivers everything up to its end in one call on Windows;
    // a POSIX read may stop early, so keep going until the count or the end.
    std::uint32_t delivered = 0;
    auto* out = static_cast<unsigned char*>(buffer);
    while (delivered < count) {
        const ssize_t got = ::read(static_cast<int>(file), out + delivered, count - delivered);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        delivered += static_cast<std::uint32_t>(got);
    }
    return delivered;
}

void CloseFile(FileHandle file) {
    if (file != kInvalidFile) ::close(static_cast<int>(file));
}

bool IsSameFile(FileHandle first, FileHandle second) {
    if (first == kInvalidFile || second == kInvalidFile) return false;
    struct stat one {};
    struct stat other {};
    return ::fstat(static_cast<int>(first), &one) == 0 && ::fstat(static_cast<int>(second), &other) == 0 &&
           one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

std::string NativePath(const char* path) {
    std::string native = path ? path : "";
    for (char& c : native)
        if (c == '\\') c = '/';
    return native;
}

}  // namespace platform
