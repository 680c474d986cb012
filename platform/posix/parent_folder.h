// The folder that holds an entry, for the calls that act on a folder itself.
#pragma once
#include <string>

namespace platform {

// The folder part of the native path `native`: "." for a bare name, "/" for
// an entry of the root.
inline std::string ParentFolder(const std::string& native) {
    const std::size_t slash = native.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : native.substr(0, slash);
}

}  // namespace platform
