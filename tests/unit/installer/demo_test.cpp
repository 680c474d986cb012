// The demo made by scripts/make-demo, as a newcomer would use it: its files
// carry the configured checksums, and they produce every outcome.
#include "installer/install_patch.h"
#include "installer/target_check.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "checksum/crc32.h"
#include "folder_snapshot.h"
#include "recording_dialog.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Each expected event is the recorded text of one dialog call: "message", then the text and the
// caption in brackets, then a number; kEnd follows every outcome but the one for a missing
// installation.
const std::string kSucceeded = "message [The Patch was successfully installed.] [The Quellmar 1.01 Patch] 0x40";
const std::string kAlreadyInstalled =
    "message [This Patch has already been installed. \nIf this patch is not installed your installation is "
    "corrupt,\nand you need to reinstall.] [ERROR] 0x10";
const std::string kUnsupported =
    "message [This patch does not support your version of Quellmar.\nPlease download the correct patch.] [ERROR] 0x10";
const std::string kDamaged = "message [Your version of Quellmar seems to be corrupt, please reinstall.] [ERROR] 0x10";
const std::string kNoInstallation = "message [Quellmar could not be found in the specified path.] [ERROR] 0x10";
const std::string kEnd = "end 1";

class DemoTest : public ::testing::Test {
protected:
    // The demo is built once for the whole suite by running the build-defined script with the
    // output folder and the box tool as arguments; its output is discarded and a non-zero exit
    // fails the setup.
    static void SetUpTestSuite() {
        demo = new TempFolder;
        const std::string command =
            "\"" QP_MAKE_DEMO "\" \"" + demo->text() + "\" \"" QP_BOXTOOL "\" >/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    static void TearDownTestSuite() {
        // Setting the pointer back to null after delete leaves no dangling pointer once the suite
        // is done.
        delete demo;
        demo = nullptr;
    }

    // A scratch copy of the demo game, so that each test starts from it as made.
    fs::path CopyOfGame() {
        // The copy goes into this test's own scratch folder, so installing never changes the
        // shared demo that later tests copy.
        fs::copy(*demo / "Game", scratch / "Game", fs::copy_options::recursive);
        return scratch / "Game";
    }
    std::vector<std::string> Press(const fs::path& game) {
        RecordingDialog dialog;
        // Runs the whole install on the game folder with the demo's loose package and returns
        // every event the dialog recorded.
        InstallPatch(dialog, game.string(), LoosePatch((*demo / "Patch.box").string()));
        return dialog.events;
    }

    // Static so one built demo serves every test; scratch is made anew for each test.
    static TempFolder* demo;
    TempFolder scratch;
};

TempFolder* DemoTest::demo = nullptr;

std::uint32_t Crc(const fs::path& file) { return FileCrc32(file.string().c_str()); }

TEST_F(DemoTest, TheDemoFilesCarryTheConfiguredChecksums) {
    const ExpectedChecksums configured = BuiltInChecksums();
    // Each demo file must carry the checksum the installer has built in, while the game's own
    // readme must match neither edition's readme.
    EXPECT_EQ(Crc(*demo / "Game/System/Quellmar.exe"), configured.mainExe);
    EXPECT_EQ(Crc(*demo / "Game/System/Quellmar_w2k.exe"), configured.secondExe);
    EXPECT_EQ(Crc(*demo / "Editions/Budget/Readme.txt"), configured.readme1);
    EXPECT_EQ(Crc(*demo / "Editions/Gold/Readme.txt"), configured.readme2);
    EXPECT_NE(Crc(*demo / "Game/Readme.txt"), configured.readme1);
    EXPECT_NE(Crc(*demo / "Game/Readme.txt"), configured.readme2);
}

TEST_F(DemoTest, ThePatchInstallsOnceAndThenReportsItselfInstalled) {
    const fs::path game = CopyOfGame();
    const std::vector<std::string> first = Press(game);
    ASSERT_GE(first.size(), 2u);
    // end()[-2] is the event just before the last, here the message before kEnd.
    EXPECT_EQ(first.end()[-2], kSucceeded);
    EXPECT_EQ(first.back(), kEnd);
    EXPECT_TRUE(fs::is_regular_file(game / "Patches/1.01.id"));
    EXPECT_TRUE(fs::is_regular_file(game / "Quellmar/Data/Scripts/Quests/Ferry.qs"));
    // Once installed, the main executable no longer carries the configured checksum.
    EXPECT_NE(Crc(game / "System/Quellmar.exe"), BuiltInChecksums().mainExe);

    const FolderSnapshot installed = SnapshotOf(game);
    // A second run must report the patch as installed and change nothing, as the matching
    // snapshots show.
    EXPECT_EQ(Press(game), (std::vector<std::string>{kAlreadyInstalled, kEnd}));
    EXPECT_EQ(SnapshotOf(game), installed);
}

TEST_F(DemoTest, EveryOtherOutcomeCanBeMadeFromTheDemoFiles) {
    const fs::path game = CopyOfGame();
    const fs::path german = game / "Quellmar/Languages/German.box";
    const fs::path russian = game / "Quellmar/Languages/Russian.box";

    // A Russian language pack beside the German one makes the installation unsupported.
    fs::copy_file(german, russian);
    EXPECT_EQ(Press(game), (std::vector<std::string>{kUnsupported, kEnd}));
    fs::remove(russian);

    fs::rename(german, scratch / "German.box");
    // With the German pack moved out of the game, the outcome becomes the damaged-installation
    // message.
    EXPECT_EQ(Press(game), (std::vector<std::string>{kDamaged, kEnd}));  // the supported readme, no pack
    for (const char* edition : {"Budget", "Gold"}) {
        // The game's readme is replaced by each edition's readme in turn, and both must be
        // reported as unsupported.
        fs::copy_file(*demo / "Editions" / edition / "Readme.txt", game / "Readme.txt",
                      fs::copy_options::overwrite_existing);
        EXPECT_EQ(Press(game), (std::vector<std::string>{kUnsupported, kEnd})) << edition;
    }

    fs::create_directories(scratch / "Empty");
    // An empty folder gives only the no-installation message, without the kEnd event.
    EXPECT_EQ(Press(scratch / "Empty"), std::vector<std::string>{kNoInstallation});
}

}  // namespace
