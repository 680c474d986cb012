// "Install Patch" on the supported version: the whole package lands in the
// game folder with the progress bar at the entry count, or, when an entry
// cannot be written, the folder is left exactly as it was.
#include <string>
#include <vector>

#include "tests/e2e/driver/remote_controls.h"
#include "tests/e2e/fixtures/folder_tree.h"
#include "tests/e2e/fixtures/game_files.h"
#include "tests/e2e/fixtures/patch_program_test.h"

namespace e2e {
namespace {

// Six files below six folders: twelve entries. One file spans two reads.
const PackageFiles kNestedPatch = {
    {"System\\Quellmar.exe", "Quellmar 1.01, main program"},
    {"System\\Quellmar_w2k.exe", "Quellmar 1.01, Windows 2000 program"},
    {"Patches\\1.01.id", "1.01"},
    {"Data\\Maps\\Harbour\\North.map", "north harbour, version 2"},
    {"Data\\Maps\\Harbour\\South.map", std::string(70000, 's')},
    {"Data\\Sounds\\Bell.wav", ""},
};
constexpr int kNestedEntryCount = 12;

TEST_F(PatchProgramTest, InstallsANestedPackageAndEnds) {
    MakeSupportedGame(gameFolder);
    WritePatch(kNestedPatch);
    const FolderTree expected = WithPackage(ReadTree(gameFolder), kNestedPatch);
    settings.SetInstalledPath(REG_SZ, gameFolder + "\\");
    Start();

    Press(kInstallButton);
    const MessageBoxView shown = WaitMessageBox("The Quellmar 1.01 Patch");
    EXPECT_EQ(shown.text, "The Patch was successfully installed.");
    EXPECT_EQ(shown.icon, BoxIcon::Information) << IconName(shown.icon);
    EXPECT_EQ(shown.buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(shown.owner, dialog);
    EXPECT_EQ(ProgressUpperLimit(Control(kProgressBar)), kNestedEntryCount);
    EXPECT_EQ(ProgressPosition(Control(kProgressBar)), kNestedEntryCount);
    DismissMessageBox();

    EXPECT_EQ(WaitExit(), kEndedWithOk);
    EXPECT_EQ(ReadTree(gameFolder), expected);
}

// Load order: three files with their folders, then the harbour map, then one more.
const PackageFiles kMapPatch = {{"Patches\\1.01.id", "1.01"},
                                {"System\\Quellmar.exe", "Quellmar 1.01, main program"},
                                {"Data\\Sounds\\Bell.wav", "ding"},
                                {"Data\\Maps\\Harbour\\North.map", "north harbour, version 2"},
                                {"Readme.txt", "Quellmar 1.01"}};
constexpr int kEntriesBeforeTheMap = 7;  // Patches, System, Data\Sounds and Data with their files

class InstallFailureTest : public PatchProgramTest {
protected:
    void SetUp() override {
        PatchProgramTest::SetUp();
        MakeSupportedGame(gameFolder);
        WritePatch(kMapPatch);
        settings.SetInstalledPath(REG_SZ, gameFolder);
    }

    // Presses "Install Patch" and expects the failure, with the bar where
    // the install stopped.
    void ExpectFailure(int barPosition) {
        Start();
        Press(kInstallButton);
        const MessageBoxView shown = WaitMessageBox("ERROR");
        EXPECT_EQ(shown.text, "The installation failed. \nPlease make sure Quellmar is not running.");
        EXPECT_EQ(shown.icon, BoxIcon::Error) << IconName(shown.icon);
        EXPECT_EQ(shown.owner, dialog);
        EXPECT_EQ(ProgressPosition(Control(kProgressBar)), barPosition);
        DismissMessageBox();
        EXPECT_EQ(WaitExit(), kEndedWithOk);
    }
};

TEST_F(InstallFailureTest, AFailurePartWayLeavesTheFolderAsItWas) {
    // A file where the map's folder goes: found only when the map is written.
    WriteFileBytes(gameFolder + "\\Data\\Maps", "not a folder");
    const FolderTree before = ReadTree(gameFolder);
    ExpectFailure(kEntriesBeforeTheMap);
    EXPECT_EQ(ReadTree(gameFolder), before);
}

TEST_F(InstallFailureTest, AFileTheRunningGameHoldsIsFoundBeforeAnythingIsWritten) {
    WriteFileBytes(gameFolder + "\\Data\\Maps\\Harbour\\North.map", "north harbour, version 1");
    const FolderTree before = ReadTree(gameFolder);
    const HANDLE heldByTheGame = CreateFileA((gameFolder + "\\Data\\Maps\\Harbour\\North.map").c_str(), GENERIC_READ,
                                             0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(heldByTheGame, INVALID_HANDLE_VALUE);
    ExpectFailure(0);
    CloseHandle(heldByTheGame);
    EXPECT_EQ(ReadTree(gameFolder), before);
}

}  // namespace
}  // namespace e2e
