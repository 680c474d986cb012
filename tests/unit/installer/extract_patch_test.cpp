/*
 * Tests ExtractPatch, which unpacks a box package into a game folder, by its dialog events, its
 * log lines and the folder's contents before and after. Each test gets a fresh temp folder with
 * the game inside Root, writes a package with the box writer, runs Install and compares SnapshotOf
 * results. A success shows a progress range with one step per entry, folders counted, then the
 * success message. A failure shows the failure message and must leave the folder exactly as it
 * was, whether found before writing or undone after part of the package was applied. Platform
 * cases cover a tmpfs too small for the package on Linux and a file held against writing on
 * Windows.
 */
#include "installer/install_patch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "folder_snapshot.h"
#include "held_file.h"
#include "recording_dialog.h"
#include "recording_log.h"
#include "temp_folder.h"
#include "tests/support/box_writer.h"

namespace fs = std::filesystem;

namespace {

const std::string kSucceeded = "message [The Patch was successfully installed.] [The Quellmar 1.01 Patch] 0x40";
const std::string kFailed = "message [The installation failed. \nPlease make sure Quellmar is not running.] [ERROR] 0x10";
const std::string kEnd = "end 1";
// The event recorded each time one more entry has been applied.
const std::string kStep = "progress 0x405 0 0";

// Range 0..count, step 1, position 0, then `steps` steps.
std::vector<std::string> Progress(int count, int steps) {
    // For example, Progress(2, 1) gives the three setup events and then one kStep, four events in
    // all.
    std::vector<std::string> lines{"progress 0x406 0 " + std::to_string(count), "progress 0x404 1 0",
                                   "progress 0x402 0 0"};
    lines.insert(lines.end(), steps, kStep);
    return lines;
}

// lines is taken by value, so a temporary from Progress can be appended to and returned without
// copying it first.
std::vector<std::string> Then(std::vector<std::string> lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

std::string Pattern(std::size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    // The seed makes each entry's bytes differ, and the i / 65535 term shifts the pattern at each
    // 65535 bytes, so a chunk written at the wrong place changes the content.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + seed + i / 65535) & 0xFF);
    return bytes;
}

class ExtractPatchTest : public ::testing::Test {
protected:
    // create_directories makes Root as well as game; the package file is written later by each
    // test.
    void SetUp() override { fs::create_directories(game); }

    // Every call records into the same dialog and log, so tests that install more than once clear
    // dialog.events in between.
    void Install() { ExtractPatch(dialog, game.string(), package.string(), log); }
    // Installs a package whose failure is found before the first change: the
    // folder is never touched, not even for a moment.
    void InstallFailingBeforeAnyChange() {
        const FolderSnapshot before = SnapshotOf(game);
        const fs::file_time_type stamp = BackdateFolder(game);
        Install();
        EXPECT_EQ(dialog.events, (std::vector<std::string>{kFailed, kEnd}));
        EXPECT_EQ(SnapshotOf(game), before);
        // The snapshot shows only the end state; the folder's last write time also catches an
        // entry made and removed again directly inside game.
        EXPECT_EQ(fs::last_write_time(game), stamp);
    }
    // `relative` is an entry name (backslashes), as the package spells it.
    fs::path InGame(std::string relative) {
        for (char& c : relative)
            if (c == '\\') c = '/';
        // Turning backslashes into slashes makes each name component a real folder level on every
        // platform.
        return game / relative;
    }
    void Put(const std::string& relative, const std::string& bytes) { test_support::WriteBytes(InGame(relative), bytes); }
    std::string Read(const std::string& relative) { return ReadBytes(InGame(relative)); }

    TempFolder temp;
    fs::path root = temp / "Root";  // what an escaping name would reach first
    fs::path game = root / "Game";
    fs::path package = temp / "Patch.box";
    RecordingDialog dialog;
    RecordingLog log;
};

TEST_F(ExtractPatchTest, WritesANestedPackageWithOneStepPerEntryInLoadOrder) {
    Put("e.txt", "old e");
    Put("Keep\\me.txt", "untouched");
    test_support::WriteBoxPackage(package, {{"A\\B\\c.txt", "ccc"}, {"A\\d.txt", "dd"}, {"e.txt", "new e"}});

    Install();

    // Load order A\B\c.txt, A\B, A, A\d.txt, e.txt: five entries, five steps.
    EXPECT_EQ(dialog.events, Then(Progress(5, 5), {kSucceeded, kEnd}));
    // Keep and Keep/me.txt are not in the package and must survive unchanged.
    const FolderSnapshot expected{{"A", "folder"},          {"A/B", "folder"},         {"A/B/c.txt", "file:ccc"},
                                  {"A/d.txt", "file:dd"},   {"e.txt", "file:new e"},   {"Keep", "folder"},
                                  {"Keep/me.txt", "file:untouched"}};
    EXPECT_EQ(SnapshotOf(game), expected);  // and no backup left behind
}

TEST_F(ExtractPatchTest, AnEmptyPackageIsRefusedAsAFailure) {
    // The empty game folder must stay empty: a refused package makes nothing.
    test_support::WriteBoxPackage(package, {});
    Install();
    EXPECT_EQ(dialog.events, (std::vector<std::string>{kFailed, kEnd}));
    EXPECT_TRUE(SnapshotOf(game).empty());
}

TEST_F(ExtractPatchTest, ZeroSizeEntriesCreateOrEmptyTheirFiles) {
    Put("full.txt", "will be emptied");
    test_support::WriteBoxPackage(package, {{"new.txt", ""}, {"full.txt", ""}});
    Install();
    EXPECT_EQ(dialog.events, Then(Progress(2, 2), {kSucceeded, kEnd}));
    // new.txt is made with no bytes, and the existing full.txt is cut to length 0.
    EXPECT_EQ(SnapshotOf(game), (FolderSnapshot{{"new.txt", "file:"}, {"full.txt", "file:"}}));
}

TEST_F(ExtractPatchTest, CopiesEveryByteAcrossTheChunkBoundaries) {
    // 65535 and 131070 are one and two 65535-byte chunks exactly; the sizes either side of them
    // and 300000 cover partial final chunks.
    const std::size_t sizes[] = {1, 65534, 65535, 65536, 131070, 131071, 300000};
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::size_t size : sizes)
        files.emplace_back("Data\\" + std::to_string(size) + ".bin", Pattern(size, static_cast<unsigned>(size)));
    Put("Data\\65536.bin", Pattern(500000, 7));  // a longer file is cut to the new length
    test_support::WriteBoxPackage(package, files);

    Install();

    EXPECT_EQ(dialog.events.back(), kEnd);
    EXPECT_EQ(dialog.events.end()[-2], kSucceeded);
    // == inside EXPECT_TRUE means a mismatch prints only the name, not hundreds of kilobytes of
    // bytes.
    for (const auto& [name, bytes] : files) EXPECT_TRUE(Read(name) == bytes) << name;
}

// Each of these packages fails part-way: earlier entries have replaced and
// created files and folders by then, and all of it must be undone.
struct FailureCase {
    // data is the package's data area and records point into it by name, offset and size;
    // entryCount is the expected progress range and stepsBeforeFailure the steps shown before the
    // failure message.
    const char* what;
    std::string data;
    std::vector<box::Record> records;
    int entryCount;
    int stepsBeforeFailure;
};

TEST_F(ExtractPatchTest, AFailurePartWayLeavesTheFolderExactlyAsItWas) {
    Put("Readme.txt", "old readme");
    Put("System\\Quellmar.exe", Pattern(70000, 1));
    Put("Data\\Maps\\old.map", "old map");
    Put("Stone", "a file where a folder is wanted");
    Put("Data\\Hall", "");

    // Shared head: replace two files, create a new file in a new nested folder.
    const std::string headData = "new readme" + Pattern(70001, 2) + "fresh";
    // Offsets: the readme takes bytes 0 to 10, the executable 10 to 70011 and fresh.txt 70011 to
    // 70016, which is the length of headData, 10 + 70001 + 5.
    const std::vector<box::Record> headRecords{{"Readme.txt", 0, 10},
                                               {"System\\Quellmar.exe", 10, 70001},
                                               {"Data\\New\\Deep\\fresh.txt", 70011, 5}};
    // Readme.txt, System\Quellmar.exe, System, Data\New\Deep\fresh.txt, Data\New\Deep, Data\New, Data
    const int head = 7;
    auto with = [&](std::vector<box::Record> tail) {
        std::vector<box::Record> all = headRecords;
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    const FailureCase cases[] = {
        // A new folder entry follows each new file: Stone, Data\Hall.
        {"a file under a file of the package", headData, with({{"Leaf", 0, 3}, {"Leaf\\x.txt", 0, 3}}), head + 2,
         head + 1},
        {"a file under an existing file", headData, with({{"Stone\\x.txt", 0, 3}}), head + 2, head},
        {"a file where a folder goes", headData, with({{"Data\\Hall\\x.txt", 0, 3}}), head + 2, head},
    };
    // Taken once: every case must come back to the same state, so anything a case leaves behind
    // also shows in every case after it.
    const FolderSnapshot before = SnapshotOf(game);
    for (const FailureCase& c : cases) {
        dialog.events.clear();
        test_support::WriteBoxPackage(package, c.data, c.records);
        Install();
        EXPECT_EQ(dialog.events, Then(Progress(c.entryCount, c.stepsBeforeFailure), {kFailed, kEnd})) << c.what;
        EXPECT_EQ(SnapshotOf(game), before) << c.what;
    }
}

TEST_F(ExtractPatchTest, APackageWhoseDataLiesOutsideItIsRefusedBeforeAnythingIsWritten) {
    Put("Readme.txt", "old readme");
    Put("Data\\Maps\\old.map", "old map");
    const std::string data = "new readme" + Pattern(70000, 2);
    const struct {
        const char* what;
        box::Record last;
    } cases[] = {
        {"negative size", {"Data\\Maps\\old.map", 0, -1}},
        {"cut short", {"Data\\Maps\\old.map", 10, 100000}},
        {"offset past the end", {"Late\\x.bin", 1 << 30, 10}},
        {"offset before the start", {"Late\\x.bin", -5, 10}},
    };
    const FolderSnapshot before = SnapshotOf(game);
    for (const auto& c : cases) {
        dialog.events.clear();
        test_support::WriteBoxPackage(package, data, {{"Readme.txt", 0, 10}, c.last});
        Install();
        // Not even the progress range is shown, so these records are refused before the first
        // entry is counted.
        EXPECT_EQ(dialog.events, (std::vector<std::string>{kFailed, kEnd})) << c.what;  // no progress either
        EXPECT_EQ(SnapshotOf(game), before) << c.what;
    }
}

TEST_F(ExtractPatchTest, AMissingPackageFailsWithoutWritingAnything) {
    Put("Readme.txt", "old");
    const FolderSnapshot before = SnapshotOf(game);
    Install();
    EXPECT_EQ(dialog.events, (std::vector<std::string>{kFailed, kEnd}));
    EXPECT_EQ(SnapshotOf(game), before);
}

TEST_F(ExtractPatchTest, APackageWithAnyNameThatLeavesTheFolderIsRefusedWhole) {
    Put("Readme.txt", "old");
    const FolderSnapshot before = SnapshotOf(root);
    // Parent references, rooted, drive and UNC paths, a device path, an empty component, forward
    // slashes, Windows device names, a trailing dot, a stream suffix and a control character are
    // all refused.
    for (const char* bad : {"..\\escaped.txt", "Data\\..\\..\\escaped.txt", "\\rooted.txt", "C:\\drive.txt",
                            "C:drive.txt", "\\\\server\\share\\x.txt", "\\\\?\\C:\\x.txt", "Data\\\\x.txt",
                            "Data/../../escaped.txt", "Data\\NUL.txt", "com1", "dots.\\x", "Readme.txt:stream",
                            "tab\there"}) {
        dialog.events.clear();
        // A harmless entry first: the refusal comes before anything is written.
        test_support::WriteBoxPackage(package, {{"Readme.txt", "new"}, {"first\\ok.txt", "ok"}, {bad, "bad"}});
        Install();
        EXPECT_EQ(dialog.events, (std::vector<std::string>{kFailed, kEnd})) << bad;
        // The snapshot is of Root, one level above game, so a file escaping the game folder would
        // show as a difference.
        EXPECT_EQ(SnapshotOf(root), before) << bad;
    }
}

TEST_F(ExtractPatchTest, BackupsNeverTakeANameThePackageWrites) {
    Put("a.txt", "old a");
    Put("a.txt.qpbak", "old backup-looking file");
    // The package writes a file whose name has the same form as the backup of a.txt, so the backup
    // must take another name, and none may be left over.
    test_support::WriteBoxPackage(package, {{"a.txt", "new a"}, {"a.txt.qpbak", "new b"}});
    Install();
    EXPECT_EQ(dialog.events, Then(Progress(2, 2), {kSucceeded, kEnd}));
    EXPECT_EQ(SnapshotOf(game), (FolderSnapshot{{"a.txt", "file:new a"}, {"a.txt.qpbak", "file:new b"}}));

    // The same package failing at its end restores both.
    dialog.events.clear();
    Put("a.txt", "old a");
    Put("a.txt.qpbak", "old backup-looking file");
    const FolderSnapshot before = SnapshotOf(game);
    // "new a" is bytes 0 to 5 and "new b" bytes 5 to 10; a.txt\blocked.bin then needs a folder
    // where the file a.txt was just written, so the install fails at its end.
    test_support::WriteBoxPackage(package, "new anew b",
                                  {{"a.txt", 0, 5}, {"a.txt.qpbak", 5, 5}, {"a.txt\\blocked.bin", 0, 1}});
    Install();
    EXPECT_EQ(dialog.events.end()[-2], kFailed);
    EXPECT_EQ(SnapshotOf(game), before);
}

// What would fail the installation part-way is found before the first
// change: the folder is never touched, not even for a moment.
TEST_F(ExtractPatchTest, AReadOnlyFileFailsTheInstallationBeforeAnythingChanges) {
    Put("Readme.txt", "old readme");
    Put("System\\Quellmar.exe", "old exe");
    // Removing every write bit makes the file read-only for ordinary users.
    fs::permissions(game / "System/Quellmar.exe", fs::perms::owner_write | fs::perms::group_write |
                                                      fs::perms::others_write, fs::perm_options::remove);
    // Opening in append mode leaves the file's bytes as they were, so this probe changes nothing
    // before the skip.
    if (std::ofstream(game / "System/Quellmar.exe", std::ios::app).is_open())
        GTEST_SKIP() << "this user may write read-only files (root)";
    test_support::WriteBoxPackage(package, {{"Readme.txt", "new readme"}, {"System\\Quellmar.exe", "new exe"}});
    InstallFailingBeforeAnyChange();
}

TEST_F(ExtractPatchTest, AFolderWhereAFileGoesFailsTheInstallationBeforeAnythingChanges) {
    Put("Readme.txt", "old readme");
    fs::create_directories(game / "Empty Folder");
    // An existing empty folder named like a file entry must also be caught before the readme is
    // replaced.
    test_support::WriteBoxPackage(package, {{"Readme.txt", "new readme"}, {"Empty Folder", "a file"}});
    InstallFailingBeforeAnyChange();
}

TEST_F(ExtractPatchTest, AFileHeldSoThatItCanBeWrittenButNotRenamedIsReplacedAndRestored) {
    const std::string original = Pattern(150000, 3);  // more than one copy buffer
    Put("Data\\town.map", original);
    Put("Readme.txt", "old readme");
    const FolderSnapshot before = SnapshotOf(game);
    // The file stays held through both installs below.
    const HeldFile reader(InGame("Data\\town.map"), HeldFile::OthersMay::ReadWrite);
    ASSERT_TRUE(reader.held());

    // Written in place, then the last entry fails: the map comes back byte for byte.
    test_support::WriteBoxPackage(package, "new readmenew map",
                                  {{"Readme.txt", 0, 10}, {"Data\\town.map", 10, 7}, {"Readme.txt\\blocked.bin", 0, 1}});
    Install();
    EXPECT_EQ(dialog.events.end()[-2], kFailed);
    EXPECT_EQ(SnapshotOf(game), before);
    EXPECT_TRUE(Read("Data\\town.map") == original);

    dialog.events.clear();
    test_support::WriteBoxPackage(package, {{"Readme.txt", "new readme"}, {"Data\\town.map", "new map"}});
    Install();
    EXPECT_EQ(dialog.events.end()[-2], kSucceeded);
    EXPECT_EQ(SnapshotOf(game), (FolderSnapshot{{"Data", "folder"},
                                                {"Data/town.map", "file:new map"},
                                                {"Readme.txt", "file:new readme"}}));  // no backup left
}

#ifdef __linux__
// A small volume of its own: a tmpfs mounted for the test, unmounted at its end.
class SmallVolume {
public:
    // The tmpfs is mounted over the folder, hiding anything already in it; mount errors are
    // discarded and shown only by mounted.
    SmallVolume(const fs::path& at, const char* size) : folder(at) {
        fs::create_directories(folder);
        const std::string command =
            "mount -t tmpfs -o size=" + std::string(size) + " qp-small '" + folder.string() + "' 2>/dev/null";
        mounted = std::system(command.c_str()) == 0;
    }
    ~SmallVolume() {
        // Only a volume this object mounted is unmounted, and a failed unmount fails the test;
        // copying is deleted, so only one object ever unmounts it.
        if (mounted && std::system(("umount '" + folder.string() + "'").c_str()) != 0) ADD_FAILURE() << "umount";
    }
    SmallVolume(const SmallVolume&) = delete;
    SmallVolume& operator=(const SmallVolume&) = delete;

    bool mounted = false;

private:
    fs::path folder;
};

TEST_F(ExtractPatchTest, AVolumeWithoutRoomForThePackageFailsTheInstallationBeforeAnythingChanges) {
    // Mounted over game itself, so every file the test writes into game goes onto the 1 MiB
    // volume.
    const SmallVolume volume(game, "1m");
    if (!volume.mounted) GTEST_SKIP() << "cannot mount a tmpfs here (needs root and mount permission): not tested";
    Put("Readme.txt", "old readme");
    Put("Data\\old.map", Pattern(300000, 1));
    // 1.2 MB in all, most of it new, on 1 MiB of which 0.3 MB are taken.
    test_support::WriteBoxPackage(package, {{"Readme.txt", "new readme"},
                                            {"Data\\old.map", Pattern(300000, 2)},
                                            {"Data\\New\\big.bin", Pattern(900000, 3)}});
    InstallFailingBeforeAnyChange();

    // What fits is installed there.
    dialog.events.clear();
    // The smaller package still installs on the volume; Readme.txt, Data\old.map and the folder
    // Data are its three entries and three steps.
    test_support::WriteBoxPackage(package, {{"Readme.txt", "new readme"}, {"Data\\old.map", Pattern(300000, 2)}});
    Install();
    EXPECT_EQ(dialog.events, Then(Progress(3, 3), {kSucceeded, kEnd}));
    EXPECT_TRUE(Read("Data\\old.map") == Pattern(300000, 2));
}
#endif

#ifdef _WIN32
TEST_F(ExtractPatchTest, AFileAnotherProgramHoldsAgainstWritingFailsTheInstallation) {
    Put("Readme.txt", "old readme");
    Put("System\\Quellmar.exe", "running game");
    // As a running executable is held: others may read it, nobody may write it.
    const HeldFile running(game / "System/Quellmar.exe", HeldFile::OthersMay::ReadDelete);
    ASSERT_TRUE(running.held());
    test_support::WriteBoxPackage(package, {{"Readme.txt", "new readme"}, {"System\\Quellmar.exe", "patched"}});
    InstallFailingBeforeAnyChange();
    // The log line names the entry, the operation and the cause, with the system's own text after
    // the final colon.
    EXPECT_TRUE(log.Has("failed at System\\Quellmar.exe: could not replace the file: the file is in use by another "
                        "program: "))
        << ::testing::PrintToString(log.events);
}
#endif

TEST_F(ExtractPatchTest, LogsEveryFolderMadeAndFileWrittenNewOrReplacing) {
    Put("e.txt", "old e");
    test_support::WriteBoxPackage(package, {{"A\\B\\c.txt", "ccc"}, {"e.txt", "new e"}});
    Install();
    const std::string at = game.string() + "\\";
    const std::string backup = at + "e.txt.qpbak";
    const std::string record = at + "QuellmarPatch.qprecord";
    // Four entries: A\B\c.txt, A\B, A and e.txt. The plan goes into the install record and is
    // flushed before any change; after the commit the backup and then the record are removed.
    // Paths are joined with backslashes on every platform.
    EXPECT_EQ(log.events, (std::vector<std::string>{
                              "package " + package.string() + ": " + std::to_string(fs::file_size(package)) +
                                  " bytes, 4 entries",
                              "wrote the plan of 4 changes to the install record " + record +
                                  ", flushed to the disk",
                              "made the folder " + at + "A",
                              "made the folder " + at + "A\\B",
                              "wrote new " + at + "A\\B\\c.txt, 3 bytes",
                              "moved the original " + at + "e.txt aside to " + backup,
                              "replaced " + at + "e.txt, 5 bytes",
                              "committed the install in its record, flushed to the disk",
                              "remove the original kept as " + backup + ": done",
                              "remove the install record " + record + ": done",
                              "message [The Quellmar 1.01 Patch] The Patch was successfully installed.",
                          }));
}

TEST_F(ExtractPatchTest, LogsAFailureWithItsEntryOperationAndCauseThenEveryUndoStep) {
    Put("e.txt", "old e");
    Put("Stone", "a file where a folder is wanted");
    test_support::WriteBoxPackage(package, {{"e.txt", "new e"}, {"New\\n.txt", "n"}, {"Stone\\x.txt", "x"}});
    Install();

    const std::string at = game.string() + "\\";
    // Find returns the whole matching line, so its position can be looked up in log.events below.
    const std::string failure = log.Find("failed at Stone\\x.txt: could not create the file: ");
    EXPECT_NE(failure.find(" (error "), std::string::npos) << failure;  // the system's own text and number
    const std::vector<std::string> afterFailure(std::find(log.events.begin(), log.events.end(), failure) + 1,
                                                log.events.end());
    // Undo runs in reverse order of the changes: n.txt, then its folder New, then the new e.txt,
    // then the original is moved back from its backup, and last the install record is removed.
    EXPECT_EQ(afterFailure, (std::vector<std::string>{
                                "undo: remove the new file " + at + "New\\n.txt: done",
                                "undo: remove the folder " + at + "New: done",
                                "undo: remove the new file " + at + "e.txt: done",
                                "undo: move the original " + at + "e.txt back from " + at + "e.txt.qpbak: done",
                                "remove the install record " + at + "QuellmarPatch.qprecord: done",
                                "message [ERROR] The installation failed. \nPlease make sure Quellmar is not running.",
                            }));
}

TEST_F(ExtractPatchTest, LogsAPackageThatCannotBeLoadedWithTheSystemsReason) {
    // No package is written, so loading fails and the log must give the system's reason and error
    // number.
    Install();  // no package at all
    const std::string failure = log.Find("failed: could not load the package " + package.string() + ": ");
    EXPECT_NE(failure.find(" (error "), std::string::npos) << ::testing::PrintToString(log.events);
}

TEST_F(ExtractPatchTest, LogsWhyAPackageIsRefused) {
    // Text that is not a box package is refused with the reason found in its trailer, and the
    // failure message is the last log line.
    test_support::WriteBytes(package, "<html><body>404 Not Found</body></html>\n");
    Install();
    EXPECT_TRUE(log.Has("failed: the package is refused: the trailer points at a directory outside the package"))
        << ::testing::PrintToString(log.events);
    EXPECT_EQ(log.events.back(),
              "message [ERROR] The installation failed. \nPlease make sure Quellmar is not running.");
}

}  // namespace
