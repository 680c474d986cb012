// Reading entries through their volume: one file handle and one position
// shared by the entries of a package, opened lazily or kept open.
#include "box_test_support.h"

namespace boxtest {
namespace {

// Each test starts from one loaded package whose data bytes precede a directory of entries that
// read normally, read nothing, or cannot be positioned.
class ReadTest : public PackageTest {
protected:
    void SetUp() override {
        PackageTest::SetUp();
        // 21 data bytes: one gets 0 to 9, two gets a to j, and the X at position 20 is the single
        // byte of dir\x.
        std::string data = "0123456789abcdefghijX";
        // Besides the normal entries, beyond points past the end of the file, before starts at -5,
        // far starts at INT32_MAX - 1 so its 10 bytes cross the signed 32-bit limit, and negative
        // has a size of -1.
        const std::string package =
            data + box::EncodeDirectory({{"one", 0, 10},
                                         {"two", 10, 10},
                                         {"empty", 20, 0},
                                         {"dir\\x", 20, 1},
                                         {"beyond", 1000, 5},
                                         {"before", -5, 3},
                                         {"far", INT32_MAX - 1, 10},
                                         {"negative", 0, -1}},
                                        static_cast<std::int32_t>(data.size()));
        path = WriteFile("read.box", package);
        ASSERT_TRUE(archive.Load(path.c_str()));
        volume = archive.firstVolume;
    }

    // Throws on an unknown name, so a typo fails the test with that name instead of dereferencing
    // null.
    CBoxEntry& Get(const char* name) {
        CBoxEntry* entry = archive.Find(name);
        if (!entry) throw std::runtime_error(std::string("no entry ") + name);
        return *entry;
    }

    // Reads `count` bytes and returns what arrived.
    static std::string Take(CBoxEntry& entry, std::uint32_t count) {
        std::string bytes(count, '\0');
        // Shrinks the buffer to the count Read returned, so a short read gives a shorter string,
        // and an empty one when nothing arrived.
        bytes.resize(entry.Read(bytes.data(), count));
        return bytes;
    }

    std::string path;
    CBoxArchive archive;
    CBoxVolume* volume = nullptr;
};

TEST_F(ReadTest, AnEntryReadsInPiecesUpToItsEndAndAgainAfterReopening) {
    CBoxEntry& one = Get("one");
    ASSERT_TRUE(one.Open());
    // Open makes the entry the volume's current reader.
    EXPECT_EQ(volume->currentReader, &one);
    EXPECT_EQ(Take(one, 4), "0123");
    // Asks for 100, but only the 6 bytes left of the 10 arrive, and readPos stops at the entry's
    // size.
    EXPECT_EQ(Take(one, 100), "456789");
    EXPECT_EQ(one.readPos, 10);
    EXPECT_EQ(Take(one, 10), "");
    EXPECT_EQ(one.readPos, 10);
    one.Close();
    EXPECT_FALSE(one.isOpen);
    EXPECT_EQ(volume->currentReader, nullptr);
    // With chunks of 3, ReadAll gets 3, 3, 3 and then 1 from position 0 after reopening, and that
    // short read ends it.
    EXPECT_EQ(ReadAll(one, 3), "0123456789");
    EXPECT_EQ(ReadAll(Get("two")), "abcdefghij");
}

TEST_F(ReadTest, OpeningAnOpenEntryFailsAndChangesNothing) {
    CBoxEntry& one = Get("one");
    ASSERT_TRUE(one.Open());
    EXPECT_EQ(Take(one, 3), "012");
    // A second Open is refused without resetting readPos to 0 or counting the entry twice.
    EXPECT_FALSE(one.Open());
    EXPECT_EQ(one.readPos, 3);
    EXPECT_EQ(volume->openCount, 1);
    EXPECT_EQ(Take(one, 2), "34");
    one.Close();
}

TEST_F(ReadTest, AZeroLengthEntryOpensReadsNothingAndCloses) {
    CBoxEntry& empty = Get("empty");
    ASSERT_TRUE(empty.Open());
    EXPECT_EQ(Take(empty, 16), "");
    EXPECT_EQ(empty.readPos, 0);
    empty.Close();
    EXPECT_EQ(volume->openCount, 0);
}

TEST_F(ReadTest, ClosingAClosedEntryAndReadingItDoNothing) {
    CBoxEntry& one = Get("one");
    CBoxEntry& two = Get("two");
    ASSERT_TRUE(one.Open());
    // Closing an entry that was never opened must touch neither the count nor the current reader
    // held by one.
    two.Close();
    EXPECT_EQ(volume->openCount, 1);
    EXPECT_EQ(volume->currentReader, &one);
    // Reading an unopened entry returns nothing and leaves one as the current reader.
    EXPECT_EQ(Take(two, 4), "");
    EXPECT_EQ(volume->currentReader, &one);
    EXPECT_EQ(Take(one, 2), "01");
    one.Close();
}

TEST_F(ReadTest, EntriesReadAlternatelyEachGetTheirOwnBytesAndAreCountedOnce) {
    CBoxEntry& one = Get("one");
    CBoxEntry& two = Get("two");
    ASSERT_TRUE(one.Open());
    ASSERT_TRUE(two.Open());
    EXPECT_EQ(volume->openCount, 2);
    std::string fromOne, fromTwo;
    // Alternating one-byte reads through the volume's single handle switch the reader on every
    // call, and each entry must resume at its own readPos.
    for (int i = 0; i < 10; ++i) {
        fromOne += Take(one, 1);
        fromTwo += Take(two, 1);
    }
    EXPECT_EQ(fromOne, "0123456789");
    EXPECT_EQ(fromTwo, "abcdefghij");
    // The count is of open entries, not of reads.
    EXPECT_EQ(volume->openCount, 2);
    one.Close();
    two.Close();
    EXPECT_EQ(volume->openCount, 0);
    EXPECT_EQ(volume->currentReader, nullptr);
    EXPECT_NE(volume->handle, platform::kInvalidFile) << "a kept-open volume stays open";
}

TEST_F(ReadTest, DataOutsideTheFileGivesAShortRead) {
    CBoxEntry& beyond = Get("beyond");
    ASSERT_TRUE(beyond.Open());
    EXPECT_EQ(Take(beyond, 5), "");
    // readPos advances by the 5 bytes asked for even though none arrived.
    EXPECT_EQ(beyond.readPos, 5);
    beyond.Close();
    // The failed read leaves the volume usable for other entries.
    EXPECT_EQ(ReadAll(Get("two")), "abcdefghij");
}

TEST_F(ReadTest, DataThatCannotBePositionedNeverReadsOtherBytes) {
    CBoxEntry& one = Get("one");
    ASSERT_TRUE(one.Open());
    EXPECT_EQ(Take(one, 2), "01");
    for (const char* name : {"before", "far"}) {
        SCOPED_TRACE(name);
        CBoxEntry& bad = Get(name);
        ASSERT_TRUE(bad.Open());
        EXPECT_EQ(Take(bad, 2), "");
        // one resumes where it stopped each time, 2 after before and 3 after far, so neither bad
        // entry moved the shared position.
        EXPECT_EQ(Take(one, 1), name[0] == 'b' ? "2" : "3");
        EXPECT_EQ(Take(bad, 2), "");  // "far" is now past the signed 32-bit range
        bad.Close();
    }
    EXPECT_EQ(Take(one, 1), "4");
    one.Close();

    CBoxEntry& negative = Get("negative");
    ASSERT_TRUE(negative.Open());
    // A size of -1 reads nothing, and readPos stays at 0.
    EXPECT_EQ(Take(negative, 100), "");
    EXPECT_EQ(negative.readPos, 0);
    negative.Close();
    EXPECT_EQ(volume->openCount, 0);
}

TEST_F(ReadTest, ADirectoryEntryCannotBeOpenedOrRead) {
    CBoxEntry& dir = Get("dir");
    ASSERT_TRUE(dir.isDirectory);
    EXPECT_FALSE(dir.Open());
    EXPECT_FALSE(dir.isOpen);
    char byte = 0;
    // Read on a directory returns 0 without opening anything.
    EXPECT_EQ(dir.Read(&byte, 1), 0u);
    dir.Close();
    EXPECT_EQ(volume->openCount, 0);
    EXPECT_EQ(volume->currentReader, nullptr);
    // The directory's file child still reads its byte, X.
    EXPECT_EQ(ReadAll(Get("dir\\x")), "X");
}

// Builds volumes and entries directly, without a package, to choose whether each volume is kept
// open.
class VolumeTest : public PackageTest {
protected:
    // A volume made by hand, with one entry of `size` bytes from position 0.
    CBoxEntry& AddEntry(const std::string& file, bool keepOpen, std::int32_t size = 3) {
        // The volume links itself into the archive's volume list when it is constructed.
        auto* volume = new CBoxVolume(&archive, file.c_str(), keepOpen);
        // Numbered names e1, e2 and so on keep the entries added to one archive distinct.
        return *new CBoxEntry(&archive, volume, ("e" + std::to_string(++entries)).c_str(), 0, size);
    }

    CBoxArchive archive;
    int entries = 0;
};

TEST_F(VolumeTest, VolumesJoinTheArchiveInOrderOfCreation) {
    const std::string file = WriteFile("a.bin", "abc");
    CBoxVolume* first = AddEntry(file, true).volume;
    CBoxVolume* second = AddEntry(file, false).volume;
    EXPECT_EQ(archive.firstVolume, first);
    EXPECT_EQ(archive.lastVolume, second);
    EXPECT_EQ(first->nextVolume, second);
    EXPECT_EQ(second->prevVolume, first);
    EXPECT_STREQ(second->fileName.Text(), file.c_str());
    // A kept-open volume opens its file at construction; a lazy one waits for the first Open.
    EXPECT_NE(first->handle, platform::kInvalidFile);
    EXPECT_EQ(second->handle, platform::kInvalidFile);
    // Deleting a volume unlinks it, so the next one becomes first.
    delete first;
    EXPECT_EQ(archive.firstVolume, second);
    EXPECT_EQ(second->prevVolume, nullptr);
    EXPECT_EQ(VolumeCount(archive), 1);
    archive.firstEntry->volume = nullptr;  // its volume is gone
}

TEST_F(VolumeTest, AVolumeNotKeptOpenClosesWithItsLastEntryAndReopens) {
    const std::string file = WriteFile("a.bin", "abc");
    CBoxEntry& entry = AddEntry(file, false);
    CBoxVolume& volume = *entry.volume;
    ASSERT_TRUE(entry.Open());
    EXPECT_NE(volume.handle, platform::kInvalidFile);
    EXPECT_EQ(volume.openCount, 1);
    entry.Close();
    // The last Close of a lazy volume closes its handle, and ReadAll then reopens it and closes it
    // again.
    EXPECT_EQ(volume.handle, platform::kInvalidFile);
    EXPECT_EQ(volume.openCount, 0);
    EXPECT_EQ(ReadAll(entry), "abc");
    EXPECT_EQ(volume.handle, platform::kInvalidFile);
}

TEST_F(VolumeTest, AMissingFileFailsToOpenUntilItExists) {
    for (const bool keepOpen : {false, true}) {
        SCOPED_TRACE(keepOpen ? "kept open" : "opened lazily");
        // Each pass uses its own file, since the entries of both passes live in the same archive.
        const std::string file = PathOf(keepOpen ? "late-kept.bin" : "late.bin");
        CBoxEntry& entry = AddEntry(file, keepOpen);
        CBoxVolume& volume = *entry.volume;
        // A failed Open leaves no count and no current reader behind.
        EXPECT_FALSE(entry.Open());
        EXPECT_FALSE(entry.isOpen);
        EXPECT_EQ(volume.openCount, 0);
        EXPECT_EQ(volume.currentReader, nullptr);
        WriteFile(keepOpen ? "late-kept.bin" : "late.bin", "xyz");
        // Once the file exists, the same entry opens and reads it.
        EXPECT_EQ(ReadAll(entry), "xyz");
    }
}

TEST_F(VolumeTest, AVolumeToDeleteWhenUnusedGoesWithItsLastClose) {
    CBoxEntry& entry = AddEntry(WriteFile("a.bin", "abc"), false);
    entry.volume->deleteWhenUnused = true;
    ASSERT_TRUE(entry.Open());
    EXPECT_EQ(VolumeCount(archive), 1);
    // With deleteWhenUnused set, the last Close deletes the volume and leaves the archive with
    // none.
    entry.Close();
    EXPECT_EQ(archive.firstVolume, nullptr);
    EXPECT_EQ(archive.lastVolume, nullptr);
    entry.volume = nullptr;  // freed by its own release
}

}  // namespace
}  // namespace boxtest
