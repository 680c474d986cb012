#include "platform/exclusive_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_read.h"
#include "platform/posix/parent_folder.h"

namespace platform {
namespace {

// The lock belongs to the open file, so a second open of the same file, in
// this process too, cannot take it while the first holds it.
bool Lock(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }

// True when `native` still names the open file: another holder may have
// removed it between our open and our lock.
bool StillNamed(int fd, const std::string& native) {
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::stat(native.c_str(), &named) == 0 && S_ISREG(open.st_mode) &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace

ExclusiveFile ExclusiveFile::CreateNew(const char* path) {
    const std::string native = NativePath(path);
    const int fd = ::open(native.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return {kInvalidFile, errno == EEXIST ? Status::Exists : Status::Failed, native};
    // Between the open and the lock a recovering installer may have found
    // the empty file, taken it for a torn record and removed it.
    if (!Lock(fd) || !StillNamed(fd, native)) {
        ::close(fd);
        return {kInvalidFile, Status::InUse, native};
    }
    ExclusiveFile file(fd, Status::Held, native);
    file.nameDurable = false;
    return file;
}

ExclusiveFile ExclusiveFile::OpenExisting(const char* path) {
    const std::string native = NativePath(path);
    const int fd = ::open(native.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return {kInvalidFile, errno == ENOENT ? Status::Missing : Status::Failed, native};
    Status status = Status::Held;
    if (!Lock(fd))
        status = errno == EWOULDBLOCK ? Status::InUse : Status::Failed;
    else if (!StillNamed(fd, native))
        status = Status::Missing;  // its holder removed it before letting go
    if (status != Status::Held) {
        ::close(fd);
        return {kInvalidFile, status, native};
    }
    return {fd, status, native};
}

bool ExclusiveFile::ReadAll(std::string* bytes) const {
    if (!held()) return false;
    bytes->clear();
    char buffer[0x10000];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(static_cast<int>(handle), buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        bytes->append(buffer, static_cast<std::size_t>(got));
        at += got;
    }
}

bool ExclusiveFile::Append(const std::string& bytes) {
    if (!held() || ::lseek(static_cast<int>(handle), 0, SEEK_END) < 0) return false;
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t took = ::write(static_cast<int>(handle), bytes.data() + written, bytes.size() - written);
        if (took < 0 && errno == EINTR) continue;
        if (took <= 0) return false;
        written += static_cast<std::size_t>(took);
    }
    return true;
}

bool ExclusiveFile::Flush() {
    if (!held() || ::fsync(static_cast<int>(handle)) != 0) return false;
    if (nameDurable) return true;
    // A new file's name lives in its folder, which POSIX flushes separately.
    const int folder = ::open(ParentFolder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return false;
    nameDurable = ::fsync(folder) == 0;
    ::close(folder);
    return nameDurable;
}

bool ExclusiveFile::Remove() {
    if (!held()) return false;
    const bool removed = ::unlink(path.c_str()) == 0;
    Close();
    return removed;
}

void ExclusiveFile::Close() {
    if (handle != kInvalidFile) ::close(static_cast<int>(handle));
    handle = kInvalidFile;
    if (state == Status::Held) state = Status::Missing;  // as far as this object knows: it holds nothing
}

}  // namespace platform
