// The length of an open file.
#pragma once
#include <cstdint>

#include "platform/file_read.h"

namespace platform {

// The file's length in bytes, or -1 when it cannot be told.
std::int64_t FileSize(FileHandle file);

}  // namespace platform
