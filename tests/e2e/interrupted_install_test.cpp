// An install ended from outside part-way (TerminateProcess, as "End task"
// does) is put back when the program starts again, and a second program on a
// folder that is being installed into touches nothing.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/driver/driver_error.h"
#include "tests/e2e/driver/remote_controls.h"
#include "tests/e2e/fixtures/folder_tree.h"
#include "tests/e2e/fixtures/game_files.h"
#include "tests/e2e/fixtures/patch_program_test.h"

namespace e2e {
namespace {

constexpr char kRecordName[] = "QuellmarPatch.qprecord";
constexpr char kRestored[] =
    "An earlier installation of the patch was interrupted. The game folder has been restored to how it was before.";
// Replacing many files takes Wine a while: room for a whole install and its undo.
constexpr DWORD kLongStepMilliseconds = 60000;

// Small files in nested folders, so many that their install takes seconds:
// the even ones replace files of the game, the odd ones are new.
constexpr int kFileCount = 1600;

std::string EntryName(int index) {
    return "Data\\Set" + std::to_string(index % 8) + "\\Part" + std::to_string(index % 5) + "\\file" +
           std::to_string(index) + ".dat";
}

PackageFiles BigPatch() {
    PackageFiles files{{"System\\Quellmar.exe", "Quellmar 1.01, main program"}, {"Patches\\1.01.id", "1.01"}};
    for (int i = 0; i < kFileCount; ++i)
        files.emplace_back(EntryName(i), "file " + std::to_string(i) + ", version 2 " + std::string(i % 300, 'x'));
    return files;
}

class InterruptedInstallTest : public PatchProgramTest {
protected:
    void SetUp() override {
        PatchProgramTest::SetUp();
        MakeSupportedGame(gameFolder);
        for (int i = 0; i < kFileCount; i += 2) WriteFileBytes(gameFolder + "\\" + EntryName(i), "version 1");
        WritePatch(patch);
        before = ReadTree(gameFolder);
        settings.SetInstalledPath(REG_SZ, gameFolder);
    }

    bool InGame(const std::string& relative) const {
        return GetFileAttributesA((gameFolder + "\\" + relative).c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    // Waits until the install has got as far as writing `relative`.
    void WaitFor(const std::string& relative) const {
        for (const ULONGLONG end = GetTickCount64() + kLongStepMilliseconds; !InGame(relative); Sleep(5)) {
            if (GetTickCount64() > end) throw DriverError("the install never wrote " + relative);
            if (app->HasExited()) throw DriverError("the program ended before it wrote " + relative);
        }
    }

    const PackageFiles patch = BigPatch();
    FolderTree before;
};

TEST_F(InterruptedInstallTest, AnInstallEndedPartWayIsPutBackAtTheNextStart) {
    // From right after the plan was written down to near the end.
    const std::vector<std::string> moments = {kRecordName, EntryName(kFileCount / 5 + 1), EntryName(kFileCount / 2 + 1),
                                              EntryName(kFileCount * 9 / 10 + 1)};
    Launch("", kLongStepMilliseconds);
    WaitDialog();
    for (const std::string& moment : moments) {
        Press(kInstallButton);
        WaitFor(moment);
        app->Kill();
        Shot("ended at " + moment);
        ASSERT_TRUE(InGame(kRecordName)) << "the install was over before it was ended at " << moment;

        Launch("", kLongStepMilliseconds);
        const MessageBoxView shown = WaitMessageBox("The Quellmar 1.01 Patch");
        EXPECT_EQ(shown.text, kRestored) << "ended at " << moment;
        EXPECT_EQ(shown.icon, BoxIcon::Information) << IconName(shown.icon);
        EXPECT_EQ(shown.buttons, std::vector<std::string>{"OK"});
        DismissMessageBox();
        WaitDialog();
        EXPECT_EQ(ReadTree(gameFolder), before) << "ended at " << moment;
    }

    // After the last restore the program goes on as usual.
    ExpectInstallSucceeds();
    EXPECT_EQ(ReadTree(gameFolder), WithPackage(before, patch));
}

TEST_F(InterruptedInstallTest, ASecondProgramOnTheFolderWhileAnInstallRunsTouchesNothing) {
    Launch("", kLongStepMilliseconds);
    WaitDialog();
    Press(kInstallButton);
    WaitFor(EntryName(kFileCount / 10 + 1));

    const RemoteApp second("\"" + program + "\"", startFolder, kLongStepMilliseconds);
    const HWND secondDialog = second.WaitWindow(kDialogTitle);
    Click(e2e::Control(secondDialog, kInstallButton));
    std::string caption;
    const HWND secondBox = second.WaitAnyWindow({"ERROR", "The Quellmar 1.01 Patch"}, caption);
    const bool firstStillInstalling = InGame(kRecordName) && !app->HasExited();
    Shot("second program");
    const MessageBoxView shown = ReadMessageBox(secondBox);
    EXPECT_EQ(caption, "ERROR");
    EXPECT_EQ(shown.text, "The installation failed. \nPlease make sure Quellmar is not running.");
    EXPECT_EQ(shown.icon, BoxIcon::Error) << IconName(shown.icon);
    EXPECT_TRUE(firstStillInstalling) << "the first install ended before the second program was pressed";
    e2e::DismissMessageBox(secondBox);
    EXPECT_EQ(second.WaitExit(), kEndedWithOk);

    const MessageBoxView done = WaitMessageBox("The Quellmar 1.01 Patch");
    EXPECT_EQ(done.text, "The Patch was successfully installed.");
    DismissMessageBox();
    EXPECT_EQ(WaitExit(), kEndedWithOk);
    EXPECT_EQ(ReadTree(gameFolder), WithPackage(before, patch));
}

}  // namespace
}  // namespace e2e
