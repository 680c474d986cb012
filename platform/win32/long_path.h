// Folder paths for the wide-character calls, which reach past MAX_PATH when
// given the "\\?\" form, whether or not the system's long-path policy is on.
#pragma once
#include <string>

namespace platform {

// `path` (in the ANSI code page) as a wide path. A path that fits the plain
// calls is only converted; a longer one is made absolute and given the "\\?\"
// prefix ("\\?\UNC\" for "\\server\share"). Empty when it cannot be converted.
std::wstring LongFolderPath(const char* path);

}  // namespace platform
