// boxtool pack, list, tree and cat, run as a user runs them on folders and
// packages made here.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "boxtool_runner.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace boxtest {
namespace {

namespace fs = std::filesystem;

// Repeats every byte value 0 to 255 three hundred times, so the content holds NUL, CR, LF and 0x1A
// many times over; any text-mode translation on the way in or out would change its length or
// bytes.
std::string AllByteValues() {
    std::string bytes;
    for (int repeat = 0; repeat < 300; ++repeat)
        for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<char>(value));
    return bytes;  // 76,800 bytes: more than one 65,535-byte read
}

// Names are compared byte by byte after '/' becomes '\': 'B' (0x42) comes before 'a' (0x61), and
// "a0.txt" comes before "a\c.txt" because '0' (0x30) is below '\' (0x5C).
TEST_F(BoxtoolTest, PackStoresEveryFileInByteOrderOfItsBackslashPath) {
    // Covers an empty file, a file nested three folders deep, a name with a space, and text with
    // CR LF and 0x1A, so each must come back exactly as written.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"B.txt", "upper case sorts first"}, {"a0.txt", "0 sorts before a backslash"},
        {"a/c.txt", "in a folder"},          {"a/deep/er/x.bin", AllByteValues()},
        {"empty", ""},                       {"line ends.txt", "one\r\ntwo\n\x1A"},
    };
    for (const auto& [name, bytes] : files) AddSource(name, bytes);
    // This folder holds no files, and the expected list output below has no line for it, so an
    // empty folder leaves nothing in the package.
    fs::create_directories(folder / "src" / "no files here");
    const std::string package = PathOf("out.box");

    const ToolResult pack = Run({"pack", Source(), "-o", package});
    ASSERT_EQ(pack.status, 0) << pack.err;
    EXPECT_EQ(pack.err, "");
    // A successful run must leave no temporary file with the ".partial" suffix beside the package.
    EXPECT_FALSE(fs::exists(package + ".partial"));

    // Read back through the library: data runs in order from 0, then the directory.
    CBoxArchive archive;
    ASSERT_TRUE(archive.Load(package.c_str()));
    Names fileNames;
    // The data runs without gaps. Each file's offset must equal the sum of the sizes before it in
    // load order, with folder entries skipped.
    std::int32_t position = 0;
    for (CBoxEntry* entry = archive.firstEntry; entry; entry = entry->nextLoaded) {
        if (entry->isDirectory) continue;
        fileNames.emplace_back(entry->name.Text());
        EXPECT_EQ(entry->offset, position) << entry->name.Text();
        position += entry->size;
    }
    EXPECT_EQ(fileNames, (Names{"B.txt", "a0.txt", "a\\c.txt", "a\\deep\\er\\x.bin", "empty", "line ends.txt"}));
    for (const auto& [name, bytes] : files) {
        std::string stored = name;
        // Stored names use backslashes, so the '/' written by AddSource is turned into '\' before
        // the lookup.
        std::replace(stored.begin(), stored.end(), '/', '\\');
        EXPECT_EQ(ReadAll(*archive.Find(stored.c_str())), bytes) << name;
    }
    // Count and trailer, and per record the name, its NUL and two numbers.
    std::uintmax_t directorySize = 8;
    // For example, "B.txt" adds 5 + 1 + 8 = 14 bytes. The file size must equal data plus directory
    // exactly, so the package holds nothing else.
    for (const std::string& name : fileNames) directorySize += name.size() + 1 + 8;
    EXPECT_EQ(fs::file_size(package), static_cast<std::uintmax_t>(position) + directorySize);

    const ToolResult list = Run({"list", package});
    EXPECT_EQ(list.status, 0) << list.err;
    // Each line gives the kind, offset, size and name, separated by tabs. Each folder entry
    // follows the first file that needs it, innermost folder first. The empty file and "line
    // ends.txt" share offset 76859 (59 + 76800), because the empty file takes no bytes. The latter
    // is 10 bytes: 3 + 2 + 3 + 1 + 1.
    EXPECT_EQ(Lines(list.out),
              "file\t0\t22\tB.txt\n"
              "file\t22\t26\ta0.txt\n"
              "file\t48\t11\ta\\c.txt\n"
              "dir\t0\t0\ta\n"
              "file\t59\t76800\ta\\deep\\er\\x.bin\n"
              "dir\t0\t0\ta\\deep\\er\n"
              "dir\t0\t0\ta\\deep\n"
              "file\t76859\t0\tempty\n"
              "file\t76859\t10\tline ends.txt\n");

    const ToolResult tree = Run({"tree", package});
    EXPECT_EQ(tree.status, 0) << tree.err;
    // Shows each entry under its folder, indented two spaces per level, with its full backslash
    // path.
    EXPECT_EQ(Lines(tree.out),
              "B.txt\n"
              "a0.txt\n"
              "a\n"
              "  a\\c.txt\n"
              "  a\\deep\n"
              "    a\\deep\\er\n"
              "      a\\deep\\er\\x.bin\n"
              "empty\n"
              "line ends.txt\n");

    // The first lookup is spelled in capitals, so it passes only if cat matches names without
    // regard to letter case; "--" ends the package list and comes before the entry name.
    for (const auto& [look, bytes] : std::vector<std::pair<std::string, std::string>>{
             {"A\\DEEP\\ER\\X.BIN", AllByteValues()}, {"line ends.txt", "one\r\ntwo\n\x1A"}, {"empty", ""}}) {
        const ToolResult cat = Run({"cat", package, "--", look});
        EXPECT_EQ(cat.status, 0) << look << ": " << cat.err;
        // Compared with == so that a failure prints only the byte count, not 76,800 raw bytes.
        EXPECT_TRUE(cat.out == bytes) << look << ": " << cat.out.size() << " bytes";
    }
}

// The paths are relative to the source folder: 199 + 1 + 59 = 259 bytes fit, and 199 + 1 + 60 =
// 260 do not. The error must name the long path, which is found by its run of 60 'g's.
TEST_F(BoxtoolTest, PackRefusesAPathOver259BytesNamingIt) {
#ifdef _WIN32
    GTEST_SKIP() << "the ANSI file calls of Windows reach no path of 260 bytes or more";
#endif
    // A package already exists, and a refused run must leave its bytes untouched.
    const std::string package = WriteFile("out.box", "old package");
    const std::string fits = std::string(199, 'd') + "/" + std::string(59, 'f');
    const std::string tooLong = std::string(199, 'd') + "/" + std::string(60, 'g');
    AddSource(fits, "259 bytes of path are fine");
    AddSource(tooLong, "260 are not");
    ToolResult pack = Run({"pack", Source(), "-o", package});
    EXPECT_EQ(pack.status, 1);
    EXPECT_NE(pack.err.find(std::string(60, 'g')), std::string::npos) << pack.err;
    EXPECT_EQ(ReadFile(package), "old package");
    EXPECT_FALSE(fs::exists(package + ".partial"));

    // With the long path gone, the same folder packs, and the 259-byte path is stored with a
    // backslash.
    fs::remove(folder / "src" / tooLong);
    pack = Run({"pack", Source(), "-o", package});
    ASSERT_EQ(pack.status, 0) << pack.err;
    CBoxArchive archive;
    ASSERT_TRUE(archive.Load(package.c_str()));
    EXPECT_EQ(ReadAll(*archive.Find((std::string(199, 'd') + "\\" + std::string(59, 'f')).c_str())),
              "259 bytes of path are fine");
}

// Data is stored in byte order: "huge\almost 2 GiB", then "ok.txt", then "zz.txt". Here
// 2,147,483,347 + 4 + 400 bytes pass INT32_MAX (2,147,483,647) at zz.txt, so the error names that
// file.
TEST_F(BoxtoolTest, PackRefusesAPackageOf2GiBAndKeepsTheOldOne) {
    const std::string package = WriteFile("out.box", "old package");
    AddSource("ok.txt", "fine");
    // Sparse files: the sizes are refused before any byte is written.
    fs::create_directories(folder / "src" / "huge");
    const fs::path huge = folder / "src" / "huge" / "almost 2 GiB";
    std::ofstream(huge, std::ios::binary).put('x');
    fs::resize_file(huge, std::uintmax_t{INT32_MAX} - 300);
    AddSource("zz.txt", std::string(400, 'z'));
    ToolResult pack = Run({"pack", Source(), "-o", package});
    EXPECT_EQ(pack.status, 1);
    EXPECT_NE(pack.err.find("zz.txt"), std::string::npos) << pack.err;
    EXPECT_NE(pack.err.find("2 GiB"), std::string::npos) << pack.err;

    fs::remove(folder / "src" / "zz.txt");
    // Now 2,147,483,617 + 4 data bytes fit. The directory adds 8 + (17 + 1 + 8) + (6 + 1 + 8) = 49
    // bytes, which ends 23 bytes past INT32_MAX, so the refusal names the directory instead.
    fs::resize_file(huge, std::uintmax_t{INT32_MAX} - 30);
    pack = Run({"pack", Source(), "-o", package});
    EXPECT_EQ(pack.status, 1);
    EXPECT_NE(pack.err.find("directory"), std::string::npos) << pack.err;
    EXPECT_EQ(ReadFile(package), "old package");
    EXPECT_FALSE(fs::exists(package + ".partial"));

    // Removing the whole "huge" folder also drops its folder entry, so "ok.txt" is the only entry
    // loaded.
    fs::remove_all(folder / "src" / "huge");
    pack = Run({"pack", Source(), "-o", package});
    ASSERT_EQ(pack.status, 0) << pack.err;
    CBoxArchive archive;
    ASSERT_TRUE(archive.Load(package.c_str()));
    EXPECT_EQ(LoadOrder(archive), Names{"ok.txt"});
    EXPECT_EQ(ReadAll(*archive.Find("ok.txt")), "fine");

    // A source folder that does not exist fails with a message that names it, and no package file
    // is created at all.
    pack = Run({"pack", PathOf("missing"), "-o", PathOf("other.box")});
    EXPECT_EQ(pack.status, 1);
    EXPECT_NE(pack.err.find("missing"), std::string::npos) << pack.err;
    EXPECT_FALSE(fs::exists(PathOf("other.box")));
}

// Only the presence of both names in quotes is checked, not their order. In the last case, "X\y\z"
// sorts before "x" ('X' is 0x58, 'x' is 0x78), so the conflict shows up only once the file is
// reached.
TEST_F(BoxtoolTest, PackRefusesPathsThatWouldNotInstallAsTheyAreNamingBoth) {
#ifdef _WIN32
    GTEST_SKIP() << "a Windows folder holds no two entries whose names differ only in letter case";
#endif
    // The loader keeps only the first of two paths that compare equal, and a
    // path below a file entry cannot be installed.
    const struct {
        Names files;
        std::string first;
        std::string second;
    } cases[] = {
        {{"a.txt", "A.TXT"}, "A.TXT", "a.txt"},
        {{"Data/Read.me", "data/read.ME"}, "Data\\Read.me", "data\\read.ME"},
        {{"X", "x/y"}, "X", "x\\y"},
        {{"x", "X/y/z"}, "x", "X\\y\\z"},  // the file comes after the path that needs its name as a folder
    };
    const std::string package = WriteFile("out.box", "old package");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first + " / " + c.second);
        // Each case starts from an empty source folder, so files from an earlier case cannot cause
        // its conflict.
        fs::remove_all(folder / "src");
        // Each file holds its own name as content; only the refusal matters here.
        for (const std::string& name : c.files) AddSource(name, name);
        const ToolResult pack = Run({"pack", Source(), "-o", package});
        EXPECT_EQ(pack.status, 1);
        EXPECT_NE(pack.err.find("\"" + c.first + "\""), std::string::npos) << pack.err;
        EXPECT_NE(pack.err.find("\"" + c.second + "\""), std::string::npos) << pack.err;
        EXPECT_EQ(ReadFile(package), "old package");
        EXPECT_FALSE(fs::exists(package + ".partial"));
    }

    // Folders that differ only in letter case are one folder to the loader too.
    fs::remove_all(folder / "src");
    // Unlike two files, these two folders do not conflict: they merge into one folder whose
    // children are listed in byte order ('A' comes before 'a'). That folder is found under the
    // spelling "data".
    AddSource("Data/x", "1");
    AddSource("DATA/y", "2");
    const ToolResult pack = Run({"pack", Source(), "-o", package});
    ASSERT_EQ(pack.status, 0) << pack.err;
    CBoxArchive archive;
    ASSERT_TRUE(archive.Load(package.c_str()));
    EXPECT_EQ(ChildNames(*archive.Find("data")), (Names{"DATA\\y", "Data\\x"}));
}

TEST_F(BoxtoolTest, PackLeavesOutThePackageItWritesInsideTheFolder) {
    AddSource("a.txt", "abc");
    // Spelled otherwise than the folder's listing spells it.
    const std::string package = Source() + "/./Patch.box";
    // Uses EXPECT rather than ASSERT because a lambda that returns a value cannot hold a fatal
    // assertion.
    const auto packedNames = [&] {
        const ToolResult pack = Run({"pack", Source(), "-o", package});
        EXPECT_EQ(pack.status, 0) << pack.err;
        CBoxArchive archive;
        EXPECT_TRUE(archive.Load(package.c_str()));
        return LoadOrder(archive);
    };
    EXPECT_EQ(packedNames(), Names{"a.txt"});
    // The first package's bytes are kept, so the later runs can be shown to write the same bytes
    // again.
    const std::string first = ReadFile(folder / "src" / "Patch.box");
    EXPECT_EQ(packedNames(), Names{"a.txt"});  // the first run's package is not packed again
    EXPECT_EQ(ReadFile(folder / "src" / "Patch.box"), first);

    // Nor is a temporary package that a broken-off run left behind.
    AddSource("Patch.box.partial", "left behind");
    EXPECT_EQ(packedNames(), Names{"a.txt"});
    EXPECT_EQ(ReadFile(folder / "src" / "Patch.box"), first);
    // The run leaves no ".partial" file behind, including the one that was there before it
    // started.
    EXPECT_FALSE(fs::exists(folder / "src" / "Patch.box.partial"));
}

// The embedded package is surrounded by 100 bytes of '#' before it and 50 after.
TEST_F(BoxtoolTest, ListingOptionsLoadSubRangesPrefixesAndSeveralPackages) {
    const std::string embedded =
        WriteFile("embedded.bin", std::string(100, '#') + ExamplePackage() + std::string(50, '#'));
    const std::string other = WriteFile("other.box", box::BuildPackage({{"A.TXT", "zz"}, {"b\\c", "see"}}));

    // The offset and size apply to both files named, but only the embedded package adds a line.
    // Offsets are counted from the start of the file, so a.txt shows at 100.
    ToolResult run = Run({"list", "--offset", "100", "--size", "25", embedded, other});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out), "file\t100\t3\ta.txt\n");  // the second package lies elsewhere in its file
    // With the prefix, every name starts with "Mods\", and a "Mods" folder entry appears. The
    // offsets 0 and 2 come from the two-byte "zz". embedded.bin, read whole with no offset, adds
    // no line.
    run = Run({"list", "--prefix", "Mods", other, PathOf("embedded.bin")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out), "file\t0\t2\tMods\\A.TXT\ndir\t0\t0\tMods\nfile\t2\t3\tMods\\b\\c\ndir\t0\t0\tMods\\b\n");
    // An empty prefix still adds a root folder with no name, which prints as an empty line. Every
    // name below it starts with a backslash.
    run = Run({"tree", "--prefix", "", other});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out), "\n  \\A.TXT\n  \\b\n    \\b\\c\n");

    const std::string first = WriteFile("first.box", box::BuildPackage({{"a.txt", "first"}}));
    // Both packages hold a name equal to "A.txt" when letter case is ignored, and the output is
    // "first", so the package named first wins.
    run = Run({"cat", first, other, "--", "A.txt"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "first");
    run = Run({"cat", "--offset", "100", "--size", "25", embedded, "--", "A.TXT"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "abc");
}

TEST_F(BoxtoolTest, FailuresExitWithOneAndNameTheCause) {
    const std::string package =
        WriteFile("p.box", "abc" + box::EncodeDirectory({{"ok", 0, 3}, {"dir\\cut", 1, 100}, {"bad", 0, -4}}, 3));
    const struct {
        Names arguments;
        const char* inMessage;
    } cases[] = {
        {{"list", package, PathOf("missing.box")}, "missing.box"},
        {{"tree", PathOf("missing.box")}, "missing.box"},
        {{"cat", PathOf("missing.box"), "--", "ok"}, "missing.box"},
        {{"cat", package, "--", "nothing"}, "nothing"},
        {{"cat", package, "--", "DIR"}, "folder"},
        {{"cat", package, "--", "dir\\cut"}, "short read of \"dir\\cut\""},
        {{"cat", package, "--", "bad"}, "size"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments.back());
        const ToolResult run = Run(c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.inMessage), std::string::npos) << run.err;
    }
    // What the file does hold is still written before the failure.
    EXPECT_EQ(Run({"cat", package, "--", "dir\\cut"}).out.substr(0, 2), "bc");
}

// Each command must fail with status 1, name the path in quotes, and print nothing to stdout.
TEST_F(BoxtoolTest, CrcAndListRefuseWhatIsNoRegularFileNamingIt) {
#ifdef _WIN32
    const std::string special = "NUL";
#else
    // Without a writer an open of it would wait for one forever.
    const std::string special = PathOf("fifo");
    // No writer is ever opened, so a tool that opened the FIFO without first checking its type
    // would hang this test.
    ASSERT_EQ(::mkfifo(special.c_str(), 0600), 0);
#endif
    for (const char* command : {"crc", "list"}) {
        SCOPED_TRACE(command);
        const ToolResult run = Run({command, special});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("\"" + special + "\""), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// Among these, "1.5" is not a whole number and 2147483648 is INT32_MAX + 1. Options, too many or
// too few operands, and "--" are each checked for every command that takes them.
TEST_F(BoxtoolTest, ABadCommandLineExitsWithTwoAndHelpWithZero) {
    const std::string package = WriteFile("p.box", ExamplePackage());
    const Names bad[] = {
        {"pack"},
        {"pack", Source()},
        {"pack", "-o", PathOf("x.box")},
        {"pack", Source(), "other", "-o", PathOf("x.box")},
        {"pack", Source(), "-o"},
        {"list"},
        {"list", "--offset", "1.5", package},
        {"list", "--size", "2147483648", package},
        {"list", "--prefix"},
        {"list", "--verbose", package},
        {"list", package, "--", "a.txt"},
        {"tree", "--size", package},
        {"list", "--offset", "3", package},  // either alone would load the whole file instead
        {"tree", "--size", "25", package},
        {"cat", "--offset", "0", package, "--", "a.txt"},
        {"cat", package},
        {"cat", package, "--"},
        {"cat", package, "--", "a.txt", "b.txt"},
        {"cat", "--", "a.txt"},
    };
    for (const Names& arguments : bad) {
        std::string shown;
        for (const std::string& argument : arguments) shown += argument + " ";
        SCOPED_TRACE(shown);
        const ToolResult run = Run(arguments);
        EXPECT_EQ(run.status, 2);
        // arguments[0] is always the command, so each refusal must print the usage for that
        // command.
        EXPECT_NE(run.err.find("Usage: boxtool " + arguments[0]), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    for (const char* command : {"pack", "list", "tree", "cat"}) {
        const ToolResult help = Run({command, "-h"});
        EXPECT_EQ(help.status, 0) << command;
        // rfind(..., 0) == 0 tests that stdout starts with the usage line. The trailing space
        // keeps, for example, "list" from matching a longer command name.
        EXPECT_EQ(Lines(help.out).rfind(std::string("Usage: boxtool ") + command + " ", 0), 0u) << help.out;
    }
}

}  // namespace
}  // namespace boxtest
