#include "platform/win32/long_path.h"

#include <windows.h>

namespace platform {

namespace {

// The plain folder calls refuse this many characters and more: room must stay
// for an 8.3 file name inside the folder.
constexpr std::size_t kPlainFolderLimit = MAX_PATH - 12;

std::wstring Widen(const char* text) {
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    if (::MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), length) != length) return {};
    wide.pop_back();  // the terminating NUL
    return wide;
}

std::wstring FullPath(const std::wstring& path) {
    const DWORD needed = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return {};
    std::wstring full(needed, L'\0');
    const DWORD length = ::GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) return {};
    full.resize(length);
    return full;
}

// "\\?\..." and "\\.\..." are passed to the system untouched already.
bool IsRawPath(const std::wstring& path) {
    return path.size() >= 4 && path[0] == L'\\' && path[1] == L'\\' && (path[2] == L'?' || path[2] == L'.') &&
           path[3] == L'\\';
}

}  // namespace

std::wstring LongFolderPath(const char* path) {
    const std::wstring wide = Widen(path);
    if (wide.empty() || IsRawPath(wide)) return wide;
    // The "\\?\" form skips the system's clean-up of the path (relative parts,
    // "." and "..", slashes), so the full path must be made here first.
    const std::wstring full = FullPath(wide);
    if (full.size() < kPlainFolderLimit) return wide;
    if (full.compare(0, 2, L"\\\\") == 0) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

}  // namespace platform
