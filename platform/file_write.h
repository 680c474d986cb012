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

// Writes what the file holds through to the disk, so that it survives a
// power cut; false when the system reports that it could not.
bool FlushWrittenFile(FileHandle file);

// Closes a file opened by CreateForWriting; false when the system reports that
// data could not be written out.
bool CloseWrittenFile(FileHandle file);

}  // namespace platform
