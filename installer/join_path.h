// Paths below the install folder: the folder text as typed, one backslash and
// the relative path ("%s\%s"). A folder text ending in a backslash so gives two
// in a row; the paths are used as they are.
#pragma once
#include <string>

inline std::string JoinPath(const std::string& folder, const char* relative) {
    std::string path;
    path.reserve(folder.size() + 1 + std::char_traits<char>::length(relative));
    path += folder;
    path += '\\';
    path += relative;
    return path;
}
