/*
 * Tests the install log in three layers. LogLine formats one event as a right-aligned seconds
 * stamp with milliseconds, then the event with control characters escaped. FileInstallLog writes
 * such lines to a file that replaces any older one, and each line can be read back at once.
 * SystemErrorText turns a platform error number into text. The file tests read back through
 * EventsIn, which yields the event texts without their stamps, so the changing times never enter
 * an expectation.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "launch/file_log.h"
#include "launch/log_line.h"
#include "platform/system_error.h"
#include "tests/unit/installer/folder_snapshot.h"
#include "tests/unit/installer/temp_folder.h"
#include "tests/support/box_writer.h"
#include "tests/support/log_events.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using std::chrono::milliseconds;

using test_support::EventsIn;

TEST(LogLine, StartsWithTheTimeAndKeepsEveryEventOnOneLine) {
    const struct {
        long long sinceStart;
        std::string event;
        std::string line;
    } cases[] = {
        {0, "start", "    0.000  start\n"},
        {1250, "wrote new C:\\Games\\Q\\a.txt, 3 bytes", "    1.250  wrote new C:\\Games\\Q\\a.txt, 3 bytes\n"},
        {99999, "", "   99.999  \n"},
        {123456789, "late", "123456.789  late\n"},
        {-5, "clock stepped back", "    0.000  clock stepped back\n"},
        {7, "The installation failed. \nPlease make sure", "    0.007  The installation failed. \\nPlease make sure\n"},
        {7, "a\r\nb\tc\x01" "d\x7f", "    0.007  a\\r\\nb\\tc\\x01d\\x7F\n"},
        // Bytes of the narrow text above ASCII pass as they are.
        {7, "M\xE4r", "    0.007  M\xE4r\n"},
    };
    // Worked through the rows: 1250 ms gives "1.250" right-aligned in nine characters, then two
    // blanks. -5 ms is shown as 0.000. 123456789 ms needs ten characters and widens the field
    // instead of being cut. A newline becomes backslash n, other control bytes become \xNN in
    // upper-case hex, and bytes above ASCII pass unchanged.
    for (const auto& c : cases) EXPECT_EQ(LogLine(milliseconds(c.sinceStart), c.event), c.line) << c.event;
}

TEST(FileInstallLog, ReplacesTheFileAndHandsEachEventOverAtOnce) {
    TempFolder temp;
    const std::filesystem::path path = temp / "patch.log";
    // Old content at the path must not survive, so the first read back holds "first" alone.
    test_support::WriteBytes(path, "an older log that must go\n");
    FileInstallLog log(path.string());
    ASSERT_TRUE(log.IsOpen());
    log.Event("first");
    // Readable while the log is still open: nothing waits in a buffer of ours.
    EXPECT_EQ(EventsIn(ReadBytes(path)), std::vector<std::string>{"first"});
    // The newline inside the event comes back escaped, so the event still takes a single line of
    // the file.
    log.Event("second\nline");
    EXPECT_EQ(EventsIn(ReadBytes(path)), (std::vector<std::string>{"first", "second\\nline"}));
}

TEST(FileInstallLog, WritesUtf8) {
    TempFolder temp;
    const std::filesystem::path path = temp / "patch.log";
#ifdef _WIN32
    // The program's narrow text is in the ANSI code page.
    if (GetACP() != 1252) GTEST_SKIP() << "the test's text is in code page 1252, the system's is " << GetACP();
    // Code-page bytes for the path; the log must turn them into the UTF-8 bytes the expectation
    // below spells out.
    const std::string narrow = "C:\\Spiele\\M\xE4rchen";
#else
    // Elsewhere the narrow text is already UTF-8 and must pass through unchanged.
    const std::string narrow = "C:\\Spiele\\M\xC3\xA4rchen";
#endif
    FileInstallLog log(path.string());
    log.Event(narrow);
    EXPECT_EQ(EventsIn(ReadBytes(path)), std::vector<std::string>{"C:\\Spiele\\M\xC3\xA4rchen"});
}

TEST(FileInstallLog, SaysSoWhenTheFileCannotBeCreated) {
    TempFolder temp;
    // Opening fails both when a parent folder is missing and when the path names an existing
    // folder, and IsOpen reports both.
    const FileInstallLog inMissingFolder((temp / "no such folder" / "patch.log").string());
    EXPECT_FALSE(inMissingFolder.IsOpen());
    const FileInstallLog onAFolder(temp.text());
    EXPECT_FALSE(onAFolder.IsOpen());
}

TEST(SystemErrorText, GivesTheSystemsTextAndNumberAndSaysWhenAFileIsHeld) {
    // kNoSystemError yields no text at all.
    EXPECT_EQ(platform::SystemErrorText(platform::kNoSystemError), "");
#ifdef _WIN32
    const platform::SystemError notFound = ERROR_FILE_NOT_FOUND;
    const platform::SystemError held = ERROR_SHARING_VIOLATION;
#else
    const platform::SystemError notFound = ENOENT;
    const platform::SystemError held = ETXTBSY;
#endif
    // An ordinary error reads as the system's message followed by its number, so ENOENT or
    // ERROR_FILE_NOT_FOUND ends in " (error 2)".
    EXPECT_EQ(platform::SystemErrorText(notFound),
              platform::SystemMessage(notFound) + " (error " + std::to_string(notFound) + ")");
    EXPECT_FALSE(platform::SystemMessage(notFound).empty());
    // A file held by another program gets a plain-language prefix instead; rfind at position 0
    // checks that the text starts with it.
    EXPECT_EQ(platform::SystemErrorText(held).rfind("the file is in use by another program: ", 0), 0u);
}

}  // namespace
