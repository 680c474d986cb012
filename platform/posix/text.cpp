/*
 * On POSIX only the backslash counts as a path separator, and narrow text passes through unchanged
 * as UTF-8.
 */
#include "platform/text.h"

#include <cstring>

namespace platform {

std::size_t LastPathSeparator(const char* text) {
    const char* last = text ? std::strrchr(text, '\\') : nullptr;
    return last ? static_cast<std::size_t>(last - text) : kNoSeparator;
}

std::string Utf8FromNarrow(const std::string& text) { return text; }

}  // namespace platform
