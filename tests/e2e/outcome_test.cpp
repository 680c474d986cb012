// The four outcomes of the check that reject the folder: exact text, caption,
// icon and button, a box owned by the dialog, and what happens afterwards.
#include <functional>
#include <string>
#include <vector>

#include "patch_checksums.h"
#include "tests/e2e/fixtures/folder_tree.h"
#include "tests/e2e/fixtures/game_files.h"
#include "tests/e2e/fixtures/patch_program_test.h"

namespace e2e {
namespace {

// The same two files that the AlreadyInstalled case writes into the game, so that case's folder
// already matches the package.
const PackageFiles kPatch = {{"System\\Quellmar.exe", "Quellmar 1.01, main program"},
                             {"Patches\\1.01.id", "1.01"}};

// One rejected folder: name becomes the test's suffix, prepare alters a supported game folder, and
// text is the exact message expected.
struct RejectionCase {
    const char* name;
    std::function<void(const std::string& game)> prepare;
    std::string text;
};

class Rejection : public PatchProgramTest, public ::testing::WithParamInterface<RejectionCase> {};

TEST_P(Rejection, ShowsItsErrorAndEndsTheProgramWritingNothing) {
    const RejectionCase& c = GetParam();
    MakeSupportedGame(gameFolder);
    // Runs after MakeSupportedGame, so each case is one change away from a game the patch accepts.
    c.prepare(gameFolder);
    WritePatch(kPatch);
    const FolderTree before = ReadTree(gameFolder);
    settings.SetInstalledPath(REG_SZ, gameFolder);
    Start();

    Press(kInstallButton);
    const MessageBoxView shown = WaitMessageBox("ERROR");
    EXPECT_EQ(shown.text, c.text);
    EXPECT_EQ(shown.icon, BoxIcon::Error) << IconName(shown.icon);
    EXPECT_EQ(shown.buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(shown.owner, dialog);
    DismissMessageBox();

    EXPECT_EQ(WaitExit(), kEndedWithOk);
    // Comparing the whole tree shows the rejection wrote, removed and renamed nothing in the game
    // folder.
    EXPECT_EQ(ReadTree(gameFolder), before);
}

INSTANTIATE_TEST_SUITE_P(
    Check, Rejection,
    ::testing::Values(
        RejectionCase{"RussianEdition",
                      [](const std::string& game) {
                          // A Russian language pack added to an otherwise supported game is enough
                          // to reject it.
                          WriteFileBytes(game + "\\Quellmar\\Languages\\Russian.box", "Russian language pack");
                      },
                      "This patch does not support your version of Quellmar.\nPlease download the correct patch."},
        RejectionCase{"EditionKnownByItsReadme",
                      [](const std::string& game) {
                          // The same missing German pack as in DamagedInstallation, but with this
                          // readme checksum the folder is reported as an unsupported edition
                          // instead of a damaged one.
                          DeleteFileA((game + "\\Quellmar\\Languages\\German.box").c_str());
                          WriteFileBytes(game + "\\Readme.txt", BytesWithCrc("Quellmar Gold Edition", kExpectedCrcReadme2));
                      },
                      "This patch does not support your version of Quellmar.\nPlease download the correct patch."},
        RejectionCase{"DamagedInstallation",
                      [](const std::string& game) {
                          DeleteFileA((game + "\\Quellmar\\Languages\\German.box").c_str());
                      },
                      "Your version of Quellmar seems to be corrupt, please reinstall."},
        RejectionCase{"AlreadyInstalled",
                      [](const std::string& game) {
                          WriteFileBytes(game + "\\System\\Quellmar.exe", "Quellmar 1.01, main program");
                          WriteFileBytes(game + "\\Patches\\1.01.id", "1.01");
                      },
                      "This Patch has already been installed. \nIf this patch is not installed your installation "
                      "is corrupt,\nand you need to reinstall."}),
    [](const ::testing::TestParamInfo<RejectionCase>& param) { return std::string(param.param.name); });

// Unlike the rejections above, a folder without the game leaves the dialog open with the typed
// path kept, and a corrected path then installs.
TEST_F(PatchProgramTest, NoInstallationKeepsTheDialogForASecondTry) {
    WritePatch(kPatch);
    MakeSupportedGame(gameFolder);
    const std::string emptyFolder = workFolder + "\\NoGameHere";
    CreateDirectoryA(emptyFolder.c_str(), nullptr);
    // The registry points at an empty folder while the real game sits in gameFolder for the second
    // try.
    settings.SetInstalledPath(REG_SZ, emptyFolder);
    Start();

    Press(kInstallButton);
    const MessageBoxView shown = WaitMessageBox("ERROR");
    EXPECT_EQ(shown.text, "Quellmar could not be found in the specified path.");
    EXPECT_EQ(shown.icon, BoxIcon::Error) << IconName(shown.icon);
    EXPECT_EQ(shown.buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(shown.owner, dialog);
    DismissMessageBox();

    ASSERT_TRUE(DialogStillOpen());
    EXPECT_EQ(FolderText(), emptyFolder);
    SetFolderText(gameFolder);
    Press(kInstallButton);
    EXPECT_EQ(WaitMessageBox("The Quellmar 1.01 Patch").text, "The Patch was successfully installed.");
    DismissMessageBox();
    EXPECT_EQ(WaitExit(), kEndedWithOk);
    // One file of the package is enough to show the second attempt used the corrected folder.
    EXPECT_EQ(ReadFileBytes(gameFolder + "\\Patches\\1.01.id"), "1.01");
}

}  // namespace
}  // namespace e2e
