/*
 * Implements the error helpers on Windows: the thread's last error code, its text from
 * FormatMessage in the ANSI code page, and the codes that mean another program holds the file.
 */
#include "platform/system_error.h"

#include <windows.h>

namespace platform {

SystemError LastSystemError() { return ::GetLastError(); }

void ClearSystemError() { ::SetLastError(ERROR_SUCCESS); }

std::string SystemMessage(SystemError code) {
    wchar_t* wide = nullptr;
    // The system allocates the wide buffer, and LocalFree releases it below. Language 0 lets the
    // system pick its usual language.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
        0, reinterpret_cast<wchar_t*>(&wide), 0, nullptr);
    std::string text;
    if (length != 0) {
        // Into the ANSI code page, the program's narrow text.
        const int size = static_cast<int>(length);
        // The length passed excludes any terminator, so bytes is exactly the length of the narrow
        // text.
        const int bytes = ::WideCharToMultiByte(CP_ACP, 0, wide, size, nullptr, 0, nullptr, nullptr);
        if (bytes > 0) {
            text.resize(static_cast<std::size_t>(bytes));
            ::WideCharToMultiByte(CP_ACP, 0, wide, size, text.data(), bytes, nullptr, nullptr);
        }
    }
    ::LocalFree(wide);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.pop_back();
    // The trailing "\r\n" and spaces that system texts end with are trimmed first. A code without
    // any text gives a fixed phrase, so the result is never empty.
    return text.empty() ? "no text for this error" : text;
}

bool MeansFileInUse(SystemError code) {
    // Three causes: the file is opened without sharing, a byte range of it is locked, or it is
    // mapped into memory.
    return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION || code == ERROR_USER_MAPPED_FILE;
}

}  // namespace platform
