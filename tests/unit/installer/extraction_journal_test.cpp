#include "installer/extraction_journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "folder_snapshot.h"
#include "held_file.h"
#include "temp_folder.h"
#include "tests/support/box_writer.h"

namespace {

TEST(ExtractionJournal, UndoBringsTheOriginalBackWhileAnotherProgramHoldsTheNewFile) {
    TempFolder temp;
    const std::filesystem::path file = temp / "Quellmar.exe";
    test_support::WriteBytes(file, "original");
    test_support::WriteBytes(temp / "Quellmar.exe.qpdel", "not ours");  // a name the undo must not take
    ExtractionJournal journal(temp.text());
    const std::size_t step = journal.PlanReplacement("Quellmar.exe", "Quellmar.exe.qpbak", "Quellmar.exe.qpcopy");
    ASSERT_EQ(journal.WriteDown(), ExtractionJournal::Begun::Yes);
    ASSERT_EQ(journal.SetAside(step), ExtractionJournal::Original::MovedAside);
    test_support::WriteBytes(file, "new");
    {
        // As a virus scanner looks at a file just written, letting others do anything.
        const HeldFile scanner(file, HeldFile::OthersMay::ReadWriteDelete);
        ASSERT_TRUE(scanner.held());
        EXPECT_TRUE(journal.Undo());
        EXPECT_EQ(ReadBytes(file), "original");
    }
    EXPECT_EQ(SnapshotOf(temp.path()),
              (FolderSnapshot{{"Quellmar.exe", "file:original"}, {"Quellmar.exe.qpdel", "file:not ours"}}));
}

}  // namespace
