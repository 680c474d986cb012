// The package the program installs: its own bundle when it carries one, with
// the checksums recorded there, otherwise "Patch.box"; and a damaged bundle
// installs nothing at all.
#include "installer/patch_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "folder_snapshot.h"
#include "installer/install_patch.h"
#include "recording_dialog.h"
#include "temp_folder.h"
#include "tests/support/box_writer.h"
#include "tests/support/windows_program.h"

namespace fs = std::filesystem;

namespace {

// The expected lines use RecordingDialog's layout: the text and caption in brackets, then the
// message type in hex.
const std::string kSucceeded = "message [The Patch was successfully installed.] [The Quellmar 1.01 Patch] 0x40";
const std::string kFailed = "message [The installation failed. \nPlease make sure Quellmar is not running.] [ERROR] 0x10";
const std::string kDamaged = "message [Your version of Quellmar seems to be corrupt, please reinstall.] [ERROR] 0x10";
// InstallPatch ends every run shown here with EndDialog(1), on success and on failure alike.
const std::string kEnd = "end 1";

// A game version that the built-in checksums do not know: a bundle made for
// it records the checksums of these files.
const std::string kMainExe = "Quellmar 0.99, main program";
const std::string kSecondExe = "Quellmar 0.99, Windows 2000 program";
// The first two checksums are those of the executables SetUp writes, so that game folder counts as
// the version this bundle is for.
const bundle::GameChecksums kOtherVersion{test_support::CrcOf(kMainExe), test_support::CrcOf(kSecondExe), 0x5EAD1,
                                          0x5EAD2};

class PatchSourceTest : public ::testing::Test {
protected:
    // Main executable, second executable, readme and German pack, with no Russian or Polish pack,
    // take CheckTarget past the language packs to the executables' checksums.
    void SetUp() override {
        test_support::WriteBytes(game / "System/Quellmar.exe", kMainExe);
        test_support::WriteBytes(game / "System/Quellmar_w2k.exe", kSecondExe);
        test_support::WriteBytes(game / "Readme.txt", "readme");
        test_support::WriteBytes(game / "Quellmar/Languages/German.box", "pack");
        // Beside the program, a package that must never be taken for its own.
        test_support::WriteBoxPackage(loose, {{"Loose.txt", "from Patch.box"}});
    }

    // Writes the program file and presses "Install Patch" once.
    std::vector<std::string> Press(const std::string& programBytes) {
        test_support::WriteBytes(program, programBytes);
        RecordingDialog dialog;
        // The source is looked up again from the program file on every press, so each case's bytes
        // are read afresh.
        InstallPatch(dialog, game.string(), FindPatchSource(program.string(), loose.string()));
        return dialog.events;
    }

    TempFolder temp;
    fs::path game = temp / "Game";
    fs::path program = temp / "QuellmarPatch.exe";
    fs::path loose = temp / "Patch.box";
    const std::string package = box::BuildPackage({{"Patches\\1.01.id", "1.01"}, {"Data\\new.map", "map"}});
    // The package follows the program's bytes directly and a record with kOtherVersion's checksums
    // follows the package, which is why the test at 239 counts offsets from the program's size and
    // from the end.
    const std::string bundled = test_support::Bundled(test_support::WindowsProgram(), package, kOtherVersion);
};

TEST_F(PatchSourceTest, AProgramWithoutABundleTakesPatchBoxWithTheBuiltInChecksums) {
    test_support::WriteBytes(program, test_support::WindowsProgram());
    const PatchSource source = FindPatchSource(program.string(), loose.string());
    EXPECT_FALSE(source.damaged);
    EXPECT_EQ(source.package.path, loose.string());
    // Patch.box is taken whole and carries no checksum of its own.
    EXPECT_EQ(source.package.size, -1);
    EXPECT_FALSE(source.package.recordedCrc.has_value());
    EXPECT_EQ(source.expected.mainExe, BuiltInChecksums().mainExe);
    EXPECT_EQ(source.expected.readme2, BuiltInChecksums().readme2);
}

TEST_F(PatchSourceTest, ABundleInstallsItsOwnPackageClassifyingByItsOwnChecksums) {
    const std::vector<std::string> events = Press(bundled);
    ASSERT_GE(events.size(), 2u);
    // The message just before "end 1" is the outcome; earlier events are progress messages.
    EXPECT_EQ(events.end()[-2], kSucceeded);
    EXPECT_EQ(ReadBytes(game / "Patches/1.01.id"), "1.01");
    EXPECT_EQ(ReadBytes(game / "Data/new.map"), "map");
    // Loose.txt exists only in Patch.box, so its absence shows the bundled package was the one
    // installed.
    EXPECT_FALSE(fs::exists(game / "Loose.txt"));

    // A game of the version the build knows is not the one this bundle is for.
    TempFolder other;
    test_support::WriteBytes(other / "System/Quellmar.exe", "any other main program");
    test_support::WriteBytes(other / "System/Quellmar_w2k.exe", "any other second program");
    test_support::WriteBytes(other / "Readme.txt", "readme");
    test_support::WriteBytes(other / "Quellmar/Languages/German.box", "pack");
    RecordingDialog dialog;
    // Executables that differ from kOtherVersion, with no marker present, make the folder count as
    // damaged and not as patchable.
    InstallPatch(dialog, other.text(), FindPatchSource(program.string(), loose.string()));
    EXPECT_EQ(dialog.events, (std::vector<std::string>{kDamaged, kEnd}));
}

TEST_F(PatchSourceTest, AnAlteredOrCutBundleWritesNothingAndNeverFallsBackToPatchBox) {
    std::string flipped = bundled;
    const std::size_t inPackage = test_support::WindowsProgram().size() + 3;
    // Flipping one bit 3 bytes into the package must make its checksum differ from the recorded
    // one.
    flipped[inPackage] = static_cast<char>(flipped[inPackage] ^ 0x20);
    std::string recordAltered = bundled;
    // One bit of a byte 20 from the end lies in the trailing record.
    recordAltered[bundled.size() - 20] = static_cast<char>(recordAltered[bundled.size() - 20] ^ 1);
    const struct {
        const char* what;
        std::string program;
    } cases[] = {
        {"a flipped byte in the package", flipped},
        {"a flipped byte in the record", recordAltered},
        {"cut by 1 byte", bundled.substr(0, bundled.size() - 1)},
        {"cut into the package", bundled.substr(0, inPackage)},
    };
    const FolderSnapshot before = SnapshotOf(game);
    for (const auto& c : cases) {
        // Every damaged bundle gives the failure message and never falls back to Patch.box.
        EXPECT_EQ(Press(c.program), (std::vector<std::string>{kFailed, kEnd})) << c.what;
        // Compared after each press, so a case that wrote even one file would be caught at that
        // case.
        EXPECT_EQ(SnapshotOf(game), before) << c.what;
    }
}

TEST_F(PatchSourceTest, AProgramFileThatCannotBeReadCountsAsDamaged) {
    // An empty path, a missing file and a file that is not a program each count as a damaged
    // bundle, not as a program without one.
    EXPECT_TRUE(FindPatchSource("", loose.string()).damaged);
    EXPECT_TRUE(FindPatchSource((temp / "missing.exe").string(), loose.string()).damaged);
    test_support::WriteBytes(program, "no program at all");
    EXPECT_TRUE(FindPatchSource(program.string(), loose.string()).damaged);
}

}  // namespace
