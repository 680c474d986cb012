// The dialog as it opens and under the keyboard: the focus on "Install
// Patch", the tab order, Enter running "Install Patch" from the
// button and from the folder text, and F1, which does nothing.
#include <string>
#include <vector>

#include "tests/e2e/driver/remote_controls.h"
#include "tests/e2e/fixtures/folder_tree.h"
#include "tests/e2e/fixtures/game_files.h"
#include "tests/e2e/fixtures/patch_program_test.h"

namespace e2e {
namespace {

// The patch brings a new North.map, and ExpectSuccessAndEnd reads it back from the game folder, so
// changing its text here changes the expected bytes there.
const PackageFiles kPatch = {{"Patches\\1.01.id", "1.01"}, {"Data\\Maps\\North.map", "north, version 2"}};

class DialogTest : public PatchProgramTest {
protected:
    void PrepareSupportedGame() {
        MakeSupportedGame(gameFolder);
        WritePatch(kPatch);
    }
    // Asks the program's GUI thread for its focus, which is the control that PressKey would send
    // keys to right now.
    HWND Focus() const { return FocusedWindow(app->ThreadId()); }
    void ExpectSuccessAndEnd() {
        EXPECT_EQ(WaitMessageBox("The Quellmar 1.01 Patch").text, "The Patch was successfully installed.");
        DismissMessageBox();
        EXPECT_EQ(WaitExit(), kEndedWithOk);
        // Reading a delivered file shows the patch really wrote into gameFolder, not only that the
        // success box appeared.
        EXPECT_EQ(ReadFileBytes(gameFolder + "\\Data\\Maps\\North.map"), "north, version 2");
    }
};

TEST_F(DialogTest, OpensWithTheFocusOnInstallPatchAndTabsThroughTheFourTabStops) {
    Start();
    EXPECT_EQ(Focus(), Control(kInstallButton));
    // Starting from Install Patch, each Tab should move on to Cancel, Browse, the folder text and
    // back to Install Patch: four presses for four tab stops.
    for (const int next : {kCancelButton, kBrowseButton, kInstallPathEdit, kInstallButton}) {
        PressKey(app->ThreadId(), VK_TAB);
        // Keys are posted and handled later, so the test waits for idle before it reads the focus.
        app->WaitIdle();
        EXPECT_EQ(Focus(), Control(next)) << "after Tab, control " << next << " should have the focus";
    }
    Press(kCancelButton);
    EXPECT_EQ(WaitExit(), kEndedWithOk);
}

TEST_F(DialogTest, EnterRightAfterOpeningInstallsIntoTheRecordedFolder) {
    PrepareSupportedGame();
    settings.SetInstalledPath(REG_SZ, gameFolder);
    Start();
    PressKey(app->ThreadId(), VK_RETURN);
    ExpectSuccessAndEnd();
}

TEST_F(DialogTest, EnterInTheFolderTextInstalls) {
    PrepareSupportedGame();
    Start();
    // This test records no installed path, so the folder is typed into the text before Enter.
    SetFolderText(gameFolder);
    FocusControl(kInstallPathEdit);
    PressKey(app->ThreadId(), VK_RETURN);
    ExpectSuccessAndEnd();
}

TEST_F(DialogTest, F1ChangesNothing) {
    PrepareSupportedGame();
    settings.SetInstalledPath(REG_SZ, gameFolder);
    // Taken after the fixtures are written, so only changes the program makes can show up in the
    // comparison at the end.
    const FolderTree before = ReadTree(workFolder);
    Start();
    PressKey(app->ThreadId(), VK_F1);
    ASSERT_TRUE(DialogStillOpen());
    Shot("after F1");
    // Only the dialog may be visible: F1 must open no help window or message box.
    EXPECT_EQ(app->VisibleWindowTitles(), std::vector<std::string>{kDialogTitle});
    Press(kCancelButton);
    EXPECT_EQ(WaitExit(), kEndedWithOk);
    EXPECT_EQ(ReadTree(workFolder), before);
}

}  // namespace
}  // namespace e2e
