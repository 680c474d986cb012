// Narrow text in the system's ANSI code page.
#pragma once
#include <cstddef>
#include <string>

namespace platform {

constexpr std::size_t kNoSeparator = std::string::npos;

// The index of the last backslash in `text` that separates path components, or
// kNoSeparator (also for null). On Windows the search follows the double-byte
// characters of the ANSI code page: a 0x5C that is the second byte of one is
// no separator. POSIX has no such code page, so every 0x5C byte counts.
std::size_t LastPathSeparator(const char* text);

// `text` (narrow text, as every path and message of the program) as UTF-8.
// On Windows it is converted from the ANSI code page; POSIX has no such code
// page and its narrow text is taken to be UTF-8 already.
std::string Utf8FromNarrow(const std::string& text);

#ifdef _WIN32
// The same search under `codePage` (a Windows code page number, or CP_ACP);
// LastPathSeparator is this with CP_ACP.
std::size_t LastPathSeparatorInCodePage(const char* text, unsigned codePage);
#endif

}  // namespace platform
