// Listing the files of a folder tree.
#pragma once
#include <string>
#include <vector>

namespace platform {

// Appends every file below `folder` (a Windows path), at any depth, as a path
// relative to it with backslashes between components, in no particular order.
// Folders themselves are not listed, nor entries that are neither files nor
// folders; linked folders are not followed. False, with `problem` naming the
// path and the cause, when a folder cannot be read or a name could not be
// told apart from a path (a backslash inside a POSIX file name).
bool ListFilesBelow(const char* folder, std::vector<std::string>* files, std::string* problem);

}  // namespace platform
