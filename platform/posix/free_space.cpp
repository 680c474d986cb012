#include "platform/free_space.h"

#include <sys/statvfs.h>

#include "platform/file_read.h"

namespace platform {

bool FreeSpace(const char* folder, std::uint64_t* bytes) {
    struct statvfs volume {};
    if (::statvfs(NativePath(folder).c_str(), &volume) != 0) return false;
    // f_bavail leaves out the blocks kept for the superuser.
    *bytes = static_cast<std::uint64_t>(volume.f_bavail) * volume.f_frsize;
    return true;
}

}  // namespace platform
