/*
 * Writes each event as a UTF-8 line stamped with the time since construction, measured on a steady
 * clock.
 */
#include "launch/file_log.h"

#include "launch/log_line.h"
#include "platform/text.h"

FileInstallLog::FileInstallLog(const std::string& path)
    : start(std::chrono::steady_clock::now()), file(path.c_str()) {}

void FileInstallLog::Event(const std::string& text) {
    const auto sinceStart =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    file.Write(platform::Utf8FromNarrow(LogLine(sinceStart, text)));
}
