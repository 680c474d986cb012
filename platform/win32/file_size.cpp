/*
 * The size of an open file in bytes, or -1 for kInvalidFile or when the system cannot tell.
 */
#include "platform/file_size.h"

#include <windows.h>

namespace platform {

std::int64_t FileSize(FileHandle file) {
    LARGE_INTEGER size;
    if (file == kInvalidFile || !::GetFileSizeEx(reinterpret_cast<HANDLE>(file), &size)) return -1;
    return size.QuadPart;
}

}  // namespace platform
