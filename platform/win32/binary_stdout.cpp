/*
 * Puts stdout into binary mode, so the C run time writes "\n" untranslated.
 */
#include "platform/binary_stdout.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

namespace platform {

void SetBinaryStdout() { ::_setmode(::_fileno(stdout), _O_BINARY); }

}  // namespace platform
