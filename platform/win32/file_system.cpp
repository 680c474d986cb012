#include "platform/file_system.h"

#include <cstring>
#include <windows.h>

#include "platform/win32/long_path.h"

namespace platform {

bool PathExists(const char* path) {
    // FindFirstFileA would take these as wildcards and report any match; no
    // Windows name can hold them, so such a path names nothing.
    if (std::strpbrk(path, "*?") != nullptr) return false;
    WIN32_FIND_DATAA findData;
    const HANDLE search = ::FindFirstFileA(path, &findData);
    if (search == INVALID_HANDLE_VALUE) return false;
    ::FindClose(search);
    return true;
}

// The wide calls with the long form: a folder deeper than MAX_PATH can be made,
// and removed again by an undo, even without the system's long-path policy.
bool MakeDirectory(const char* path) { return ::CreateDirectoryW(LongFolderPath(path).c_str(), nullptr) != 0; }

bool RemoveEmptyDirectory(const char* path) { return ::RemoveDirectoryW(LongFolderPath(path).c_str()) != 0; }

bool RemoveFile(const char* path) { return ::DeleteFileA(path) != 0; }

bool RenameNoReplace(const char* from, const char* to) {
    // Without MOVEFILE_REPLACE_EXISTING the move fails when `to` exists.
    return ::MoveFileExA(from, to, 0) != 0;
}

bool CanRemove(const char* path) {
    // Renaming and deleting both need delete access, which is refused while
    // another program holds the entry without FILE_SHARE_DELETE.
    const HANDLE entry = ::CreateFileA(path, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (entry == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(entry);
    return true;
}

bool CanOpenForWriting(const char* path) {
    const HANDLE file = ::CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(file);
    return true;
}

}  // namespace platform
