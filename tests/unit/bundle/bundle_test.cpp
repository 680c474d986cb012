// Finding a bundle: the record, the program's extent, the certificate table
// of a signature, and every way a bundle can be damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "bundle/built_in_checksums.h"
#include "bundle/bundle_locator.h"
#include "bundle/pe_image.h"
#include "platform/program_path.h"
#include "tests/support/box_writer.h"
#include "tests/support/windows_program.h"

namespace fs = std::filesystem;

namespace {

using bundle::BundleState;
using test_support::Bundled;
using test_support::Signed;
using test_support::WindowsProgram;

// All four values are nonzero, since a record that holds a zero checksum is refused; see the test
// on altered bytes below.
const bundle::GameChecksums kChecksums{0x83B0E025, 0x40BA1B8A, 0x809BB77E, 0xDF031264};
// Holds one entry inside a folder and one at the top level.
const std::string kPackage = box::BuildPackage({{"Data\\a.txt", "alpha"}, {"b.txt", "bravo"}});

class BundleTest : public ::testing::Test {
protected:
    // A random suffix keeps test processes that run at the same time from sharing one folder in
    // most cases.
    BundleTest() : folder(fs::temp_directory_path() / ("qp_bundle_" + std::to_string(std::random_device{}()))) {
        fs::create_directories(folder);
    }
    // The error_code overload of remove_all reports failure without throwing, which a destructor
    // must not do.
    ~BundleTest() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Writes `bytes` as a file and looks for a bundle in it.
    bundle::BundleLookup Find(const std::string& bytes) const {
        // Every call overwrites the same program.exe, so each lookup sees only the bytes just
        // written.
        test_support::WriteBytes(Path(), bytes);
        return bundle::FindBundle(Path().c_str());
    }
    std::string Path() const { return (folder / "program.exe").string(); }

    fs::path folder;
};

// Numbers are stored little-endian: 0x0102030405060708 at offset 12 reads 08 07 ... 01. The fields
// follow the order of the initializer: package offset, package size, package CRC, then the four
// checksums from 32 to 47.
TEST(BundleRecord, HoldsItsFieldsWhereTheFormatSays) {
    const bundle::Record record{0x0102030405060708, 0x1112131415161718, 0xA1A2A3A4, kChecksums};
    const std::string bytes = bundle::EncodeRecord(record);
    ASSERT_EQ(bytes.size(), bundle::kRecordSize);
    EXPECT_EQ(bytes.substr(0, 8), "QPBUNDLE");
    EXPECT_EQ(bytes.substr(8, 4), std::string("\x01\x00\x00\x00", 4));
    EXPECT_EQ(bytes.substr(12, 8), "\x08\x07\x06\x05\x04\x03\x02\x01");
    EXPECT_EQ(bytes.substr(20, 8), "\x18\x17\x16\x15\x14\x13\x12\x11");
    EXPECT_EQ(bytes.substr(28, 4), "\xA4\xA3\xA2\xA1");
    EXPECT_EQ(bytes.substr(32, 4), "\x25\xE0\xB0\x83");
    EXPECT_EQ(bytes.substr(44, 4), "\x64\x12\x03\xDF");
    EXPECT_EQ(bytes.substr(48, 4), [&] {
        std::string own(4, '\0');
        // The record's own CRC covers bytes 0 to 47, so it changes whenever any earlier byte
        // changes.
        test_support::PutLittleEndian(own, 0, test_support::CrcOf(bytes.substr(0, 48)), 4);
        return own;
    }());

    bundle::Record decoded{};
    ASSERT_TRUE(bundle::DecodeRecord(reinterpret_cast<const unsigned char*>(bytes.data()), &decoded));
    EXPECT_TRUE(decoded == record);
}

TEST(BundleRecord, AnyAlteredByteOrAZeroChecksumIsNoRecord) {
    const std::string sound = bundle::EncodeRecord({1024, 52, 0x1234, kChecksums});
    bundle::Record decoded{};
    // Flips the low bit, the high bit and all bits of every byte, including the four CRC bytes,
    // and each altered record must be refused.
    for (std::size_t at = 0; at < sound.size(); ++at) {
        for (const int flip : {0x01, 0x80, 0xFF}) {
            std::string altered = sound;
            altered[at] = static_cast<char>(altered[at] ^ flip);
            EXPECT_FALSE(bundle::DecodeRecord(reinterpret_cast<const unsigned char*>(altered.data()), &decoded))
                << "byte " << at << " ^ " << flip;
        }
    }
    // Encoded with a correct CRC of its own, so this refusal comes only from the zero in the
    // second checksum.
    const std::string zero = bundle::EncodeRecord({1024, 52, 0x1234, {kChecksums.mainExe, 0, 1, 1}});
    EXPECT_FALSE(bundle::DecodeRecord(reinterpret_cast<const unsigned char*>(zero.data()), &decoded));
}

TEST_F(BundleTest, APlainProgramCarriesNoBundleSignedOrNot) {
    EXPECT_EQ(Find(WindowsProgram()).state, BundleState::NoBundle);
    EXPECT_EQ(Find(Signed(WindowsProgram())).state, BundleState::NoBundle);
    // A linker's symbol and string tables behind the sections are the program's own.
    EXPECT_EQ(Find(WindowsProgram({true, kChecksums, true})).state, BundleState::NoBundle);
}

// In both files the package sits right where the program ends: its offset equals the program's
// size. An appended signature does not hide the record.
TEST_F(BundleTest, FindsTheRecordOfABundleSignedOrNot) {
    const std::string program = WindowsProgram({true, kChecksums, true});
    for (const std::string& file : {Bundled(program, kPackage, kChecksums),
                                    Signed(Bundled(program, kPackage, kChecksums))}) {
        const bundle::BundleLookup lookup = Find(file);
        ASSERT_EQ(lookup.state, BundleState::Found) << lookup.problem;
        EXPECT_EQ(lookup.record.packageOffset, static_cast<std::int64_t>(program.size()));
        EXPECT_EQ(lookup.record.packageSize, static_cast<std::int64_t>(kPackage.size()));
        EXPECT_EQ(lookup.record.packageCrc, test_support::CrcOf(kPackage));
        EXPECT_TRUE(lookup.record.game == kChecksums);
    }
    // The bundle ends on the boundary at which a signature's table starts.
    EXPECT_EQ(Bundled(program, kPackage, kChecksums).size() % bundle::kAlignment, 0u);
}

// The padding is the gap between the package's end and the record. Each case must be reported as
// damage, neither Found nor NoBundle.
TEST_F(BundleTest, EveryDamageIsReportedNeverTakenForNoBundle) {
    const std::string program = WindowsProgram();
    const std::string whole = Bundled(program, kPackage, kChecksums);
    const std::size_t padding = whole.size() - program.size() - kPackage.size() - bundle::kRecordSize;
    ASSERT_GT(padding, 0u);
    std::string paddingAltered = whole;
    paddingAltered[program.size() + kPackage.size()] = 'x';
    // Records that are sound themselves but do not fit the file around them.
    const std::string shortened = Bundled(program, kPackage + "12345678", kChecksums).erase(program.size(), 8);
    // Eight extra bytes sit between the program and the package, so the recorded offset lies past
    // the program's end.
    const std::string notAfterTheProgram = Bundled(program + "12345678", kPackage, kChecksums);
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"cut by 1 byte", whole.substr(0, whole.size() - 1)},
        {"cut into the record", whole.substr(0, whole.size() - 30)},
        {"cut into the package", whole.substr(0, program.size() + 10)},
        {"cut after the package", whole.substr(0, program.size() + kPackage.size())},
        {"one byte after the program", program + "x"},
        {"data after the program", program + std::string(200, 'd')},
        {"an altered padding byte", paddingAltered},
        {"a record for a longer package", shortened},
        {"a record for a package further on", notAfterTheProgram},
    };
    for (const auto& c : cases) {
        const bundle::BundleLookup lookup = Find(c.file);
        EXPECT_NE(lookup.state, BundleState::Found) << c.what;
        EXPECT_NE(lookup.state, BundleState::NoBundle) << c.what;
    }
}

// A package alone, an empty file, a DLL and a program whose sections are cut off are all
// NotAProgram. A file that does not exist is CannotRead.
TEST_F(BundleTest, TellsAProgramFromOtherFiles) {
    EXPECT_EQ(Find(kPackage).state, BundleState::NotAProgram);
    EXPECT_EQ(Find("").state, BundleState::NotAProgram);
    EXPECT_EQ(Find(WindowsProgram({true, kChecksums, false, true})).state, BundleState::NotAProgram);  // a DLL
    EXPECT_EQ(Find(WindowsProgram().substr(0, 0x300)).state, BundleState::NotAProgram);  // its sections cut off
    EXPECT_EQ(bundle::FindBundle((folder / "missing.exe").string().c_str()).state, BundleState::CannotRead);
}

// The program built with the first flag false holds no built-in checksums, and the read must fail.
TEST_F(BundleTest, ReadsTheBuiltInChecksumsOfTheInstallerOnly) {
    bundle::GameChecksums read{};
    test_support::WriteBytes(Path(), WindowsProgram({true, kChecksums}));
    ASSERT_TRUE(bundle::ReadBuiltInChecksums(Path().c_str(), &read));
    EXPECT_TRUE(read == kChecksums);
    test_support::WriteBytes(Path(), WindowsProgram({false}));
    EXPECT_FALSE(bundle::ReadBuiltInChecksums(Path().c_str(), &read));
}

// The running test program itself: a Windows program without a bundle under
// Wine, an ELF file natively.
TEST(OwnProgramPath, NamesTheRunningProgram) {
    // OwnProgramPath must name an existing regular file, and its expected state depends on the
    // platform.
    std::string own;
    ASSERT_TRUE(platform::OwnProgramPath(&own));
    EXPECT_TRUE(fs::is_regular_file(own)) << own;
#ifdef _WIN32
    EXPECT_EQ(bundle::FindBundle(own.c_str()).state, BundleState::NoBundle) << own;
#else
    EXPECT_EQ(bundle::FindBundle(own.c_str()).state, BundleState::NotAProgram) << own;
#endif
}

}  // namespace
