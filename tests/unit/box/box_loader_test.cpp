// Loading ".box" packages: whole files and sub-ranges, prefixes, duplicate
// paths, and directories that are empty, misplaced or cut short.
#include "box_test_support.h"

namespace boxtest {
namespace {

using Names = std::vector<std::string>;

// One loaded entry reduced to the fields a case checks; equality compares all four, so any
// difference in name, position, size or kind fails the case.
struct Expected {
    std::string name;
    std::int32_t offset;
    std::int32_t size;
    bool isDirectory;
    bool operator==(const Expected& other) const {
        return name == other.name && offset == other.offset && size == other.size &&
               isDirectory == other.isDirectory;
    }
};

std::ostream& operator<<(std::ostream& out, const Expected& e) {
    return out << "{" << e.name << ", " << e.offset << ", " << e.size << (e.isDirectory ? ", dir}" : "}");
}

// Follows nextLoaded from firstEntry, so the vector is in load order, the order every expected
// list below is written in.
std::vector<Expected> Entries(const CBoxArchive& archive) {
    std::vector<Expected> entries;
    for (const CBoxEntry* e = archive.firstEntry; e; e = e->nextLoaded)
        entries.push_back({e->name.Text(), e->offset, e->size, e->isDirectory});
    return entries;
}

// Padding put around a package so that it sits inside a larger file and must be loaded as a
// sub-range or from a base.
std::string Filler(std::size_t count) { return std::string(count, '\x7F'); }

// "abc" followed by the directory of `records` and the trailer.
std::string WithDirectory(const std::vector<box::Record>& records) {
    // The three data bytes ahead of the directory match the 3 given to EncodeDirectory, as in the
    // example package, whose trailer also points at 3.
    return "abc" + box::EncodeDirectory(records, 3);
}

// Overwrites with.size() bytes in place and keeps the length; at 3 it replaces the record count
// after "abc", at 21 the last 4 bytes of the 25-byte example, its trailer.
std::string Replace(std::string bytes, std::size_t at, const std::string& with) {
    return bytes.replace(at, with.size(), with);
}

// offset and size go straight to Load; a size of -1 marks the whole-file cases.
struct LoadCase {
    const char* what;
    std::string file;
    std::int32_t offset;
    std::int32_t size;
    std::vector<Expected> entries;
};

class LoaderTest : public PackageTest {};

// Pins BuildPackage to the hand-spelled bytes, so the cases that build packages by code test that
// same layout.
TEST_F(LoaderTest, TheExampleIsWrittenByteForByte) {
    EXPECT_EQ(box::BuildPackage({{"a.txt", "abc"}}), ExamplePackage());
}

// Load reports success for every case, malformed ones included; the cases differ only in which
// entries survive.
TEST_F(LoaderTest, EveryPackageThatOpensGivesOneVolumeAndItsEntries) {
    // With its NUL a 259-byte name fills 260 bytes exactly, while a 300-byte name has no NUL in
    // its first 260 bytes.
    const std::string name259(259, 'n');
    const std::string name300(300, 'n');
    const std::string example = ExamplePackage();
    // Its record count sits at bytes 3 to 6, where one case writes 5 over the 2.
    const std::string twoRecords = WithDirectory({{"a.txt", 0, 3}, {"b.txt", 1, 2}});
    // No data precedes this directory, and the case loads it from position 100 of a padded file;
    // the expected positions show the 100 added, near's -100 becoming 0, while far's INT32_MAX has
    // no room and comes out as -1.
    const std::string farAndNear = box::EncodeDirectory({{"far", INT32_MAX, 1}, {"near", -100, 1}}, 0);
    // In "abcd" followed by 8 the file is 8 bytes long and the trailer points at its end, leaving
    // no room for a count; with 6 the count starts at byte 6 and runs 2 bytes past the end. Both
    // load with no entries.
    const LoadCase cases[] = {
        {"the example as a whole file", example, 0, -1, {{"a.txt", 0, 3, false}}},
        {"the example as a sub-range at 100", Filler(100) + example + Filler(50), 100, 25, {{"a.txt", 100, 3, false}}},
        {"a whole file whose data counts from a base",
         Filler(100) + "abc" + box::EncodeDirectory({{"a.txt", 0, 3}}, 103), 100, -1, {{"a.txt", 100, 3, false}}},
        {"a count of 0", WithDirectory({}), 0, -1, {}},
        {"a negative count", Int32Bytes(-5) + Int32Bytes(0), 0, -1, {}},
        {"an empty file", "", 0, -1, {}},
        {"a 3-byte file", "abc", 0, -1, {}},
        {"a trailer that points at the end", "abcd" + Int32Bytes(8), 0, -1, {}},
        {"a trailer that points past the end", "abcd" + Int32Bytes(1000), 0, -1, {}},
        {"a sub-range whose trailer lies past the end reads its count at the base",
         WithDirectory({{"a.txt", 0, 3}}).substr(3), 0, 100, {{"a.txt", 0, 3, false}}},
        {"a 259-byte name and the record after it",
         "xy" + box::EncodeDirectory({{name259, 0, 1}, {"b.txt", 1, 1}}, 2), 0, -1,
         {{name259, 0, 1, false}, {"b.txt", 1, 1, false}}},
        {"the same path in other letter case", WithDirectory({{"a.txt", 0, 3}, {"A.TXT", 1, 2}}), 0, -1,
         {{"a.txt", 0, 3, false}}},
        {"a path that an earlier path made a directory", WithDirectory({{"X\\y.txt", 0, 3}, {"X", 1, 1}}), 0, -1,
         {{"X\\y.txt", 0, 3, false}, {"X", 0, 0, true}}},
        // A directory cut short keeps the entries read before the cut.
        {"a count promising more records than the file holds", Replace(twoRecords, 3, Int32Bytes(5)), 0, -1,
         {{"a.txt", 0, 3, false}, {"b.txt", 1, 2, false}}},
        {"a record ending past the end of the file",
         "abc" + Int32Bytes(2) + std::string("a.txt\0", 6) + Int32Bytes(0) + Int32Bytes(3) +
             std::string("b.txt\0", 6) + Int32Bytes(3),
         0, -1, {{"a.txt", 0, 3, false}}},
        {"a name with no NUL in its 260 bytes",
         WithDirectory({{"a.txt", 0, 3}, {name300, 0, 1}, {"c.txt", 0, 1}}), 0, -1, {{"a.txt", 0, 3, false}}},
        {"a count only partly in the file", "abcd" + Int32Bytes(6), 0, -1, {}},
        // Positions before the start of the file give a package without entries.
        {"a directory before the start, whole file", Replace(example, 21, Int32Bytes(-3)), 0, -1, {}},
        {"a directory before the start, sub-range", Replace(example, 21, Int32Bytes(-3)), 0, 25, {}},
        {"a trailer before the start", example, -30, 25, {}},
        {"a sub-range shorter than 4 bytes", example, 22, 3, {}},
        {"a sub-range of 0 bytes", example, 25, 0, {}},
        {"a data position beyond the signed 32-bit range",
         Filler(100) + farAndNear, 100, static_cast<std::int32_t>(farAndNear.size()),
         {{"far", -1, 1, false}, {"near", 0, 1, false}}},
    };
    // Every case rewrites case.box and loads it into a fresh archive, so no entries carry over.
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.what);
        CBoxArchive archive;
        EXPECT_TRUE(archive.Load(WriteFile("case.box", c.file).c_str(), c.offset, c.size));
        EXPECT_EQ(Entries(archive), c.entries);
        // Even a package without entries adds exactly one volume.
        EXPECT_EQ(VolumeCount(archive), 1);
        // Directory entries made from paths belong to no volume; file entries belong to the one
        // volume just added.
        for (const CBoxEntry* e = archive.firstEntry; e; e = e->nextLoaded)
            EXPECT_EQ(e->volume, e->isDirectory ? nullptr : archive.firstVolume) << e->name.Text();
    }
}

TEST_F(LoaderTest, APrefixPutsTheNamesOfLaterLoadsUnderIt) {
    const std::string package = WriteFile("example.box", ExamplePackage());
    CBoxArchive archive;
    // Loaded before any prefix is set, so its entry keeps its plain name.
    ASSERT_TRUE(archive.Load(package.c_str()));
    archive.SetPrefix("Mods");
    ASSERT_TRUE(archive.Load(package.c_str()));
    // The Mods directory entry follows the file that implies it, as X does in the directory case
    // above.
    EXPECT_EQ(Entries(archive), (std::vector<Expected>{
                                    {"a.txt", 0, 3, false}, {"Mods\\a.txt", 0, 3, false}, {"Mods", 0, 0, true}}));
    // Find ignores letter case, and the prefixed file's parent is the Mods directory entry.
    EXPECT_EQ(archive.Find("mods\\A.txt")->parent, archive.Find("Mods"));
    EXPECT_EQ(archive.Find("mods\\A.txt")->volume, archive.lastVolume);

    // Clearing with nullptr drops hasPrefix but leaves the old prefix text in place.
    archive.SetPrefix(nullptr);
    EXPECT_FALSE(archive.hasPrefix);
    EXPECT_STREQ(archive.prefix.Text(), "Mods");
    // An empty prefix still counts, so the third load names its file "\a.txt" and adds a directory
    // entry with an empty name.
    archive.SetPrefix("");
    EXPECT_TRUE(archive.hasPrefix);
    ASSERT_TRUE(archive.Load(package.c_str()));
    EXPECT_EQ(LoadOrder(archive), (Names{"a.txt", "Mods\\a.txt", "Mods", "\\a.txt", ""}));
}

TEST_F(LoaderTest, TheFirstPackageToListAPathHoldsIt) {
    const std::string first = WriteFile("first.box", box::BuildPackage({{"a.txt", "abc"}}));
    const std::string second = WriteFile("second.box", box::BuildPackage({{"A.TXT", "xyz!"}, {"b.txt", "bee"}}));
    CBoxArchive archive;
    ASSERT_TRUE(archive.Load(first.c_str()));
    ASSERT_TRUE(archive.Load(second.c_str()));
    // Loading the first package again adds a volume but no entry, since all its paths are already
    // held.
    ASSERT_TRUE(archive.Load(first.c_str()));
    EXPECT_EQ(LoadOrder(archive), (Names{"a.txt", "b.txt"}));
    EXPECT_EQ(VolumeCount(archive), 3);
    // A.TXT in the second package lost to a.txt in the first, so the bytes are abc, not xyz!.
    EXPECT_EQ(ReadAll(*archive.Find("A.txt")), "abc");
    EXPECT_EQ(ReadAll(*archive.Find("B.txt")), "bee");
    // b.txt was new in the second load, so it belongs to the second volume.
    EXPECT_EQ(archive.Find("b.txt")->volume, archive.firstVolume->nextVolume);
}

TEST_F(LoaderTest, APathThatCannotBeOpenedLeavesTheArchiveUnchanged) {
    CBoxArchive archive;
    ASSERT_TRUE(archive.Load(WriteFile("example.box", ExamplePackage()).c_str()));
    CBoxVolume* const volume = archive.firstVolume;
    // A missing file, a folder and an empty path are each refused, both as a whole file and as a
    // sub-range.
    for (const std::string& path : {PathOf("missing.box"), folder.string(), std::string()}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(archive.Load(path.c_str()));
        EXPECT_FALSE(archive.Load(path.c_str(), 0, 25));
        EXPECT_EQ(LoadOrder(archive), Names{"a.txt"});
        // A failed load neither adds nor replaces a volume.
        EXPECT_EQ(archive.firstVolume, volume);
        EXPECT_EQ(archive.lastVolume, volume);
    }
}

}  // namespace
}  // namespace boxtest
