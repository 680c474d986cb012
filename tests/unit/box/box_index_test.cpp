// The entry index: look-up regardless of ASCII letter case, hash chains,
// load order, the folder tree and its teardown.
#include <array>
#include <functional>
#include <memory>
#include <stdexcept>

#include "box_test_support.h"
#include "tests/support/box_chain_walk.h"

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

    // Every spelling of every name in `names`, near misses included, answers
    // as the walk of its chain does.
    void ExpectFindAnswersAsTheChains(const Names& names) {
        for (const std::string& name : names)
            for (const std::string& lookUp : Spellings(name))
                ASSERT_EQ(archive.Find(lookUp.c_str()), test_support::FindByChainWalk(archive, lookUp.c_str()))
                    << lookUp;
    }

    // As stored, ASCII letters all upper, all lower and swapped; then names
    // that differ a little, which may belong to another entry or to none.
    static Names Spellings(const std::string& name) {
        std::string upper = name, lower = name, swapped = name;
        for (std::size_t i = 0; i < name.size(); ++i) {
            const char c = name[i];
            if (c >= 'a' && c <= 'z') swapped[i] = upper[i] = static_cast<char>(c - 'a' + 'A');
            if (c >= 'A' && c <= 'Z') swapped[i] = lower[i] = static_cast<char>(c - 'A' + 'a');
        }
        return {name, upper, lower, swapped, name + "x", name + "\\", name.substr(0, name.size() / 2)};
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

TEST_F(IndexTest, NameHashIsTheCrcOfTheNameWithOnlyAsciiLettersLowerCased) {
    // Every byte value beside every other, eight at a time and in the tail,
    // and names longer than the piece the hash folds at once.
    std::string everyByte;
    for (int byte = 1; byte < 256; ++byte) everyByte.push_back(static_cast<char>(byte));
    Names names{everyByte, everyByte + everyByte + everyByte, "Readme.TXT", "@[`{AZaz"};
    for (int byte = 1; byte < 256; ++byte) names.emplace_back(11, static_cast<char>(byte));
    for (const std::string& name : names) {
        std::string lowered = name;
        for (char& c : lowered)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        CCrc32 expected;
        expected.Update(reinterpret_cast<const unsigned char*>(lowered.data()), static_cast<unsigned>(lowered.size()));
        EXPECT_EQ(archive.NameHash(name.c_str()), expected.value) << name;
    }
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

TEST_F(IndexTest, FindAnswersAsTheChainsWhilePackagesOverlapAndEntriesGo) {
    // Enough names for chains of several entries and for the look-up table to
    // grow a few times; letter case and bytes above 0x7F vary.
    Names first, second;
    for (int i = 0; i < 3000; ++i) {
        const std::string n = std::to_string(i);
        first.push_back((i % 2 ? "Data\\Maps" + std::to_string(i % 7) + "\\M" : "Sound\\\xC4") + n + ".Dat");
        // Every third name again in other letter case (the first entry keeps
        // it), the rest new.
        second.push_back(i % 3 ? "Textures\\T" + n + ".tga" : Spellings(first.back())[3]);
    }
    LoadNames(first);
    LoadNames(second);
    archive.SetPrefix("Mods");
    LoadNames(second);
    archive.SetPrefix("");
    LoadNames(first);
    archive.SetPrefix(nullptr);
    const Names everyName = LoadOrder(archive);
    // 11,000 files (the 1,000 names met again in other case add none) and 31 folders.
    EXPECT_EQ(everyName.size(), 11031u);
    for (CBoxEntry* entry = archive.firstEntry; entry; entry = entry->nextLoaded)
        ASSERT_EQ(archive.Find(entry->name.Text()), entry) << entry->name.Text();
    ExpectFindAnswersAsTheChains(everyName);

    // A subtree goes, its names are looked for, then loaded anew.
    delete &Get("data");
    EXPECT_EQ(archive.Find("DATA\\MAPS1\\M1.DAT"), nullptr);
    ExpectFindAnswersAsTheChains(everyName);
    LoadNames(first);
    EXPECT_NE(archive.Find("DATA\\MAPS1\\M1.DAT"), nullptr);
    ExpectFindAnswersAsTheChains(everyName);
}

TEST_F(IndexTest, EntriesOfEqualNamesMadeDirectlyAreFoundNewestLinkedFirst) {
    // Only the loader and LinkParents keep names unique; entries made
    // directly may share one, and then a chain meets the newest first. Three
    // rounds of 100 names, in other letter case each round, while the look-up
    // table grows and moves them.
    Names names;
    std::vector<std::array<CBoxEntry*, 3>> made(100);
    for (int i = 0; i < 100; ++i) names.push_back("Data\\File" + std::to_string(i) + ".txt");
    for (std::size_t round = 0; round < 3; ++round)
        for (std::size_t i = 0; i < names.size(); ++i)
            made[i][round] = new CBoxEntry(&archive, nullptr, Spellings(names[i])[round].c_str(), 0, 0);
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(archive.Find(names[i].c_str()), made[i][2]) << i;
    ExpectFindAnswersAsTheChains(names);

    CBoxEntry* oldest = made[0][0];
    CBoxEntry* middle = made[0][1];
    CBoxEntry* newest = made[0][2];
    Names more;
    for (int i = 0; i < 1000; ++i) more.push_back(std::to_string(i));
    const struct {
        const char* step;
        std::function<void()> change;
        CBoxEntry* found;
        CBoxEntry* foundAsOther;
    } steps[] = {
        {"the oldest linked again", [&] { oldest->LinkHash(true); }, oldest, nullptr},
        {"the oldest destroyed", [&] { delete oldest; }, newest, nullptr},
        {"the newest out of its chain", [&] { newest->LinkHash(false); }, middle, nullptr},
        {"the middle one renamed and linked again",
         [&] {
             middle->name.Assign("Other");
             middle->LinkHash(true);
         },
         nullptr, middle},
        {"the renamed one destroyed, then the table grown",
         [&] {
             delete middle;
             LoadNames(more);
         },
         nullptr, nullptr},
    };
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(archive.Find("data\\FILE0.txt"), step.found) << step.step;
        EXPECT_EQ(archive.Find("OTHER"), step.foundAsOther) << step.step;
        ExpectFindAnswersAsTheChains(names);
    }
}

}  // namespace
}  // namespace boxtest
