// The log that /LOG= asks for: a file of UTF-8 text, one event a line with
// the time since the log was opened, each line handed to the system as soon
// as it is made, so that a run that is killed leaves every event before it.
#pragma once
#include <chrono>
#include <string>

#include "installer/install_log.h"
#include "platform/written_file.h"

class FileInstallLog final : public InstallLog {
public:
    // Creates `path` (a Windows path), or replaces what it holds.
    explicit FileInstallLog(const std::string& path);

    // False when the file could not be created.
    bool IsOpen() const { return file.IsOpen(); }

    // A line that cannot be written (a full disk) is lost; the run goes on.
    void Event(const std::string& text) override;

private:
    std::chrono::steady_clock::time_point start;
    platform::WrittenFile file;
};
