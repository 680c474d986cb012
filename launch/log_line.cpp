/*
 * Formats one log line: an elapsed-time prefix, then the event with every control byte escaped, so
 * that each event takes exactly one line.
 */
#include "launch/log_line.h"

#include <cstdio>

std::string LogLine(std::chrono::milliseconds sinceStart, const std::string& event) {
    // A negative duration counts as 0. For 1250 ms the prefix is "    1.250  ": the seconds are
    // padded to five characters, followed by three-digit milliseconds.
    const long long milliseconds = sinceStart.count() < 0 ? 0 : static_cast<long long>(sinceStart.count());
    char time[32];
    std::snprintf(time, sizeof time, "%5lld.%03lld  ", milliseconds / 1000, milliseconds % 1000);
    std::string line = time;
    for (const char c : event) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else if (c == '\t') {
            line += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            line += escape;
        } else {
            line += c;
        }
    }
    line += '\n';
    return line;
}
