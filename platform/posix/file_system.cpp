#include "platform/file_system.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_read.h"
#include "platform/posix/parent_folder.h"

namespace platform {

bool PathExists(const char* path) {
    // lstat: a link counts as an entry even when what it points at is gone.
    struct stat info {};
    return ::lstat(NativePath(path).c_str(), &info) == 0;
}

bool MakeDirectory(const char* path) { return ::mkdir(NativePath(path).c_str(), 0777) == 0; }

bool RemoveEmptyDirectory(const char* path) { return ::rmdir(NativePath(path).c_str()) == 0; }

bool RemoveFile(const char* path) { return ::unlink(NativePath(path).c_str()) == 0; }

bool RenameNoReplace(const char* from, const char* to) {
    const std::string source = NativePath(from);
    const std::string target = NativePath(to);
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the no-replace flag: look first, then rename.
    struct stat info {};
    if (::lstat(target.c_str(), &info) == 0 || errno != ENOENT) return false;
    return ::rename(source.c_str(), target.c_str()) == 0;
}

bool CanRemove(const char* path) {
    return PathExists(path) && ::access(ParentFolder(NativePath(path)).c_str(), W_OK | X_OK) == 0;
}

bool CanOpenForWriting(const char* path) {
    // O_NONBLOCK: a FIFO without a reader fails at once instead of waiting.
    const int fd = ::open(NativePath(path).c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace platform
