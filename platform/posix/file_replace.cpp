/*
 * Replaces the target with rename, which on POSIX swaps the target in one step.
 */
#include "platform/file_replace.h"

#include <cstdio>

#include "platform/file_read.h"

namespace platform {

bool MoveReplacing(const char* from, const char* to) {
    return std::rename(NativePath(from).c_str(), NativePath(to).c_str()) == 0;
}

}  // namespace platform
