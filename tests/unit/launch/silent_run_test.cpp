/*
 * Tests the silent install path. RunSilently runs a whole install into a temporary game folder.
 * For each outcome it must return the matching exit code, leave the folder untouched unless it
 * installed, and write to the log what a dialog would have said. SilentDialog is checked on its
 * own: it turns the messages shown to it into one exit code. The latest message that names an
 * outcome decides that code, and a note leaves it as it was.
 */
#include "launch/silent_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "installer/installer_messages.h"
#include "launch/exit_codes.h"
#include "patch_checksums.h"
#include "tests/support/box_writer.h"
#include "tests/support/bytes_with_crc.h"
#include "tests/unit/installer/folder_snapshot.h"
#include "tests/unit/installer/recording_log.h"
#include "tests/unit/installer/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The version the patch was built for, as the built-in checksums know it.
void PutSupportedGame(const fs::path& game) {
    using test_support::BytesWithCrc;
    // BytesWithCrc builds content whose CRC-32 equals the built-in checksum, so the game checks
    // take these executables as the supported version.
    test_support::WriteBytes(game / "System/Quellmar.exe", BytesWithCrc("main 1.00", kExpectedCrcMainExe));
    test_support::WriteBytes(game / "System/Quellmar_w2k.exe", BytesWithCrc("second 1.00", kExpectedCrcSecondExe));
    test_support::WriteBytes(game / "Readme.txt", "Quellmar 1.00");
    test_support::WriteBytes(game / "Quellmar/Languages/German.box", "pack");
}

// The package's entries, as backslash paths with their contents. It replaces the main executable
// and adds the marker file that the already-installed case writes by hand.
const std::vector<std::pair<std::string, std::string>> kPatch = {
    {"System\\Quellmar.exe", "main 1.01"}, {"Patches\\1.01.id", "1.01"}};

// One outcome: how to set up the game folder and the package, the exit code expected, and whether
// the run may change the folder.
struct OutcomeCase {
    const char* what;
    std::function<void(const fs::path& game, const fs::path& package)> prepare;
    int exitCode;
    bool changesTheFolder;
};

TEST(RunSilently, ReturnsTheExitCodeOfEachOutcome) {
    // A supported game with a sound package. Most cases below start from this and spoil one thing.
    const auto supported = [](const fs::path& game, const fs::path& package) {
        PutSupportedGame(game);
        test_support::WriteBoxPackage(package, kPatch);
    };
    const OutcomeCase cases[] = {
        {"installed", supported, exit_codes::kInstalled, true},
        {"no installation", [](const fs::path& game, const fs::path&) { fs::create_directories(game); },
         exit_codes::kNoInstallation, false},
        {"unsupported edition",
         [&](const fs::path& game, const fs::path& package) {
             supported(game, package);
             // An extra language pack marks an edition the patch does not support.
             test_support::WriteBytes(game / "Quellmar/Languages/Polish.box", "pack");
         },
         exit_codes::kUnsupportedEdition, false},
        {"damaged installation",
         [&](const fs::path& game, const fs::path& package) {
             supported(game, package);
             // New content breaks the second executable's checksum, which reads as a damaged
             // installation.
             test_support::WriteBytes(game / "System/Quellmar_w2k.exe", "changed");
         },
         exit_codes::kDamagedInstallation, false},
        {"already installed",
         [&](const fs::path& game, const fs::path& package) {
             supported(game, package);
             // The files as the patch leaves them, so the game already counts as patched.
             test_support::WriteBytes(game / "System/Quellmar.exe", "main 1.01");
             test_support::WriteBytes(game / "Patches/1.01.id", "1.01");
         },
         exit_codes::kAlreadyInstalled, false},
        {"an entry that cannot be written",
         [](const fs::path& game, const fs::path& package) {
             PutSupportedGame(game);
             // A file stands where the package's Stone\x entry needs a folder, so extraction fails
             // part way, and the folder must still end as it began.
             test_support::WriteBytes(game / "Stone", "a file where a folder is wanted");
             test_support::WriteBoxPackage(package, {{"Patches\\1.01.id", "1.01"}, {"Stone\\x", "x"}});
         },
         exit_codes::kInstallFailed, false},
        {"no package", [](const fs::path& game, const fs::path&) { PutSupportedGame(game); },
         exit_codes::kInstallFailed, false},
    };
    for (const OutcomeCase& c : cases) {
        // Each case gets a fresh temporary folder, so nothing carries over from one case to the
        // next.
        TempFolder temp;
        const fs::path game = temp / "Game";
        const fs::path package = temp / "Patch.box";
        c.prepare(game, package);
        // Comparing snapshots taken before and after shows whether the run changed anything,
        // including in the failure cases that must leave the folder as it was.
        const FolderSnapshot before = SnapshotOf(game);
        RecordingLog log;
        EXPECT_EQ(RunSilently(game.string(), LoosePatch(package.string()), log), c.exitCode) << c.what;
        EXPECT_EQ(SnapshotOf(game) != before, c.changesTheFolder) << c.what;
        // What a dialog would have shown is in the log.
        EXPECT_TRUE(log.Has("message [")) << c.what;
    }
}

TEST(SilentDialog, TakesAnyOtherErrorAsAFailureAndANoteAsNoOutcome) {
    using namespace installer_messages;
    SilentDialog dialog;
    EXPECT_EQ(dialog.ExitCode(), exit_codes::kInstallFailed);  // nothing shown: nothing installed
    dialog.ShowMessage(kInstallSucceeded, kSuccessCaption, dialog_codes::kMbIconInformation);
    // A note in the success caption with the information icon leaves the recorded outcome as it
    // was.
    dialog.ShowMessage("The folder was put back as it was before an install that was cut off.", kSuccessCaption,
                       dialog_codes::kMbIconInformation);
    EXPECT_EQ(dialog.ExitCode(), exit_codes::kInstalled);
    // An error text the dialog does not know counts as a failed install.
    dialog.ShowMessage("Some error not known here.", kErrorCaption, dialog_codes::kMbIconError);
    EXPECT_EQ(dialog.ExitCode(), exit_codes::kInstallFailed);
    // A known error message maps to its own exit code and replaces the earlier failure.
    dialog.ShowMessage(kAlreadyInstalled, kErrorCaption, dialog_codes::kMbIconError);
    EXPECT_EQ(dialog.ExitCode(), exit_codes::kAlreadyInstalled);
}

}  // namespace
