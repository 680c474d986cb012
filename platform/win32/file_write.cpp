/*
 * Writes files through an opaque FileHandle: create or truncate, write in full, flush, close. Each
 * function that takes a handle refuses kInvalidFile.
 */
#include "platform/file_write.h"

#include <windows.h>

namespace platform {

static HANDLE AsHandle(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

FileHandle CreateForWriting(const char* path) {
    // CREATE_ALWAYS cuts an existing file to length 0. Others may read and write it meanwhile.
    const HANDLE file = ::CreateFileA(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    return reinterpret_cast<FileHandle>(file);
}

std::uint32_t WriteAll(FileHandle file, const void* data, std::uint32_t count) {
    if (file == kInvalidFile) return 0;
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::uint32_t written = 0;
    while (written < count) {
        DWORD took = 0;
        // One call may take fewer bytes than asked, so the loop repeats. A call that takes none
        // ends it, and the caller sees a total below count.
        if (!::WriteFile(AsHandle(file), bytes + written, count - written, &took, nullptr) || took == 0) break;
        written += took;
    }
    return written;
}

bool FlushWrittenFile(FileHandle file) { return file != kInvalidFile && ::FlushFileBuffers(AsHandle(file)) != 0; }

// The handle is invalid after this, even when the close reports failure.
bool CloseWrittenFile(FileHandle file) {
    if (file == kInvalidFile) return false;
    return ::CloseHandle(AsHandle(file)) != 0;
}

}  // namespace platform
