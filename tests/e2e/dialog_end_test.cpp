// Ending the dialog without installing: "Cancel", Escape and the close box
// each end the program at once and write nothing.
#include <functional>
#include <string>

#include "tests/e2e/driver/remote_controls.h"
#include "tests/e2e/fixtures/folder_tree.h"
#include "tests/e2e/fixtures/game_files.h"
#include "tests/e2e/fixtures/patch_program_test.h"

namespace e2e {
namespace {

const PackageFiles kPatch = {{"System\\Quellmar.exe", "Quellmar 1.01, main program"},
                             {"Patches\\1.01.id", "1.01"}};

// A supported game, recorded in the registry, and its patch: everything a
// stray install would need.
class ReadyToInstall : public PatchProgramTest {
protected:
    void Prepare() {
        MakeSupportedGame(gameFolder);
        WritePatch(kPatch);
        settings.SetInstalledPath(REG_SZ, gameFolder);
    }
};

struct EndCase {
    const char* name;
    std::function<void(const RemoteApp& app, HWND dialog)> end;
    DWORD exitCode;
};

class EndWithoutInstalling : public ReadyToInstall, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndWithoutInstalling, EndsAtOnceHavingWrittenNothing) {
    Prepare();
    const FolderTree before = ReadTree(workFolder);
    Start();
    GetParam().end(*app, dialog);
    EXPECT_EQ(WaitExit(), GetParam().exitCode);
    EXPECT_EQ(ReadTree(workFolder), before);
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, EndWithoutInstalling,
    ::testing::Values(
        EndCase{"CancelButton", [](const RemoteApp&, HWND d) { Click(Control(d, kCancelButton)); }, kEndedWithOk},
        EndCase{"EscapeKey", [](const RemoteApp& a, HWND) { PressKey(a.ThreadId(), VK_ESCAPE); }, kEndedWithCancel},
        EndCase{"CloseBox", [](const RemoteApp&, HWND d) { PressCloseBox(d); }, kEndedWithCancel}),
    [](const ::testing::TestParamInfo<EndCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace e2e
