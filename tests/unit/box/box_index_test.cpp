// The entry index: look-up regardless of ASCII letter case, hash chains,
// load order, the folder tree and its teardown.
#include <memory>
#include <stdexcept>

#include "box_test_support.h"

namespace boxtest {
namespace {

using Names = std::vector<std::string>;

class IndexTest : public PackageTest {
protected:
    // Loads one package whose records carry `names` (and no data) in this order.
    void LoadNames(const Names& names) {
        std::vector<std::pair<std::string, std::string>> files;
        for (const std::string& name : names) files.emplace_back(name, "");
        ASSERT_TRUE(archive.Load(WriteFile("names" + std::to_string(++packages) + ".box",
                                           box::BuildPackage(files)).c_str()));
    }

    // The entry of `name`; a missing one fails the test through the exception.
    CBoxEntry& Get(const char* name) {
        CBoxEntry* entry = archive.Find(name);
        if (!entry) throw std::runtime_error(std::string("no entry ") + name);
        return *entry;
    }

    CBoxArchive archive;
    int packages = 0;
};

TEST(BoxStringTest, HoldsACopyAndReadsEmptyWithoutABlock) {
    CBoxString text;
    EXPECT_EQ(text.data, nullptr);
    EXPECT_STREQ(text.Text(), "");
    char source[] = "Mods";
    text.Assign(source);
    source[0] = 'X';
    EXPECT_STREQ(text.Text(), "Mods");
    EXPECT_EQ(text.size, 5u);
    text.Alloc(0);
    EXPECT_EQ(text.data, nullptr);
    EXPECT_EQ(text.size, 0u);
    text.Assign(nullptr);
    EXPECT_STREQ(text.Text(), "");
    EXPECT_EQ(text.size, 1u);
}

TEST_F(IndexTest, FindFoldsAsciiLettersOnlyAndKeepsTheFirstSpelling) {
    // 0xC4 and 0xE4 are upper and lower case in some code pages, but only
    // ASCII letters fold, in the hash and the comparison alike.
    LoadNames({"Data\\Maps\\M1.map", "\xC4.txt", "\xE4.txt"});
    const struct {
        const char* lookUp;
        const char* found;  // null: not in the index
    } cases[] = {
        {"data\\maps\\m1.MAP", "Data\\Maps\\M1.map"},
        {"DATA\\MAPS\\M1.MAP", "Data\\Maps\\M1.map"},
        {"dATA\\mAPS", "Data\\Maps"},
        {"data", "Data"},
        {"data\\maps\\m1.map ", nullptr},
        {"data\\maps", "Data\\Maps"},
        {"data\\", nullptr},
        {"\xC4.TXT", "\xC4.txt"},
        {"\xE4.txt", "\xE4.txt"},
        {"", nullptr},
        {nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const CBoxEntry* entry = archive.Find(c.lookUp);
        if (!c.found) {
            EXPECT_EQ(entry, nullptr) << (c.lookUp ? c.lookUp : "(null)");
        } else {
            ASSERT_NE(entry, nullptr) << c.lookUp;
            EXPECT_STREQ(entry->name.Text(), c.found);
        }
    }
}

TEST_F(IndexTest, NamesThatDifferInLetterCaseShareOneBucketAndOneEntry) {
    EXPECT_EQ(archive.BucketIndex("Readme.TXT"), 776u);
    EXPECT_EQ(archive.BucketIndex("README.txt"), 776u);
    LoadNames({"Readme.TXT", "README.txt"});
    EXPECT_EQ(LoadOrder(archive), Names{"Readme.TXT"});
    EXPECT_EQ(Get("readme.txt").bucket, &archive.buckets[776]);
}

TEST_F(IndexTest, AChainHoldsEveryNameOfItsBucketNewestFirst) {
    // Three different names of one bucket, found by trying.
    const std::uint32_t target = archive.BucketIndex("first");
    Names sameBucket{"first"};
    for (int i = 0; sameBucket.size() < 3; ++i) {
        const std::string candidate = "n" + std::to_string(i);
        if (archive.BucketIndex(candidate.c_str()) == target) sameBucket.push_back(candidate);
    }
    LoadNames({sameBucket[0], sameBucket[1]});
    CBoxEntry& older = Get(sameBucket[0].c_str());
    CBoxEntry& newer = Get(sameBucket[1].c_str());
    EXPECT_EQ(archive.buckets[target], &newer);
    EXPECT_EQ(newer.nextInBucket, &older);
    EXPECT_EQ(older.prevInBucket, &newer);
    EXPECT_EQ(archive.Find(sameBucket[2].c_str()), nullptr);
}

TEST_F(IndexTest, PathsImplyDirectoryEntriesDeepestFirst) {
    LoadNames({"A\\B\\c.txt", "A\\d.txt", "e.txt"});
    EXPECT_EQ(LoadOrder(archive), (Names{"A\\B\\c.txt", "A\\B", "A", "A\\d.txt", "e.txt"}));
    EXPECT_EQ(ChildNames(Get("A")), (Names{"A\\B", "A\\d.txt"}));
    EXPECT_EQ(ChildNames(Get("A\\B")), Names{"A\\B\\c.txt"});
    EXPECT_EQ(TopLevelNames(archive), (Names{"A", "e.txt"}));
    EXPECT_TRUE(Get("A").isDirectory);
    EXPECT_TRUE(Get("A\\B").isDirectory);
    EXPECT_FALSE(Get("e.txt").isDirectory);
    EXPECT_EQ(Get("A").volume, nullptr);
    EXPECT_EQ(Get("A\\B\\c.txt").parent, &Get("A\\B"));
    EXPECT_EQ(Get("A\\d.txt").prevSibling, &Get("A\\B"));
    EXPECT_EQ(Get("A").lastChild, &Get("A\\d.txt"));
}

TEST_F(IndexTest, AnExistingEntryServesAsAncestorWhateverItsKindOrCase) {
    LoadNames({"A", "A\\x", "Data\\x", "DATA\\y", "X\\y.txt", "X"});
    EXPECT_EQ(LoadOrder(archive), (Names{"A", "A\\x", "Data\\x", "Data", "DATA\\y", "X\\y.txt", "X"}));
    EXPECT_FALSE(Get("A").isDirectory);
    EXPECT_EQ(Get("A\\x").parent, &Get("A"));
    EXPECT_EQ(ChildNames(Get("Data")), (Names{"Data\\x", "DATA\\y"}));
    EXPECT_TRUE(Get("X").isDirectory);
}

TEST_F(IndexTest, EmptyPathComponentsMakeEntriesOfTheirOwn) {
    LoadNames({"\\lead.txt", "A\\\\b.txt"});
    EXPECT_EQ(LoadOrder(archive), (Names{"\\lead.txt", "", "A\\\\b.txt", "A\\", "A"}));
    EXPECT_TRUE(Get("").isDirectory);
    EXPECT_EQ(Get("").parent, nullptr);
    EXPECT_EQ(Get("\\lead.txt").parent, &Get(""));
    EXPECT_EQ(Get("A\\\\b.txt").parent, &Get("A\\"));
    EXPECT_EQ(Get("A\\").parent, &Get("A"));
    EXPECT_EQ(TopLevelNames(archive), (Names{"", "A"}));
}

TEST_F(IndexTest, DestroyingAnEntryTakesItsSubtreeOutOfEveryList) {
    LoadNames({"A\\B\\c.txt", "A\\d.txt", "e.txt", "A\\B\\f.txt"});
    delete &Get("A\\B");
    EXPECT_EQ(LoadOrder(archive), (Names{"A", "A\\d.txt", "e.txt"}));
    EXPECT_EQ(ChildNames(Get("A")), Names{"A\\d.txt"});
    EXPECT_EQ(Get("A\\d.txt").prevSibling, nullptr);
    for (const char* gone : {"a\\b", "a\\b\\c.txt", "a\\b\\f.txt"}) EXPECT_EQ(archive.Find(gone), nullptr) << gone;
    EXPECT_EQ(archive.lastEntry, &Get("e.txt"));
}

TEST_F(IndexTest, TeardownFreesFileEntriesWithDescendantsAndOpenEntries) {
    // Run under AddressSanitizer, a wrong teardown order shows as a use after
    // free, a double free or a leak.
    auto archivePtr = std::make_unique<CBoxArchive>();
    const std::string package = WriteFile("p.box", box::BuildPackage({{"A", "1"}, {"A\\x\\y", "22"}, {"b", "3"}}));
    archivePtr->SetPrefix("Mods");
    ASSERT_TRUE(archivePtr->Load(package.c_str()));
    archivePtr->SetPrefix(nullptr);
    ASSERT_TRUE(archivePtr->Load(package.c_str()));
    CBoxEntry* openEntry = archivePtr->Find("mods\\a\\x\\y");
    ASSERT_NE(openEntry, nullptr);
    ASSERT_TRUE(openEntry->Open());
    EXPECT_EQ(LoadOrder(*archivePtr).size(), 9u);
    EXPECT_EQ(VolumeCount(*archivePtr), 2);
    archivePtr.reset();
}

}  // namespace
}  // namespace boxtest
