// Where the body of "Install Patch" reports what it does, one event at a
// time: each probe of the check and its answer, each checksum against its
// expected value, each folder made and file written, a failure with its
// cause, each undo step. The program writes them to a log when asked to;
// without a log they go nowhere.
#pragma once
#include <cstdint>
#include <string>

#include "platform/system_error.h"

class InstallLog {
public:
    virtual ~InstallLog() = default;
    // One event, in the program's narrow text (paths as the user gave them).
    virtual void Event(const std::string& text) = 0;
};

// The sink of a run without a log.
class NullInstallLog final : public InstallLog {
public:
    void Event(const std::string&) override {}
};

inline InstallLog& NoInstallLog() {
    static NullInstallLog none;
    return none;
}

// A CRC-32 as eight lower-case hexadecimal digits, as `boxtool crc` prints it.
std::string Crc32Text(std::uint32_t crc);

// "what: the system's text", or `what` alone when the system gave no cause.
std::string WithSystemError(const std::string& what, platform::SystemError systemError);
