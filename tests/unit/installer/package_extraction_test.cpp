#include "installer/package_extraction.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "folder_snapshot.h"
#include "temp_folder.h"
#include "tests/support/box_writer.h"

namespace fs = std::filesystem;

namespace {

class CountingProgress final : public ExtractionProgress {
public:
    void Start(std::int32_t entryCount) override { total = entryCount; }
    void EntryDone() override { ++done; }
    std::int32_t total = -1;
    std::int32_t done = 0;
};

TEST(PackageExtraction, CanMakeItsFolderAndRemovesItAgainOnFailure) {
    TempFolder temp;
    const fs::path package = temp / "p.box";
    const std::string folder = (temp / "out").string() + "\\new\\deeper";
    CountingProgress progress;

    // The second entry's folder would be the file the first one wrote.
    test_support::WriteBoxPackage(package, "abc", {{"ok.txt", 0, 3}, {"ok.txt\\blocked.bin", 0, 3}});
    PackageExtraction failing(folder, progress, {ReplaceMode::Undoable, true});
    EXPECT_EQ(failing.Run(package.string().c_str()), ExtractionResult::Failed);
    EXPECT_EQ(failing.problemEntry(), "ok.txt\\blocked.bin");
    EXPECT_EQ(progress.done, 1);
    EXPECT_EQ(SnapshotOf(temp.path()).size(), 1u);  // only the package itself

    test_support::WriteBoxPackage(package, {{"ok.txt", "abc"}, {"Sub\\whole.bin", "whole"}});
    PackageExtraction working(folder, progress, {ReplaceMode::Undoable, true});
    EXPECT_EQ(working.Run(package.string().c_str()), ExtractionResult::Done);
    EXPECT_EQ(ReadBytes(temp / "out/new/deeper/Sub/whole.bin"), "whole");
    EXPECT_EQ(progress.total, 3);
}

TEST(PackageExtraction, NamesTheRefusedEntryAndWritesNothing) {
    // A name that leaves the folder, and the install record's own (in any letter case).
    for (const char* refused : {"Data\\..\\..\\up.txt", "quellmarpatch.QPRECORD"}) {
        TempFolder temp;
        const fs::path package = temp / "p.box";
        fs::create_directories(temp / "out");
        test_support::WriteBoxPackage(package, {{"fine.txt", "x"}, {refused, "x"}});
        CountingProgress progress;
        PackageExtraction extraction((temp / "out").string(), progress, {ReplaceMode::Undoable, true});
        EXPECT_EQ(extraction.Run(package.string().c_str()), ExtractionResult::UnsafeName);
        EXPECT_EQ(extraction.problemEntry(), refused);
        EXPECT_EQ(progress.total, -1);  // never started
        EXPECT_TRUE(SnapshotOf(temp / "out").empty());
    }
}

TEST(PackageExtraction, InPlaceReplacementGivesTheSameFilesButUndoesNothing) {
    TempFolder temp;
    const fs::path package = temp / "p.box";
    const fs::path out = temp / "out";
    test_support::WriteBytes(out / "a.txt", "old a");
    test_support::WriteBytes(out / "b.txt", "old b");
    CountingProgress progress;

    test_support::WriteBoxPackage(package, {{"a.txt", "new a"}, {"Sub\\b.txt", "new b"}});
    {
        // After success the package stays loaded (and on Windows locked) until the extraction goes.
        PackageExtraction working(out.string(), progress, {ReplaceMode::InPlace, false});
        EXPECT_EQ(working.Run(package.string().c_str()), ExtractionResult::Done);
    }
    EXPECT_EQ(SnapshotOf(out), (FolderSnapshot{{"a.txt", "file:new a"},
                                               {"b.txt", "file:old b"},
                                               {"Sub", "folder"},
                                               {"Sub/b.txt", "file:new b"}}));

    test_support::WriteBoxPackage(package, "newer a", {{"a.txt", 0, 7}, {"a.txt\\blocked.txt", 0, 1}});
    PackageExtraction failing(out.string(), progress, {ReplaceMode::InPlace, false});
    EXPECT_EQ(failing.Run(package.string().c_str()), ExtractionResult::Failed);
    EXPECT_EQ(ReadBytes(out / "a.txt"), "newer a");
}

// Cuts the package file to `keep` bytes once it has been checked, right
// before the first entry is written, as another program might.
class PackageCutter final : public ExtractionProgress {
public:
    PackageCutter(fs::path file, std::uintmax_t bytes) : package(std::move(file)), keep(bytes) {}
    void Start(std::int32_t) override {
        std::error_code error;
        fs::resize_file(package, keep, error);
        cut = !error;
    }
    void EntryDone() override {}
    bool cut = false;

private:
    fs::path package;
    std::uintmax_t keep;
};

TEST(PackageExtraction, ReadsInChunksOf65535BytesAndWritesNoShortChunk) {
    struct Case {
        std::int32_t size;  // the package keeps one byte less of it
        std::size_t written;
    };
    const Case cases[] = {{65536, 65535}, {131070, 65535}, {131071, 131070}};
    for (const Case& c : cases) {
        TempFolder temp;
        const fs::path package = temp / "p.box";
        const std::string data(static_cast<std::size_t>(c.size), 'd');
        test_support::WriteBoxPackage(package, {{"big.bin", data}});
        PackageCutter cutter(package, static_cast<std::uintmax_t>(c.size - 1));
        // In place, so that what was written before the short read stays to be seen.
        PackageExtraction extraction(temp.text(), cutter, {ReplaceMode::InPlace, false});
        const ExtractionResult result = extraction.Run(package.string().c_str());
#ifdef _WIN32
        // Windows lets nobody write the package while it is loaded: it stays as checked.
        EXPECT_FALSE(cutter.cut);
        EXPECT_EQ(result, ExtractionResult::Done) << c.size;
        EXPECT_TRUE(ReadBytes(temp / "big.bin") == data);
#else
        ASSERT_TRUE(cutter.cut);
        EXPECT_EQ(result, ExtractionResult::Failed) << c.size;
        const std::string written = ReadBytes(temp / "big.bin");
        EXPECT_EQ(written.size(), c.written) << c.size;
        EXPECT_TRUE(written == data.substr(0, written.size()));
#endif
    }
}

TEST(PackageExtraction, APackageThatCannotBeOpenedIsReportedAsSuch) {
    TempFolder temp;
    CountingProgress progress;
    PackageExtraction extraction(temp.text(), progress);
    EXPECT_EQ(extraction.Run((temp / "missing.box").string().c_str()), ExtractionResult::CannotLoad);
    EXPECT_EQ(progress.total, -1);
}

TEST(PackageExtraction, AnInstallFlushesForItsPlanAndItsCommitNeverPerFile) {
    struct Case {
        const char* what;
        ReplaceMode mode;
        bool replacing;
        int flushes;
    };
    const Case cases[] = {
        {"the plan, then the commit before its backups go", ReplaceMode::Undoable, true, 2},
        {"the plan; with no backup its record's removal commits", ReplaceMode::Undoable, false, 1},
        {"in memory", ReplaceMode::UndoableInMemory, true, 0},
    };
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 0; i < 300; ++i) files.emplace_back("Data\\f" + std::to_string(i), "new");
    for (const Case& c : cases) {
        TempFolder temp;
        const fs::path package = temp / "p.box";
        test_support::WriteBoxPackage(package, files);
        if (c.replacing)
            for (const auto& file : files) test_support::WriteBytes(temp / "out/Data" / file.first.substr(5), "old");
        fs::create_directories(temp / "out");
        CountingProgress progress;
        PackageExtraction extraction((temp / "out").string(), progress, {c.mode, false});
        EXPECT_EQ(extraction.Run(package.string().c_str()), ExtractionResult::Done) << c.what;
        EXPECT_EQ(extraction.flushCount(), c.flushes) << c.what;
    }
}

}  // namespace
