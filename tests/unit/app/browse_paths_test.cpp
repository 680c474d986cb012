// The folder picker's proposal and the cut of the confirmed path.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/browse_paths.h"

namespace {

// A single trailing backslash is not doubled; a base that ends in two or more backslashes falls
// back to C:\(none), and an empty base gives \(none).
TEST(BrowsePaths, ProposesNoneInTheStartFolder) {
    struct Case {
        std::string initialPath;
        std::string proposal;
    };
    const Case cases[] = {
        {"C:\\Games\\Quellmar", "C:\\Games\\Quellmar\\(none)"},
        {"C:\\Games\\Quellmar\\", "C:\\Games\\Quellmar\\(none)"},
        {"c:\\", "c:\\(none)"},
        {"D:\\\\", "C:\\(none)"},                    // two backslashes: "C:", not D:
        {"E:\\Games\\\\\\", "C:\\(none)"},           // three
        {"\\", "\\(none)"},
        {"", "\\(none)"},
        {std::string(252, 'x'), std::string(252, 'x') + "\\(none)"},  // 259 characters: fits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProposedFileName(c.initialPath), std::optional<std::string>(c.proposal)) << c.initialPath;
    }
}

// 253 characters plus "\(none)" make 260, one more than the 259 that fit, so nothing is proposed;
// a trailing backslash does not change that.
TEST(BrowsePaths, ABaseTooLongForTheFileNameBufferProposesNothing) {
    EXPECT_EQ(ProposedFileName(std::string(253, 'x')), std::nullopt);
    EXPECT_EQ(ProposedFileName(std::string(253, 'x') + "\\"), std::nullopt);
    EXPECT_EQ(ProposedFileName(std::string(259, 'x')), std::nullopt);
}

// The folder is everything before the last backslash, so a root keeps no backslash and a choice
// without any backslash yields no folder.
TEST(BrowsePaths, KeepsTheFolderOfTheChoice) {
    struct Case {
        std::string chosen;
        std::optional<std::string> folder;
    };
    const Case cases[] = {
        {"D:\\Games\\Quellmar\\(none)", "D:\\Games\\Quellmar"},
        {"C:\\(none)", "C:"},
        {"E:\\Games\\Quellmar\\System\\Quellmar.exe", "E:\\Games\\Quellmar\\System"},
        {"\\\\server\\share\\(none)", "\\\\server\\share"},
        {"(none)", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(FolderOfChoice(c.chosen), c.folder) << c.chosen;
}

TEST(BrowsePaths, TheFolderIsCutToWhatTheEditBufferHolds) {
    const std::string deep = "C:\\" + std::string(300, 'd');
    // The path has 303 characters before "\(none)", and only the first 259 are kept.
    EXPECT_EQ(FolderOfChoice(deep + "\\(none)"), deep.substr(0, 259));
}

}  // namespace
