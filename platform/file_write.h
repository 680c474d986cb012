// Writing files: create or cut to length 0, write, close.
#pragma once
#include <cstdint>

#include "platform/file_read.h"

namespace platform {

// Opens `path` for writing only, creating it when absent and cutting it to
// length 0 when present. Others may read and write the file while it is open;
// the open fails when another program holds the file so that it cannot be
// written. A created file gets ordinary read and write permission.
FileHandle CreateForWriting(const char* path);

// Writes `count` bytes; returns how many reached the file (fewer on an error
// such as a full disk).
std::uint32_t WriteAll(FileHandle file, const void* data, std::uint32_t count);

// Closes a file opened by CreateForWriting; false when the system reports that
// data could not be written out.
bool CloseWrittenFile(FileHandle file);

}  // namespace platform
