/*
 * Tests ParseCommandLine against two tables, each row a raw command line with the fields the parse
 * must yield, and each mismatch reports the line itself. The first table holds valid lines. The
 * program name is skipped, whether quoted, bare or with a switch glued to its closing quote.
 * Switches ignore letter case, /D= takes the rest of the line as it stands, and /LOG= ends at a
 * blank or a closing quote. The second table holds faulty lines. There only the first fault is
 * named, yet silent still follows any /S on the line.
 */
#include "launch/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// One expected parse. folder and logFile stay nullopt when their switch is absent, and problem is
// empty for a line that parses without fault.
struct Case {
    const char* line;
    bool silent;
    bool usage;
    std::optional<std::string> folder;
    std::optional<std::string> logFile;
    std::string problem;
};

// A short name, so that each row below fits on one line.
const std::nullopt_t none = std::nullopt;

TEST(ParseCommandLine, ReadsEverySwitchAsDocumented) {
    const Case cases[] = {
        // The program's name, quoted or not, is no switch.
        {"QuellmarPatch.exe", false, false, none, none, ""},
        {"\"C:\\My Games\\QuellmarPatch.exe\"", false, false, none, none, ""},
        {"\"C:\\My Games\\QuellmarPatch.exe\"/S", true, false, none, none, ""},
        {"C:\\Setup\\QuellmarPatch.exe  \t ", false, false, none, none, ""},
        // Letter case does not matter.
        {"p /S", true, false, none, none, ""},
        {"p /s /?", true, true, none, none, ""},
        {"p /log=x.log /d=C:\\Games", false, false, "C:\\Games", "x.log", ""},
        // /D= takes the rest of the line as it stands: blanks, quotes, more slashes.
        {"p /S /D=C:\\Program Files\\Quellmar", true, false, "C:\\Program Files\\Quellmar", none, ""},
        {"p /D=C:\\Games\\Quellmar /S", false, false, "C:\\Games\\Quellmar /S", none, ""},
        {"p /D=\"C:\\Games\"", false, false, "\"C:\\Games\"", none, ""},
        {"p /D= C:\\x  ", false, false, " C:\\x  ", none, ""},
        // /LOG= up to a blank, or in quotes.
        {"p /LOG=\"C:\\Log Files\\patch.log\" /S", true, false, none, "C:\\Log Files\\patch.log", ""},
        {"p /LOG=C:\\logs\\patch.log\t/S", true, false, none, "C:\\logs\\patch.log", ""},
        {"p /S /LOG=\"a b.log\" /D=D:\\Spiele", true, false, "D:\\Spiele", "a b.log", ""},
    };
    for (const Case& c : cases) {
        const CommandLine parsed = ParseCommandLine(c.line);
        // Each field is compared on its own, so a failure shows which part of the parse differs.
        EXPECT_EQ(parsed.silent, c.silent) << c.line;
        EXPECT_EQ(parsed.usage, c.usage) << c.line;
        EXPECT_EQ(parsed.folder, c.folder) << c.line;
        EXPECT_EQ(parsed.logFile, c.logFile) << c.line;
        EXPECT_EQ(parsed.problem, c.problem) << c.line;
    }
}

TEST(ParseCommandLine, NamesWhatIsWrongAndStillHonoursASilentSwitch) {
    const struct {
        const char* line;
        std::string problem;
        bool silent;
    } cases[] = {
        {"p /X", "unknown switch: /X", false},
        {"p /Silent", "unknown switch: /Silent", false},
        {"p C:\\Games", "unknown switch: C:\\Games", false},
        {"p \"/S\"", "unknown switch: \"/S\"", false},
        {"p /D", "unknown switch: /D", false},
        {"p /LOG", "unknown switch: /LOG", false},
        {"p /S /D=", "/D= without a value", true},
        {"p /LOG= /S", "/LOG= without a value", true},
        {"p /LOG=\"\" /S", "/LOG= without a value", true},
        {"p /S /LOG=\"C:\\never closed", "a quote that is not closed", true},
        {"p /LOG=\"a\"b /S", "text right after a closing quote: \"a\"b", true},
        {"p /LOG=a /LOG=b", "/LOG= given twice", false},
        {"p /S /s", "/s given twice", true},
        {"p /? /?", "/? given twice", false},
        // The first fault is named; a /S after it still keeps every box away.
        {"p /X /Y /S", "unknown switch: /X", true},
    };
    // Only problem and silent are checked here, because a rejected line must still keep every box
    // away when /S appears anywhere in it.
    for (const auto& c : cases) {
        const CommandLine parsed = ParseCommandLine(c.line);
        EXPECT_EQ(parsed.problem, c.problem) << c.line;
        EXPECT_EQ(parsed.silent, c.silent) << c.line;
    }
}

}  // namespace
