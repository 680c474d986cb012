/*
 * Finds path separators in, and converts, narrow text held in a Windows ANSI code page.
 * LastPathSeparator applies the byte-aware search with the system's own code page.
 */
#include "platform/text.h"

#include <windows.h>

namespace platform {

std::size_t LastPathSeparatorInCodePage(const char* text, unsigned codePage) {
    std::size_t last = kNoSeparator;
    if (!text) return last;
    // Forward only: whether a byte is a trailing byte depends on all before it.
    for (std::size_t i = 0; text[i] != '\0'; ++i) {
        // A lead byte followed by more text takes the next byte with it, so a trailing 0x5C is
        // skipped. A lead byte just before the end stands alone. For "A\B" the result is 1.
        if (::IsDBCSLeadByteEx(codePage, static_cast<BYTE>(text[i])) && text[i + 1] != '\0')
            ++i;
        else if (text[i] == '\\')
            last = i;
    }
    return last;
}

std::size_t LastPathSeparator(const char* text) { return LastPathSeparatorInCodePage(text, CP_ACP); }

std::string Utf8FromNarrow(const std::string& text) {
    // Empty text, and text that fails either conversion, come back unchanged.
    if (text.empty()) return text;
    const int size = static_cast<int>(text.size());
    const int wideLength = ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    if (wideLength <= 0) return text;
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), wideLength);
    // The explicit sizes exclude the terminator, so neither string carries a NUL of its own.
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return text;
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

}  // namespace platform
