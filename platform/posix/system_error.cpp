#include "platform/system_error.h"

#include <cerrno>
#include <cstring>

namespace platform {

SystemError LastSystemError() { return static_cast<SystemError>(errno); }

void ClearSystemError() { errno = 0; }

std::string SystemMessage(SystemError code) { return std::strerror(static_cast<int>(code)); }

// Writing a running program's executable, or a file the system holds busy.
bool MeansFileInUse(SystemError code) { return code == ETXTBSY || code == EBUSY; }

}  // namespace platform
