#include "platform/free_space.h"

#include <string>
#include <windows.h>

namespace platform {

bool FreeSpace(const char* folder, std::uint64_t* bytes) {
    // A share's root ("\\server\share") is only taken with a trailing backslash.
    std::string path = folder;
    if (path.empty() || path.back() != '\\') path += '\\';
    ULARGE_INTEGER available{};
    if (!::GetDiskFreeSpaceExA(path.c_str(), &available, nullptr, nullptr)) return false;
    *bytes = available.QuadPart;
    return true;
}

}  // namespace platform
