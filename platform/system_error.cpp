/*
 * Builds "message (error N)" and puts an in-use note in front when the code means a busy file. The
 * no-error code gives an empty string.
 */
#include "platform/system_error.h"

namespace platform {

std::string SystemErrorText(SystemError code) {
    if (code == kNoSystemError) return {};
    const std::string text = SystemMessage(code) + " (error " + std::to_string(code) + ")";
    return MeansFileInUse(code) ? "the file is in use by another program: " + text : text;
}

}  // namespace platform
