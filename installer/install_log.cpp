/*
 * Formats log texts: a CRC as eight zero-padded hex digits, and a message with the system's reason
 * appended.
 */
#include "installer/install_log.h"

#include <cstdio>

std::string Crc32Text(std::uint32_t crc) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(crc));
    return text;
}

std::string WithSystemError(const std::string& what, platform::SystemError systemError) {
    const std::string cause = platform::SystemErrorText(systemError);
    return cause.empty() ? what : what + ": " + cause;
}
