/*
 * Reads existing disk files through an opaque FileHandle: open, seek, read in pieces, close, and
 * compare two handles. Every function taking a handle accepts kInvalidFile and then returns false
 * or 0, or does nothing.
 */
#include "platform/file_read.h"

#include <windows.h>

namespace platform {

static HANDLE AsHandle(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

FileHandle OpenExistingForRead(const char* path, ShareMode share, AccessHint hint) {
    // With OthersRead, other programs may only read while the file is open here. Otherwise they
    // may also write. No mode lets them delete it.
    const DWORD shareFlags =
        share == ShareMode::OthersRead ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_WRITE;
    // Only a hint to the system's caching; reads behave the same either way.
    const DWORD hintFlag = hint == AccessHint::Random ? FILE_FLAG_RANDOM_ACCESS : FILE_FLAG_SEQUENTIAL_SCAN;
    // Without FILE_FLAG_BACKUP_SEMANTICS a folder cannot be opened, as wanted.
    HANDLE file = ::CreateFileA(path, GENERIC_READ, shareFlags, nullptr, OPEN_EXISTING,
                                hintFlag | FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return kInvalidFile;
    // Devices such as "CON" or "NUL" and pipes open too, but they have no end
    // and no position: only a file on a disk is read.
    if (::GetFileType(file) != FILE_TYPE_DISK) {
        ::CloseHandle(file);
        return kInvalidFile;
    }
    return reinterpret_cast<FileHandle>(file);
}

bool SeekTo(FileHandle file, std::int64_t position) {
    // A negative position is refused before it reaches the system.
    if (file == kInvalidFile || position < 0) return false;
    LARGE_INTEGER distance;
    distance.QuadPart = position;
    return ::SetFilePointerEx(AsHandle(file), distance, nullptr, FILE_BEGIN) != 0;
}

std::uint32_t ReadSome(FileHandle file, void* buffer, std::uint32_t count) {
    if (file == kInvalidFile) return 0;
    DWORD delivered = 0;
    // A failed read and the end of the file both give 0.
    if (!::ReadFile(AsHandle(file), buffer, count, &delivered, nullptr)) return 0;
    return delivered;
}

void CloseFile(FileHandle file) {
    if (file != kInvalidFile) ::CloseHandle(AsHandle(file));
}

bool IsSameFile(FileHandle first, FileHandle second) {
    if (first == kInvalidFile || second == kInvalidFile) return false;
    BY_HANDLE_FILE_INFORMATION one;
    BY_HANDLE_FILE_INFORMATION other;
    // Two handles name one file when the volume serial and both halves of the file index agree.
    // Two paths that reach one file through a link therefore compare equal.
    return ::GetFileInformationByHandle(AsHandle(first), &one) &&
           ::GetFileInformationByHandle(AsHandle(second), &other) &&
           one.dwVolumeSerialNumber == other.dwVolumeSerialNumber && one.nFileIndexHigh == other.nFileIndexHigh &&
           one.nFileIndexLow == other.nFileIndexLow;
}

// On Windows the path is already in its native form. A null path gives an empty string.
std::string NativePath(const char* path) { return path ? path : ""; }

}  // namespace platform
