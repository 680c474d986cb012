#include "installer/install_patch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "folder_snapshot.h"
#include "recording_dialog.h"
#include "temp_folder.h"
#include "tests/support/box_writer.h"

namespace fs = std::filesystem;

namespace {

const std::string kNoInstallation = "message [Quellmar could not be found in the specified path.] [ERROR] 0x10";
const std::string kUnsupported =
    "message [This patch does not support your version of Quellmar.\nPlease download the correct patch.] [ERROR] 0x10";
const std::string kDamaged = "message [Your version of Quellmar seems to be corrupt, please reinstall.] [ERROR] 0x10";
const std::string kAlreadyInstalled =
    "message [This Patch has already been installed. \nIf this patch is not installed your installation is "
    "corrupt,\nand you need to reinstall.] [ERROR] 0x10";
const std::string kEnd = "end 1";

// Executables that match no configured checksum.
void PutUnknownGame(const fs::path& game) {
    test_support::WriteBytes(game / "System/Quellmar.exe", "not the supported main executable");
    test_support::WriteBytes(game / "System/Quellmar_w2k.exe", "not the supported second executable");
    test_support::WriteBytes(game / "Readme.txt", "a readme of no known edition");
    test_support::WriteBytes(game / "Quellmar/Languages/German.box", "pack");
}

class InstallPatchTest : public ::testing::Test {
protected:
    void Press(const std::string& folderText) {
        InstallPatch(dialog, folderText, LoosePatch((temp / "Patch.box").string()));
    }

    TempFolder temp;
    fs::path game = temp / "Game";
    RecordingDialog dialog;
};

TEST_F(InstallPatchTest, NoInstallationKeepsTheDialogOpenAndTheNextPressChecksAgain) {
    fs::create_directories(game / "System");
    test_support::WriteBytes(game / "System/Quellmar.exe", "exe");
    test_support::WriteBytes(game / "Readme.txt", "readme");
    Press(game.string());
    EXPECT_EQ(dialog.events, std::vector<std::string>{kNoInstallation});

    // The user fixes the folder and presses again: every probe runs afresh.
    PutUnknownGame(game);
    Press(game.string());
    EXPECT_EQ(dialog.events, (std::vector<std::string>{kNoInstallation, kDamaged, kEnd}));
}

TEST_F(InstallPatchTest, EveryOtherOutcomeIsReportedAndEndsTheDialog) {
    const struct {
        const char* what;
        std::vector<const char*> extraFiles;
        std::vector<const char*> extraFolders;
        std::string message;
    } cases[] = {
        {"Russian pack", {"Quellmar/Languages/Russian.box"}, {}, kUnsupported},
        {"Polish pack", {"Quellmar/Languages/Polish.box"}, {}, kUnsupported},
        {"executables differ, no marker", {}, {}, kDamaged},
        {"executables differ, marker there", {"Patches/1.01.id"}, {}, kAlreadyInstalled},
        {"the marker is a folder", {}, {"Patches/1.01.id"}, kAlreadyInstalled},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        PutUnknownGame(folder.path());
        for (const char* file : c.extraFiles) test_support::WriteBytes(folder / file, "x");
        for (const char* sub : c.extraFolders) fs::create_directories(folder / sub);
        const FolderSnapshot before = SnapshotOf(folder.path());
        dialog.events.clear();
        Press(folder.text());
        EXPECT_EQ(dialog.events, (std::vector<std::string>{c.message, kEnd})) << c.what;
        EXPECT_EQ(SnapshotOf(folder.path()), before) << c.what;
    }
}

TEST_F(InstallPatchTest, AFolderBearingAnExecutablesNameCountsAsPresentButNeverMatches) {
    PutUnknownGame(game);
    fs::remove(game / "System/Quellmar.exe");
    fs::create_directories(game / "System/Quellmar.exe");
    Press(game.string());
    EXPECT_EQ(dialog.events, (std::vector<std::string>{kDamaged, kEnd}));
}

TEST_F(InstallPatchTest, WildcardsInTheFolderTextMatchNothing) {
    PutUnknownGame(game);
    const std::string text = game.string();
    for (const std::string& typed : {text.substr(0, text.size() - 1) + "?", text.substr(0, text.size() - 2) + "*"}) {
        dialog.events.clear();
        Press(typed);
        EXPECT_EQ(dialog.events, std::vector<std::string>{kNoInstallation}) << typed;
    }
}

}  // namespace
