#include "platform/binary_stdout.h"

namespace platform {

// POSIX streams never translate line ends.
void SetBinaryStdout() {}

}  // namespace platform
