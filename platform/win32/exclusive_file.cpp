/*
 * Holds one disk file so that other programs may read it but never write, rename or delete it,
 * using the handle and state fields of ExclusiveFile. CreateNew and OpenExisting open it, and when
 * they fail, their status comes from the system's error code. ReadAll reads from the start and
 * Append writes at the end, so the two can alternate on one handle. Remove marks the file for
 * deletion and then closes it, and Close leaves an object that was Held as Missing.
 */
#include "platform/exclusive_file.h"

#include <algorithm>
#include <windows.h>

#include "platform/file_read.h"

namespace platform {
namespace {

HANDLE AsHandle(std::intptr_t file) { return reinterpret_cast<HANDLE>(file); }

// Others may read the file, never write, rename or delete it: a second
// holder, which asks for write and delete access, is refused by the system.
HANDLE OpenHeld(const char* path, DWORD disposition) {
    return ::CreateFileA(path, GENERIC_READ | GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr, disposition,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Each of the four codes about a file or path being there or not gives the status the caller
// passes: Exists from CreateNew, Missing from OpenExisting. A sharing violation means another
// holder has the file, and every other code gives Failed.
ExclusiveFile::Status StatusOfError(DWORD error, ExclusiveFile::Status whenAbsentOrPresent) {
    switch (error) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return whenAbsentOrPresent;
    case ERROR_SHARING_VIOLATION:
        return ExclusiveFile::Status::InUse;
    default:
        return ExclusiveFile::Status::Failed;
    }
}

}  // namespace

ExclusiveFile ExclusiveFile::CreateNew(const char* path) {
    const HANDLE file = OpenHeld(path, CREATE_NEW);
    if (file == INVALID_HANDLE_VALUE) return {kInvalidFile, StatusOfError(::GetLastError(), Status::Exists), path};
    return {reinterpret_cast<std::intptr_t>(file), Status::Held, path};
}

ExclusiveFile ExclusiveFile::OpenExisting(const char* path) {
    const HANDLE file = OpenHeld(path, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) return {kInvalidFile, StatusOfError(::GetLastError(), Status::Missing), path};
    // Devices and pipes also open, but they have no position to seek, so they are closed and
    // refused.
    if (::GetFileType(file) != FILE_TYPE_DISK) {
        ::CloseHandle(file);
        return {kInvalidFile, Status::Failed, path};
    }
    return {reinterpret_cast<std::intptr_t>(file), Status::Held, path};
}

bool ExclusiveFile::ReadAll(std::string* bytes) const {
    LARGE_INTEGER start{};
    // Seeks to the start first, since an earlier Append leaves the position at the end.
    if (!held() || !::SetFilePointerEx(AsHandle(handle), start, nullptr, FILE_BEGIN)) return false;
    bytes->clear();
    char buffer[0x10000];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(AsHandle(handle), buffer, sizeof buffer, &got, nullptr)) return false;
        // A successful read of zero bytes marks the end of the file, so all of it is now in bytes.
        if (got == 0) return true;
        bytes->append(buffer, got);
    }
}

bool ExclusiveFile::Append(const std::string& bytes) {
    LARGE_INTEGER none{};
    if (!held() || !::SetFilePointerEx(AsHandle(handle), none, nullptr, FILE_END)) return false;
    for (std::size_t written = 0; written < bytes.size();) {
        DWORD took = 0;
        // Each call takes at most 1 << 30 bytes, so the count fits a DWORD: a 3 GiB string goes
        // out in three calls.
        const auto count = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, 1u << 30));
        // A call that succeeds but takes no bytes is failure, or the loop would never end.
        if (!::WriteFile(AsHandle(handle), bytes.data() + written, count, &took, nullptr) || took == 0) return false;
        written += took;
    }
    return true;
}

// NTFS journals the file's name with the file system's other metadata, so
// flushing the file itself is enough.
bool ExclusiveFile::Flush() { return held() && ::FlushFileBuffers(AsHandle(handle)) != 0; }

bool ExclusiveFile::Remove() {
    if (!held()) return false;
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    // The file disappears once the last handle to it is closed.
    const bool removed =
        ::SetFileInformationByHandle(AsHandle(handle), FileDispositionInfo, &disposition, sizeof disposition) != 0;
    // Closes whether or not the marking succeeded, so the handle is released either way.
    Close();
    return removed;
}

void ExclusiveFile::Close() {
    if (handle != kInvalidFile) ::CloseHandle(AsHandle(handle));
    handle = kInvalidFile;
    if (state == Status::Held) state = Status::Missing;  // as far as this object knows: it holds nothing
}

}  // namespace platform
