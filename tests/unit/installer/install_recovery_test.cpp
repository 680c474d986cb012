#include "installer/install_recovery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "folder_snapshot.h"
#include "held_file.h"
#include "installer/extraction_record.h"
#include "installer/install_patch.h"
#include "installer/package_extraction.h"
#include "recording_dialog.h"
#include "temp_folder.h"
#include "tests/support/box_writer.h"

namespace fs = std::filesystem;

namespace {

// Thrown from the progress listener to stop an install dead where it stands,
// as a crash or a killed process would: nothing of the install runs after it.
struct Interrupted {};

// Calls `action` when `entry` entries are done (0: when the install starts,
// right after its record was written).
class ProgressHook final : public ExtractionProgress {
public:
    ProgressHook(int entry, std::function<void()> action) : at(entry), act(std::move(action)) {}
    void Start(std::int32_t) override {
        if (at == 0) act();
    }
    void EntryDone() override {
        if (++done == at) act();
    }

private:
    int at;
    std::function<void()> act;
    int done = 0;
};

std::string Pattern(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 13 + seed + i / 251) & 0xFF);
    return bytes;
}

std::string Slashed(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

using PackageFiles = std::vector<std::pair<std::string, std::string>>;

class InterruptedInstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        Put("Readme.txt", "old readme");
        Put("System\\Quellmar.exe", Pattern(70000, 1));
        Put("Data\\Maps\\old.map", "old map");
        Put("Keep\\me.txt", "untouched");
        fs::create_directories(game / "Empty Folder");
        test_support::WriteBoxPackage(package, kFiles);
        before = SnapshotOf(game);
        installed = before;
        for (const auto& [name, bytes] : kFiles) {
            installed[Slashed(name)] = FileDigest(bytes);
            for (std::size_t cut = name.find('\\'); cut != std::string::npos; cut = name.find('\\', cut + 1))
                installed[Slashed(name.substr(0, cut))] = "folder";
        }
    }

    void Put(const std::string& relative, const std::string& bytes) {
        test_support::WriteBytes(game / Slashed(relative), bytes);
    }

    // Runs the install until `entry` entries are done and stops it dead there.
    void InstallInterruptedAt(int entry) {
        ProgressHook hook(entry, [] { throw Interrupted{}; });
        PackageExtraction extraction(game.string(), hook);
        EXPECT_THROW(extraction.Run(package.string().c_str()), Interrupted) << "at entry " << entry;
    }

    // Replaced files, new files in new nested folders, an empty file, files
    // longer than one chunk, and a new file named like a backup.
    const PackageFiles kFiles = {
        {"Readme.txt", "new readme"},
        {"System\\Quellmar.exe", Pattern(140000, 2)},
        {"Data\\Maps\\old.map", "new map"},
        {"Data\\New\\Deep\\fresh.txt", "fresh"},
        {"Data\\New\\empty.dat", ""},
        {"Patches\\1.01.id", "1.01"},
        {"Readme.txt.qpbak", "a file of the package"},
    };
    // Readme.txt, System\Quellmar.exe, System, Data\Maps\old.map, Data\Maps,
    // Data\New\Deep\fresh.txt, Data\New\Deep, Data\New\empty.dat, Data\New,
    // Data, Patches\1.01.id, Patches, Readme.txt.qpbak
    static constexpr int kEntryCount = 13;

    TempFolder temp;
    fs::path game = temp / "Game";
    fs::path package = temp / "Patch.box";
    fs::path record = game / kRecordName;
    FolderSnapshot before;
    FolderSnapshot installed;
};

TEST_F(InterruptedInstallTest, AnInstallStoppedAfterAnyEntryIsUndoneByTheNextStart) {
    // As a program that lets others write the file but not rename it: on
    // Windows the map is copied aside and written where it stands.
    const HeldFile reader(game / "Data/Maps/old.map", HeldFile::OthersMay::ReadWrite);
    ASSERT_TRUE(reader.held());
    for (int entry = 0; entry <= kEntryCount; ++entry) {
        InstallInterruptedAt(entry);
        EXPECT_TRUE(fs::exists(record)) << "at entry " << entry;
        EXPECT_EQ(RecoverInstall(game.string()), RecoveryResult::Restored) << "at entry " << entry;
        EXPECT_EQ(SnapshotOf(game), before) << "at entry " << entry;
        EXPECT_EQ(RecoverInstall(game.string()), RecoveryResult::NothingToDo) << "at entry " << entry;
    }
}

TEST_F(InterruptedInstallTest, ARecoveryStoppedPartWayIsFinishedByTheNextOne) {
    InstallInterruptedAt(kEntryCount);
    // What the recovery does first, newest first: the last new file goes,
    // then the new folder, then the first original is put back.
    fs::remove(game / "Readme.txt.qpbak");
    fs::remove(game / "Patches/1.01.id");
    fs::remove(game / "Patches");
    fs::remove(game / "Readme.txt");
    fs::rename(game / "Readme.txt.qpbak1", game / "Readme.txt");
    EXPECT_EQ(RecoverInstall(game.string()), RecoveryResult::Restored);
    EXPECT_EQ(SnapshotOf(game), before);
}

TEST_F(InterruptedInstallTest, ACommittedInstallIsFinishedNeverUndone) {
    InstallInterruptedAt(kEntryCount);
    // Stopped after the commit, while its backups were being deleted.
    std::ofstream(record, std::ios::binary | std::ios::app) << EncodeCommitted();
    fs::remove(game / "System/Quellmar.exe.qpbak");
    EXPECT_EQ(RecoverInstall(game.string()), RecoveryResult::Completed);
    EXPECT_EQ(SnapshotOf(game), installed);
}

TEST_F(InterruptedInstallTest, ATornRecordMeansNothingWasChangedAndOnlyItGoes) {
    const std::string plan =
        EncodePlan({{PlannedStep::Kind::Replacement, "Readme.txt", "Readme.txt.qpbak", "Readme.txt.qpcopy"}});
    Put("Readme.txt.qpbak", "not the install's: the plan never reached the disk");
    const FolderSnapshot unchanged = SnapshotOf(game);
    for (const std::size_t length : {std::size_t{0}, std::size_t{7}, plan.size() - 1}) {
        Put(kRecordName, plan.substr(0, length));
        EXPECT_EQ(RecoverInstall(game.string()), RecoveryResult::Restored) << length;
        EXPECT_EQ(SnapshotOf(game), unchanged) << length;
    }
}

TEST_F(InterruptedInstallTest, ARecordThatReachesOutsideTheFolderIsNeverActedOn) {
    Put("..\\outside.txt", "must stay");
    Put(kRecordName, EncodePlan({{PlannedStep::Kind::NewFile, "..\\outside.txt", "", ""}}));
    const FolderSnapshot unchanged = SnapshotOf(temp.path());
    EXPECT_EQ(RecoverInstall(game.string()), RecoveryResult::CannotRestore);
    EXPECT_EQ(SnapshotOf(temp.path()), unchanged);
}

TEST_F(InterruptedInstallTest, WhileAnInstallRunsASecondOneTouchesNothing) {
    RecordingDialog second;
    ProgressHook hook(5, [&] {
        const FolderSnapshot midway = SnapshotOf(game);
        EXPECT_EQ(RecoverInstall(game.string()), RecoveryResult::InstallRunning);
        ProgressHook unused(-1, [] {});
        PackageExtraction another(game.string(), unused);
        EXPECT_EQ(another.Run(package.string().c_str()), ExtractionResult::Busy);
        InstallPatch(second, game.string(), LoosePatch(package.string()));
        EXPECT_EQ(SnapshotOf(game), midway);
    });
    PackageExtraction first(game.string(), hook);
    EXPECT_EQ(first.Run(package.string().c_str()), ExtractionResult::Done);
    EXPECT_EQ(second.events, (std::vector<std::string>{
                                 "message [The installation failed. \nPlease make sure Quellmar is not running.] "
                                 "[ERROR] 0x10",
                                 "end 1"}));
    EXPECT_EQ(SnapshotOf(game), installed);
}

TEST_F(InterruptedInstallTest, TheDialogTellsOfARestoreAndGoesOn) {
    InstallInterruptedAt(4);
    RecordingDialog dialog;
    EXPECT_EQ(RecoverInterruptedInstall(dialog, game.string()), RecoveryResult::Restored);
    EXPECT_EQ(dialog.events, (std::vector<std::string>{
                                 "message [An earlier installation of the patch was interrupted. The game folder has "
                                 "been restored to how it was before.] [The Quellmar 1.01 Patch] 0x40"}));
    EXPECT_EQ(SnapshotOf(game), before);

    // On "Install Patch" the restore comes before the check, which goes on
    // (here: the second executable is missing).
    InstallInterruptedAt(4);
    const std::string restored = dialog.events[0];
    dialog.events.clear();
    InstallPatch(dialog, game.string(), LoosePatch(package.string()));
    EXPECT_EQ(dialog.events,
              (std::vector<std::string>{restored,
                                        "message [Quellmar could not be found in the specified path.] [ERROR] 0x10"}));
    EXPECT_EQ(SnapshotOf(game), before);
}

#ifdef _WIN32
TEST_F(InterruptedInstallTest, AFileTheRestoreNeedsInUseKeepsEverythingForTheNextStart) {
    InstallInterruptedAt(kEntryCount);
    const FolderSnapshot interrupted = SnapshotOf(game);
    RecordingDialog dialog;
    {
        // The game, started from the new files, holds one of them.
        const HeldFile running(game / "Patches/1.01.id", HeldFile::OthersMay::ReadWrite);
        ASSERT_TRUE(running.held());
        EXPECT_EQ(RecoverInterruptedInstall(dialog, game.string()), RecoveryResult::CannotRestore);
        EXPECT_EQ(SnapshotOf(game), interrupted);
    }
    EXPECT_EQ(dialog.events,
              (std::vector<std::string>{"message [An earlier installation of the patch was interrupted, and the game "
                                        "folder could not be restored yet because one of its files is in use.\nPlease "
                                        "close Quellmar and start the patch again.] [ERROR] 0x10",
                                        "end 1"}));
    EXPECT_EQ(RecoverInstall(game.string()), RecoveryResult::Restored);
    EXPECT_EQ(SnapshotOf(game), before);
}
#endif

}  // namespace
