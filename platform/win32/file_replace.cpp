/*
 * Moves a file over any existing target and returns only once the move has been written through to
 * the disk.
 */
#include "platform/file_replace.h"

#include <windows.h>

namespace platform {

bool MoveReplacing(const char* from, const char* to) {
    return ::MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace platform
