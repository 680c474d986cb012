#include "platform/text.h"

#include <windows.h>

namespace platform {

std::size_t LastPathSeparatorInCodePage(const char* text, unsigned codePage) {
    std::size_t last = kNoSeparator;
    if (!text) return last;
    // Forward only: whether a byte is a trailing byte depends on all before it.
    for (std::size_t i = 0; text[i] != '\0'; ++i) {
        if (::IsDBCSLeadByteEx(codePage, static_cast<BYTE>(text[i])) && text[i + 1] != '\0')
            ++i;
        else if (text[i] == '\\')
            last = i;
    }
    return last;
}

std::size_t LastPathSeparator(const char* text) { return LastPathSeparatorInCodePage(text, CP_ACP); }

}  // namespace platform
