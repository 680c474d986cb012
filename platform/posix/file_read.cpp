#include "platform/file_read.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

FileHandle OpenExistingForRead(const char* path, ShareMode, AccessHint hint) {
    // POSIX has no share modes: the sharing asked for is what other programs get anyway.
    const int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return kInvalidFile;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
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

std::string NativePath(const char* path) {
    std::string native = path ? path : "";
    for (char& c : native)
        if (c == '\\') c = '/';
    return native;
}

}  // namespace platform
