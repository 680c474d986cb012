/*
 * Takes the length from fstat. An invalid handle or a failed call gives -1.
 */
#include "platform/file_size.h"

#include <sys/stat.h>

namespace platform {

std::int64_t FileSize(FileHandle file) {
    struct stat info {};
    if (file == kInvalidFile || ::fstat(static_cast<int>(file), &info) != 0) return -1;
    return static_cast<std::int64_t>(info.st_size);
}

}  // namespace platform
