#include "platform/program_path.h"

#include <windows.h>

namespace platform {
namespace {

// The narrow form of `wide` in the ANSI code page; false when some character
// has none there.
bool Narrow(const std::wstring& wide, std::string* narrow) {
    BOOL lossy = FALSE;
    const int length = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1, nullptr, 0, nullptr,
                                             &lossy);
    if (length <= 0 || lossy) return false;
    std::string text(static_cast<std::size_t>(length), '\0');
    if (::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1, text.data(), length, nullptr,
                              &lossy) != length ||
        lossy)
        return false;
    text.pop_back();  // the terminating NUL
    *narrow = text;
    return true;
}

}  // namespace

bool OwnProgramPath(std::string* path) {
    // The wide call sees the real name, however long; the size is not known
    // beforehand, so the buffer grows until the name fits.
    std::wstring wide(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, wide.data(), static_cast<DWORD>(wide.size()));
        if (length == 0) return false;
        if (length < wide.size()) {
            wide.resize(length);
            break;
        }
        wide.resize(wide.size() * 2);
    }
    if (Narrow(wide, path)) return true;
    // A name the code page cannot spell may still have a short form it can.
    const DWORD needed = ::GetShortPathNameW(wide.c_str(), nullptr, 0);
    if (needed == 0) return false;
    std::wstring shortName(needed, L'\0');
    const DWORD length = ::GetShortPathNameW(wide.c_str(), shortName.data(), needed);
    if (length == 0 || length >= needed) return false;
    shortName.resize(length);
    return Narrow(shortName, path);
}

}  // namespace platform
