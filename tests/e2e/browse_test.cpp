// "Browse": the file dialog proposes "(none)" in the folder of the text, a
// confirmed pick puts the chosen folder into the text, a cancel keeps it,
// and "Patch.box" is still found where the program started.
#include <string>

#include "tests/e2e/driver/remote_controls.h"
#include "tests/e2e/fixtures/game_files.h"
#include "tests/e2e/fixtures/patch_program_test.h"

namespace e2e {
namespace {

constexpr char kPickerTitle[] = "Select Quellmar Directory";
// Controls of the system's open-file dialog.
constexpr int kPickerFileName = 1148;
constexpr int kPickerLookIn = 1137;
constexpr int kPickerOpen = IDOK;
constexpr int kPickerCancel = IDCANCEL;

class BrowseTest : public PatchProgramTest {
protected:
    HWND OpenPicker() {
        Press(kBrowseButton);
        const HWND picker = app->WaitWindow(kPickerTitle);
        Shot("picker");
        return picker;
    }
    void ClosePicker(HWND picker, int button) {
        Click(e2e::Control(picker, button));
        ASSERT_TRUE(app->WaitWindowGone(kPickerTitle));
    }
};

TEST_F(BrowseTest, APickedFolderIsWhereThePatchGoes) {
    MakeSupportedGame(gameFolder);
    WritePatch({{"Patches\\1.01.id", "1.01"}});
    const std::string otherFolder = workFolder + "\\Elsewhere";
    CreateDirectoryA(otherFolder.c_str(), nullptr);
    settings.SetInstalledPath(REG_SZ, otherFolder);
    Start();

    const HWND picker = OpenPicker();
    EXPECT_EQ(ReadText(e2e::Control(picker, kPickerFileName)), "(none)");
    EXPECT_EQ(ReadText(e2e::Control(picker, kPickerLookIn)), "Elsewhere");
    WriteText(e2e::Control(picker, kPickerFileName), gameFolder + "\\(none)");
    ClosePicker(picker, kPickerOpen);
    EXPECT_EQ(FolderText(), gameFolder);

    Press(kInstallButton);
    EXPECT_EQ(WaitMessageBox("The Quellmar 1.01 Patch").text, "The Patch was successfully installed.");
    DismissMessageBox();
    EXPECT_EQ(WaitExit(), kEndedWithOk);
    EXPECT_EQ(ReadFileBytes(gameFolder + "\\Patches\\1.01.id"), "1.01");
}

TEST_F(BrowseTest, ACancelledPickKeepsTheFolderText) {
    settings.SetInstalledPath(REG_SZ, gameFolder + "\\");
    Start();

    const HWND picker = OpenPicker();
    WriteText(e2e::Control(picker, kPickerFileName), workFolder + "\\(none)");
    ClosePicker(picker, kPickerCancel);
    EXPECT_EQ(FolderText(), gameFolder + "\\");
    Press(kCancelButton);
    EXPECT_EQ(WaitExit(), kEndedWithOk);
}

}  // namespace
}  // namespace e2e
