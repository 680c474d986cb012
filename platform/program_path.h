// Where the running program's own file lies.
#pragma once
#include <string>

namespace platform {

// The path of the running program's file, as the other file calls take it (a
// Windows path in the ANSI code page on Windows). False when it cannot be had
// in that form.
bool OwnProgramPath(std::string* path);

}  // namespace platform
