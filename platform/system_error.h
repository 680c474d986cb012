// The operating system's own word on why a call failed: the calling thread's
// last error code (GetLastError on Windows, errno on POSIX) and its text.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

using SystemError = std::uint32_t;
constexpr SystemError kNoSystemError = 0;

// The last error code as it stands now. Read it right after the call that
// failed: later calls, even successful ones, may change it.
SystemError LastSystemError();

// Sets the last error code to kNoSystemError, so that a call that fails
// without saying why (a read that ends early) leaves no stale code behind.
void ClearSystemError();

// The system's own text for `code` (FormatMessage, strerror), in the
// program's narrow text, without a line break at its end.
std::string SystemMessage(SystemError code);

// True for the codes that mean another program holds the file.
bool MeansFileInUse(SystemError code);

// The text for a log: the system's own text and the number, "Access is
// denied. (error 5)". For a file that another program holds it begins with
// that in plain words, since not every system's own text says so. Empty for
// kNoSystemError.
std::string SystemErrorText(SystemError code);

}  // namespace platform
