// Running another program and waiting for it (used by tests of the tools).
#pragma once
#include <string>
#include <vector>

namespace platform {

// Runs the program `arguments[0]` (a Windows path) with the other arguments,
// standard input empty and standard output and error written to the files
// `outputPath` and `errorPath`, and waits for it to end. Returns its exit
// code, or -1 when it could not be started or did not exit normally.
int RunProcess(const std::vector<std::string>& arguments, const char* outputPath, const char* errorPath);

}  // namespace platform
