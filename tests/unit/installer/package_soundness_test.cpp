/*
 * Checks CheckPackageSoundness and VerifyPackage against box packages built byte by byte: file
 * data, then a directory of count and records, then a 4-byte trailer holding the directory's
 * offset. Each Case is written to a temporary file and loaded into a CBoxArchive over its
 * sub-range, and the soundness check then judges that archive, so the archive has to outlive the
 * PackageCheck whose entry points into it. Many cases break one rule of the layout and expect the
 * PackageProblem for that rule.
 */
#include "installer/package_soundness.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "box/box_archive.h"
#include "checksum/crc32.h"
#include "temp_folder.h"
#include "tests/support/box_writer.h"

namespace {

// Two entries, one of them inside a folder, which is why the VerifyPackage test expects 2 files
// and 1 folder.
const std::string kSound = box::BuildPackage({{"Data\\a.txt", std::string(300, 'a')}, {"b.txt", "bravo!"}});

// `data` followed by a directory of `records` exactly as given.
std::string WithDirectory(const std::string& data, const std::vector<box::Record>& records) {
    // The data length is passed as the directory's position, so the trailer EncodeDirectory
    // appends points just past the data.
    return data + box::EncodeDirectory(records, static_cast<std::int32_t>(data.size()));
}

// Appends a raw trailer naming any directory offset, even one that points nowhere sensible.
std::string WithTrailer(std::string bytes, std::int32_t directory) {
    box::AppendInt32(bytes, directory);
    return bytes;
}

// Drops `cut` bytes from the end, so the last four bytes read as the trailer are no longer the
// real trailer.
std::string CutBy(const std::string& bytes, std::size_t cut) { return bytes.substr(0, bytes.size() - cut); }

std::uint32_t Crc(const std::string& bytes) {
    CCrc32 crc;
    crc.Update(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned>(bytes.size()));
    return crc.value;
}

// The directory first, then the data runs out of order, one run shared by
// two names, and a record the loader skips as a duplicate.
std::string UnusualButSound() {
    // "z.txt" and "a.txt" share the run at 0 and "A.TXT" and "m\n.txt" share the run at 3, so five
    // data bytes serve four records.
    std::vector<box::Record> records{{"z.txt", 0, 3}, {"a.txt", 0, 3}, {"A.TXT", 3, 2}, {"m\\n.txt", 3, 2}};
    // The count and the records take the same room whatever positions they hold.
    const auto dataStart = static_cast<std::int32_t>(box::EncodeDirectory(records, 0).size() - 4);
    // The data sits right after the directory, so each record moves by the directory's encoded
    // length less its 4-byte trailer.
    for (box::Record& record : records) record.offset += dataStart;
    // Encoding again with the shifted offsets gives bytes of the same length, and resizing keeps
    // only the count and records, dropping the trailer.
    std::string package = box::EncodeDirectory(records, 0);
    package.resize(static_cast<std::size_t>(dataStart));
    package += "xyzuv";
    // A trailer of 0 puts the directory at the start of the file, ahead of the "xyzuv" data.
    return WithTrailer(package, 0);
}

struct Case {
    const char* what;
    std::string file;
    PackageProblem expected;
    // The sub-range form and a recorded checksum, for a package inside a larger file.
    std::int32_t offset = 0;
    // -1 is the size used when the package is the whole file; a size 1 byte past the end gives
    // OutsideFile.
    std::int32_t size = -1;
    // When set, the package bytes must have this CRC-32, otherwise ChecksumMismatch.
    std::optional<std::uint32_t> crc = std::nullopt;
};

// Loads the case's package into `archive`, which holds the entries the result names.
PackageCheck Check(const TempFolder& temp, const Case& c, CBoxArchive& archive) {
    const std::string path = (temp / "p.box").string();
    test_support::WriteBytes(path, c.file);
    PackageSource source(path);
    source.offset = c.offset;
    source.size = c.size;
    source.recordedCrc = c.crc;
    // Every case, broken or not, is expected to load, so it is CheckPackageSoundness and not the
    // loader that refuses it.
    EXPECT_TRUE(archive.Load(path.c_str(), c.offset, c.size)) << c.what;
    return CheckPackageSoundness(source, archive);
}

TEST(PackageSoundness, EachRuleRefusesWhatBreaksIt) {
    const std::string padding(100, 'p');
    // In the hand-edited cases, position 5 in WithDirectory("alpha", ...) is the count's first
    // byte, and in the three-record-free cases 1 + 4 is where the trailer starts. In "a package
    // inside a larger file", record offsets count from the package's start, so -50 lands in the
    // padding and still counts as DataOutside.
    const Case cases[] = {
        {"a package as boxtool writes it", kSound, PackageProblem::None},
        {"one written by another sound packer", UnusualButSound(), PackageProblem::None},
        {"cut by 1 byte", CutBy(kSound, 1), PackageProblem::DirectoryOutside},
        {"cut by 3 bytes", CutBy(kSound, 3), PackageProblem::DirectoryOutside},
        {"cut by 200 bytes", CutBy(kSound, 200), PackageProblem::DirectoryOutside},
        {"an empty file", "", PackageProblem::NoTrailer},
        {"three bytes", "abc", PackageProblem::NoTrailer},
        {"a page of text", "<html><body><h1>404 Not Found</h1></body></html>\n", PackageProblem::DirectoryOutside},
        {"a directory before the file", WithDirectory("x", {}).replace(1 + 4, 4, "\xFF\xFF\xFF\xFF"),
         PackageProblem::DirectoryOutside},
        {"a count that runs into the trailer", WithTrailer("abcd", 2), PackageProblem::DirectoryOutside},
        {"a count larger than its records",
         WithDirectory("alpha", {{"a.txt", 0, 5}}).replace(5, 1, "\x02"), PackageProblem::RecordMissing},
        {"a name without its NUL before the trailer", WithDirectory("", {{"a.txt", 0, 0}}).substr(0, 9) +
                                                            std::string("\x00\x00\x00\x00", 4),
         PackageProblem::RecordMissing},
        {"zero records", WithDirectory("alpha", {}), PackageProblem::NoFiles},
        {"a negative count", WithDirectory("alpha", {}).replace(5, 4, "\xFF\xFF\xFF\xFF"), PackageProblem::NoFiles},
        {"data past the end", WithDirectory("alpha", {{"a.txt", 0, 5}, {"b.txt", 3, 100}}),
         PackageProblem::DataOutside},
        {"data before the start", WithDirectory("alpha", {{"a.txt", -1, 2}}), PackageProblem::DataOutside},
        {"a negative size", WithDirectory("alpha", {{"a.txt", 0, -1}}), PackageProblem::DataOutside},
        {"an unsafe name", WithDirectory("alpha", {{"a.txt", 0, 5}, {"..\\up.txt", 0, 5}}),
         PackageProblem::UnsafeName},
        {"the install record's name", WithDirectory("alpha", {{"a.txt", 0, 5}, {"quellmarpatch.QPRECORD", 0, 5}}),
         PackageProblem::ReservedName},
        {"a package inside a larger file", padding + kSound + padding, PackageProblem::None, 100,
         static_cast<std::int32_t>(kSound.size())},
        {"data before the start of a package inside a file",
         padding + WithDirectory("alpha", {{"a.txt", -50, 5}}) + padding, PackageProblem::DataOutside, 100,
         static_cast<std::int32_t>(WithDirectory("alpha", {{"a.txt", -50, 5}}).size())},
        {"a package reaching past its file", padding + kSound, PackageProblem::OutsideFile, 100,
         static_cast<std::int32_t>(kSound.size() + 1)},
        {"the recorded checksum", padding + kSound, PackageProblem::None, 100,
         static_cast<std::int32_t>(kSound.size()), Crc(kSound)},
        {"another checksum than recorded", padding + kSound, PackageProblem::ChecksumMismatch, 100,
         static_cast<std::int32_t>(kSound.size()), Crc(kSound) ^ 1},
    };
    TempFolder temp;
    for (const Case& c : cases) {
        // A fresh archive for each case, so no entry loaded for one case can sway the next.
        CBoxArchive archive;
        EXPECT_EQ(Check(temp, c, archive).problem, c.expected) << c.what;
    }
}

TEST(PackageSoundness, NamesTheEntryAtFault) {
    TempFolder temp;
    CBoxArchive archive;
    const PackageCheck check = Check(
        temp, {"", WithDirectory("alpha", {{"a.txt", 0, 5}, {"Sub\\b.txt", 4, 200}}), PackageProblem::None}, archive);
    EXPECT_EQ(check.problem, PackageProblem::DataOutside);
    ASSERT_NE(check.entry, nullptr);
    EXPECT_STREQ(check.entry->name.Text(), "Sub\\b.txt");
}

TEST(PackageSoundness, VerifySumsUpASoundPackageAndNamesWhatIsWrongWithAnother) {
    TempFolder temp;
    const std::string path = (temp / "p.box").string();
    test_support::WriteBytes(path, kSound);
    PackageSummary summary;
    std::string entry;
    // A sound package fills the summary; bytes is the whole file's size and not the sum of the
    // entry sizes.
    ASSERT_EQ(VerifyPackage(path, &summary, &entry), PackageProblem::None);
    EXPECT_EQ(summary.files, 2);
    EXPECT_EQ(summary.folders, 1);
    EXPECT_EQ(summary.bytes, static_cast<std::int64_t>(kSound.size()));

    // "NUL" is a reserved device name, so the name check refuses it and reports the name as text.
    test_support::WriteBytes(path, WithDirectory("alpha", {{"NUL", 0, 5}}));
    EXPECT_EQ(VerifyPackage(path, &summary, &entry), PackageProblem::UnsafeName);
    EXPECT_EQ(entry, "NUL");
    // A file that does not exist stops at opening, before any rule is checked.
    EXPECT_EQ(VerifyPackage((temp / "missing.box").string(), &summary, &entry), PackageProblem::CannotOpen);
}

}  // namespace
