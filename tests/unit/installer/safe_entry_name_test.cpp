#include "installer/safe_entry_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(IsSafeEntryName, AcceptsPlainRelativeNames) {
    for (const char* name : {"Readme.txt", "System\\Quellmar.exe", "Patches\\1.01.id", "a", "A\\B\\C\\d.dat",
                             ".hidden", "name with spaces.txt", "Data\\..data", "CONSOLE.txt", "COM10", "LPT",
                             "NULL", "auxiliary\\con1", "\xC4pfel\\K\xE4se.txt", "COM1x.txt"})
        EXPECT_TRUE(IsSafeEntryName(name)) << name;
}

TEST(IsSafeEntryName, RefusesEveryNameThatCouldLeaveTheFolderOrNameADevice) {
    const char* const refused[] = {
        // absolute, rooted, drive, UNC and device paths
        "\\Windows\\win.ini", "C:\\Windows\\win.ini", "C:win.ini", "\\\\server\\share\\x", "\\\\?\\C:\\x",
        "\\\\.\\PhysicalDrive0", "/etc/passwd",
        // parent and current folders, trailing dots and blanks
        "..", "..\\x", "a\\..\\..\\x", "a\\..", ".", "a\\.\\b", "a.\\b", "a\\b.", "a \\b", "a\\b ",
        // empty components
        "", "a\\\\b", "a\\", "\\",
        // ':' anywhere (drives, alternate data streams), '/' as a POSIX separator
        "a:b", "file.txt:stream", "a/b", "a\\b/..\\c",
        // control characters and the characters Windows forbids in names
        "a\tb", "line\nbreak", "\x1f", "a\x7F", "\x7F\\b", "a<b", "a>b", "a\"b", "a|b", "a?b", "a*b",
        // reserved device names, with or without extension, any letter case
        "CON", "con", "Prn.txt", "aux.tar.gz", "NUL", "Data\\nul.dat", "COM1", "com9.log", "LPT1", "lpt5.txt",
        "COM0", "LPT9\\x", "CON .txt", "COM\xB9", "CONIN$", "conout$.txt"};
    for (const char* name : refused) EXPECT_FALSE(IsSafeEntryName(name)) << '"' << name << '"';
    EXPECT_FALSE(IsSafeEntryName(nullptr));
}

}  // namespace
