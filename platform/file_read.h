// Reading existing files: the operating system's calls behind one narrow interface.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

// An open file, or kInvalidFile. On Windows it is the HANDLE itself.
using FileHandle = std::intptr_t;
constexpr FileHandle kInvalidFile = -1;

// What other programs may do with the file while we hold it open.
enum class ShareMode {
    OthersRead,      // others may read but not write (the file stays as we read it)
    OthersReadWrite  // no exclusive access asked for at all
};

enum class AccessHint { Sequential, Random };

// Opens an existing regular file (never a folder, never creating one) for
// reading only. `path` is a Windows path (backslashes), absolute or relative to
// the current directory. Returns kInvalidFile when the file is missing, a
// folder, not a regular file (a pipe, a FIFO, a device such as "NUL" or
// /dev/zero: they may block or never end), or cannot be opened with the asked
// sharing.
FileHandle OpenExistingForRead(const char* path, ShareMode share, AccessHint hint);

// Sets the absolute position. False for a negative position or a failed seek.
bool SeekTo(FileHandle file, std::int64_t position);

// Reads up to `count` bytes at the current position; returns how many arrived
// (fewer only at the end of the file or on an error, 0 when nothing arrived).
std::uint32_t ReadSome(FileHandle file, void* buffer, std::uint32_t count);

void CloseFile(FileHandle file);

// True when two open files are one file on disk, however each was named (a
// different spelling of the path, a link). False when either is kInvalidFile.
bool IsSameFile(FileHandle first, FileHandle second);

// The path as the operating system spells it: on POSIX every backslash becomes
// a slash; on Windows the path is returned unchanged.
std::string NativePath(const char* path);

}  // namespace platform
