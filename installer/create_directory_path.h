#pragma once
#include <string>
#include <vector>

// Creates the folder `path` (a Windows path) and every missing folder above it:
// each prefix that ends just before a backslash is tried, the shortest first,
// then the whole path. A prefix that exists or cannot be a folder (a drive
// such as "C:") merely fails. The result is that of the last attempt, so it is
// false when the whole path existed already. Paths of any length are handled.
// When `created` is given, every folder actually made is appended to it, in
// the order of making.
bool CreateDirectoryPath(const char* path, std::vector<std::string>* created = nullptr);
