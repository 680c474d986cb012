// The command line: a silent run shows no window at all and says what
// happened in its exit code; the folder comes from /D= (spaces and all) or
// from the game's settings; a bad switch or no folder ends with code 2.
// Without /S the usage and a bad switch show in a message box, and /D=
// prefills the dialog.
#include <functional>
#include <string>

#include "launch/usage.h"
#include "tests/e2e/fixtures/folder_tree.h"
#include "tests/e2e/fixtures/game_files.h"
#include "tests/e2e/fixtures/patch_program_test.h"

namespace e2e {
namespace {

// The files the patch carries, in the order it writes them; the held-file case below depends on
// North.map coming last.
const PackageFiles kPatch = {{"System\\Quellmar.exe", "Quellmar 1.01, main program"},
                             {"Patches\\1.01.id", "1.01"},
                             {"Data\\Maps\\North.map", "north harbour, version 2"}};

// A supported game in a folder whose path holds blanks, and its patch.
class SilentRun : public PatchProgramTest {
protected:
    void SetUp() override {
        PatchProgramTest::SetUp();
        // Both parts of the path hold blanks, so every /D= below passes an unquoted folder with
        // spaces.
        game = workFolder + "\\My Games\\Quellmar Gold Edition";
        MakeSupportedGame(game);
        // Version 1, so that the patch's version 2 shows up in ReadTree.
        WriteFileBytes(game + "\\Data\\Maps\\North.map", "north harbour, version 1");
        WritePatch(kPatch);
    }

    std::string game;
};

// One silent run: its name, the change made to the game, the exit code expected and whether kPatch
// lands.
struct SilentCase {
    const char* name;
    // Changes the supported game; returns a handle to close after the run, or null.
    std::function<HANDLE(const std::string& game)> prepare;
    DWORD exitCode;
    // True means the tree must end as before plus kPatch; false means it must end exactly as
    // before.
    bool installs;
};

class SilentOutcome : public SilentRun, public ::testing::WithParamInterface<SilentCase> {};

TEST_P(SilentOutcome, EndsWithItsExitCodeShowingNoWindow) {
    const SilentCase& c = GetParam();
    // The change is made before the snapshot, so afterwards only what the patch program itself
    // writes can differ.
    const HANDLE held = c.prepare(game);
    const FolderTree before = ReadTree(game);

    const DWORD exitCode = RunUnseen("/S /D=" + game);
    // The handle stays open through the whole run and is closed only after the program has ended.
    if (held) CloseHandle(held);

    EXPECT_EQ(exitCode, c.exitCode);
    // In every failing outcome, the held-file one included, nothing may stay changed.
    EXPECT_EQ(ReadTree(game), c.installs ? WithPackage(before, kPatch) : before);
}

// The last lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, SilentOutcome,
    ::testing::Values(
        SilentCase{"Installed", [](const std::string&) -> HANDLE { return nullptr; }, 0, true},
        SilentCase{"NoInstallation",
                   [](const std::string& g) -> HANDLE {
                       // Without this program the folder no longer counts as an installation,
                       // which gives code 10.
                       DeleteFileA((g + "\\System\\Quellmar_w2k.exe").c_str());
                       return nullptr;
                   },
                   10, false},
        SilentCase{"UnsupportedEdition",
                   [](const std::string& g) -> HANDLE {
                       // An extra language pack marks an edition the patch does not support, which
                       // gives code 11.
                       WriteFileBytes(g + "\\Quellmar\\Languages\\Polish.box", "Polish language pack");
                       return nullptr;
                   },
                   11, false},
        SilentCase{"DamagedInstallation",
                   [](const std::string& g) -> HANDLE {
                       // A missing language pack is a damaged installation, which gives code 12.
                       DeleteFileA((g + "\\Quellmar\\Languages\\German.box").c_str());
                       return nullptr;
                   },
                   12, false},
        SilentCase{"AlreadyInstalled",
                   [](const std::string& g) -> HANDLE {
                       // The files already hold what kPatch would write, which gives code 13.
                       WriteFileBytes(g + "\\System\\Quellmar.exe", "Quellmar 1.01, main program");
                       WriteFileBytes(g + "\\Patches\\1.01.id", "1.01");
                       return nullptr;
                   },
                   13, false},
        SilentCase{"FailedOnAFileTheGameHolds",
                   [](const std::string& g) -> HANDLE {
                       // The last entry: the two before it are written, then undone.
                       return CreateFileA((g + "\\Data\\Maps\\North.map").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
                   },
                   14, false}),
    [](const ::testing::TestParamInfo<SilentCase>& param) { return std::string(param.param.name); });

TEST_F(SilentRun, WithoutAFolderOnTheCommandLineTakesTheOneTheGameRecorded) {
    // With no /D= on the command line, this recorded value is where the folder comes from.
    settings.SetInstalledPath(REG_SZ, game);
    const FolderTree before = ReadTree(game);
    EXPECT_EQ(RunUnseen("/s"), 0u);
    EXPECT_EQ(ReadTree(game), WithPackage(before, kPatch));
}

TEST_F(SilentRun, WithNoFolderAnywhereEndsWithCode2HavingWrittenNothing) {
    // The snapshot covers the whole work folder, not only the game.
    const FolderTree before = ReadTree(workFolder);
    EXPECT_EQ(RunUnseen("/S"), 2u) << "no value in the registry";
    settings.SetInstalledPath(REG_SZ, "");
    EXPECT_EQ(RunUnseen("/S"), 2u) << "an empty value";
    EXPECT_EQ(ReadTree(workFolder), before);
}

TEST_F(SilentRun, ABadSwitchOrALogFileThatCannotBeMadeEndsWithCode2AndTheUsageWithCode0) {
    // A folder is recorded, so each code 2 here comes from the command line.
    settings.SetInstalledPath(REG_SZ, game);
    const FolderTree before = ReadTree(workFolder);
    EXPECT_EQ(RunUnseen("/S /X"), 2u);
    // An unknown switch fails the run even when /S and a good /D= follow it.
    EXPECT_EQ(RunUnseen("/Quiet /S /D=" + game), 2u);
    // The quote opened after /LOG= is never closed.
    EXPECT_EQ(RunUnseen("/S /LOG=\"never closed /D=" + game), 2u);
    // The log's folder does not exist, so the log cannot be made and the run ends without
    // patching.
    EXPECT_EQ(RunUnseen("/S /LOG=\"" + workFolder + "\\No Such Folder\\patch.log\" /D=" + game), 2u) << "no log file";
    EXPECT_EQ(RunUnseen("/? /S"), 0u);
    EXPECT_EQ(ReadTree(workFolder), before);
}

TEST_F(PatchProgramTest, WithoutSilenceTheUsageShowsInABoxAndEndsWithCode0) {
    Launch("/?");
    const MessageBoxView shown = WaitMessageBox("The Quellmar 1.01 Patch");
    EXPECT_EQ(shown.text, kUsageText);
    EXPECT_EQ(shown.icon, BoxIcon::Information) << IconName(shown.icon);
    DismissMessageBox();
    EXPECT_EQ(WaitExit(), 0u);
}

TEST_F(PatchProgramTest, WithoutSilenceABadSwitchShowsWhatIsWrongWithTheUsageAndEndsWithCode2) {
    // "/D" without "=" is the first bad switch, so it alone is named, though /Quiet is unknown
    // too.
    Launch("/D /Quiet");
    const MessageBoxView shown = WaitMessageBox("ERROR");
    // The box shows the reason first, then a blank line, then the whole usage.
    EXPECT_EQ(shown.text, std::string("The command line is not understood: unknown switch: /D\n\n") + kUsageText);
    EXPECT_EQ(shown.icon, BoxIcon::Error) << IconName(shown.icon);
    DismissMessageBox();
    EXPECT_EQ(WaitExit(), 2u);
}

TEST_F(PatchProgramTest, AFolderOnTheCommandLineIsShownInsteadOfTheRecordedOne) {
    // This folder differs from the /D= one, so the test shows which of the two the dialog takes.
    settings.SetInstalledPath(REG_SZ, "C:\\Games\\Quellmar");
    Start("/D=D:\\My Games\\Quellmar Gold");
    EXPECT_EQ(FolderText(), "D:\\My Games\\Quellmar Gold");
    Press(kCancelButton);
    EXPECT_EQ(WaitExit(), kEndedWithOk);
}

}  // namespace
}  // namespace e2e
