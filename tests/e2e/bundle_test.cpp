// The installer as a player gets it: one file that carries its package,
// made with boxtool bundle from the program under test. It installs its own
// package whatever lies beside it, classifies the game by the checksums it
// was given, refuses a damaged bundle writing nothing, and still works once
// signed; a damaged plain "Patch.box" is refused too.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "checksum/crc32.h"
#include "platform/process.h"
#include "tests/e2e/fixtures/e2e_settings.h"
#include "tests/e2e/fixtures/folder_tree.h"
#include "tests/e2e/fixtures/game_files.h"
#include "tests/e2e/fixtures/patch_program_test.h"
#include "tests/support/box_writer.h"
#include "tests/support/log_events.h"

namespace e2e {
namespace {

const PackageFiles kBundledPatch = {
    {"System\\Quellmar.exe", "Quellmar 1.01, main program"},
    {"Patches\\1.01.id", "1.01"},
    {"Data\\Maps\\Harbour.map", std::string(70000, 'h')},
};

// Checksums of a game version the build does not know.
constexpr std::uint32_t kOtherMainExe = 0x1234ABCD;
constexpr std::uint32_t kOtherSecondExe = 0x5678EF01;

class BundledProgramTest : public PatchProgramTest {
protected:
    void SetUp() override {
        PatchProgramTest::SetUp();
        program = Bundle();
    }

    // The bundle lies in the start folder, under the program's usual name.
    std::string Bundle() const { return startFolder + "\\QuellmarPatch.exe"; }

    // Bundles the program under test with a package of `files` and boxtool's further `options`.
    void MakeBundle(const PackageFiles& files, const std::vector<std::string>& options = {}) const {
        const std::string package = workFolder + "\\bundled.box";
        test_support::WriteBoxPackage(package, files);
        std::vector<std::string> command{Settings().boxtool, "bundle", Settings().program, package, "-o", Bundle()};
        command.insert(command.end(), options.begin(), options.end());
        const std::string out = workFolder + "\\boxtool.out";
        const std::string err = workFolder + "\\boxtool.err";
        ASSERT_EQ(platform::RunProcess(command, out.c_str(), err.c_str()), 0) << ReadFileBytes(err);
        DeleteFileA(package.c_str());
    }

    // Runs the bundle on the game folder and expects kBundledPatch installed there.
    void InstallsTheBundledPatch() {
        const FolderTree expected = WithPackage(ReadTree(gameFolder), kBundledPatch);
        settings.SetInstalledPath(REG_SZ, gameFolder);
        Start();
        ExpectInstallSucceeds();
        EXPECT_EQ(ReadTree(gameFolder), expected);
    }
};

TEST_F(BundledProgramTest, InstallsItsPackageFromAFolderWithoutPatchBox) {
    MakeSupportedGame(gameFolder);
    MakeBundle(kBundledPatch);
    InstallsTheBundledPatch();
}

TEST_F(BundledProgramTest, InstallsItsOwnPackageNotThePatchBoxBesideIt) {
    MakeSupportedGame(gameFolder);
    MakeBundle(kBundledPatch);
    WritePatch({{"Patches\\1.01.id", "from Patch.box"}, {"Loose.txt", "from Patch.box"}});
    InstallsTheBundledPatch();
}

TEST_F(BundledProgramTest, ClassifiesTheGameByTheChecksumsItWasGiven) {
    MakeSupportedGame(gameFolder);
    WriteFileBytes(gameFolder + "\\System\\Quellmar.exe", BytesWithCrc("Quellmar 0.99, main program", kOtherMainExe));
    WriteFileBytes(gameFolder + "\\System\\Quellmar_w2k.exe", BytesWithCrc("Quellmar 0.99, w2k", kOtherSecondExe));
    MakeBundle(kBundledPatch, {"--crc-main", "1234abcd", "--crc-second", "0x5678EF01"});
    InstallsTheBundledPatch();
}

TEST_F(BundledProgramTest, TheVersionTheBuildKnowsIsNotTheOneABundleForAnotherVersionPatches) {
    MakeSupportedGame(gameFolder);
    MakeBundle(kBundledPatch, {"--crc-main", "1234abcd", "--crc-second", "5678ef01"});
    const FolderTree before = ReadTree(gameFolder);
    settings.SetInstalledPath(REG_SZ, gameFolder);
    Start();
    Press(kInstallButton);
    EXPECT_EQ(WaitMessageBox("ERROR").text, "Your version of Quellmar seems to be corrupt, please reinstall.");
    DismissMessageBox();
    EXPECT_EQ(WaitExit(), kEndedWithOk);
    EXPECT_EQ(ReadTree(gameFolder), before);
}

// The silent run takes the same package: exit code 14 for the bundle cut
// short, with the folder as it was, then 0 once it is whole again; its log
// names the package's place in the program file and its CRC-32.
TEST_F(BundledProgramTest, ASilentRunInstallsItsOwnPackageTooAndFailsADamagedOne) {
    MakeSupportedGame(gameFolder);
    MakeBundle(kBundledPatch);
    WritePatch({{"Loose.txt", "from Patch.box"}});
    const std::string whole = ReadFileBytes(Bundle());
    WriteFileBytes(Bundle(), whole.substr(0, whole.size() - 1));
    const FolderTree before = ReadTree(gameFolder);
    EXPECT_EQ(RunUnseen("/S /D=" + gameFolder), 14u);
    EXPECT_EQ(ReadTree(gameFolder), before);

    WriteFileBytes(Bundle(), whole);
    const std::string logPath = workFolder + "\\bundle.log";
    EXPECT_EQ(RunUnseen("/S /LOG=" + logPath + " /D=" + gameFolder), 0u);
    EXPECT_EQ(ReadTree(gameFolder), WithPackage(before, kBundledPatch));

    // The log says where the package lies in the program file; those bytes have the CRC-32 it names.
    const std::string prefix = "package: bundled in " + Bundle() + " at byte ";
    const std::vector<std::string> events = test_support::EventsIn(ReadFileBytes(logPath));
    const auto source = std::find_if(events.begin(), events.end(),
                                     [&](const std::string& event) { return event.rfind(prefix, 0) == 0; });
    ASSERT_NE(source, events.end());
    unsigned long offset = 0, size = 0;
    unsigned recordedCrc = 0;
    ASSERT_EQ(std::sscanf(source->c_str() + prefix.size(), "%lu, %lu bytes, CRC-32 %8x", &offset, &size, &recordedCrc),
              3)
        << *source;
    EXPECT_EQ(offset, ReadFileBytes(Settings().program).size());
    ASSERT_LE(offset + size, whole.size());
    CCrc32 crc;
    crc.Update(reinterpret_cast<const unsigned char*>(whole.data() + offset), static_cast<unsigned>(size));
    EXPECT_EQ(crc.value, recordedCrc);
}

struct Damage {
    const char* name;
    // Changes the bundle's bytes; `programSize` is where its package starts.
    std::string (*apply)(std::string bundle, std::size_t programSize);
};

class DamagedBundle : public BundledProgramTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedBundle, FailsWritingNothingAndNeverTakesPatchBox) {
    MakeSupportedGame(gameFolder);
    MakeBundle(kBundledPatch);
    WritePatch(kBundledPatch);  // a sound package beside it must not stand in
    const std::size_t programSize = ReadFileBytes(Settings().program).size();
    WriteFileBytes(Bundle(), GetParam().apply(ReadFileBytes(Bundle()), programSize));
    settings.SetInstalledPath(REG_SZ, gameFolder);
    Start();
    ExpectInstallFails();
}

INSTANTIATE_TEST_SUITE_P(
    Bundle, DamagedBundle,
    ::testing::Values(Damage{"FlippedPackageByte",
                             [](std::string bundle, std::size_t programSize) {
                                 bundle[programSize + 1000] = static_cast<char>(bundle[programSize + 1000] ^ 0x04);
                                 return bundle;
                             }},
                      Damage{"FlippedRecordByte",
                             [](std::string bundle, std::size_t) {
                                 bundle[bundle.size() - 30] = static_cast<char>(bundle[bundle.size() - 30] ^ 0x01);
                                 return bundle;
                             }},
                      Damage{"CutShort",
                             [](std::string bundle, std::size_t) { return bundle.substr(0, bundle.size() - 100); }}),
    [](const ::testing::TestParamInfo<Damage>& param) { return std::string(param.param.name); });

// Made by the sign-bundle script before the end-to-end tests run: the program
// bundled with a package of a patch folder and signed with a throwaway
// certificate.
TEST_F(PatchProgramTest, ASignedBundleInstallsItsPackage) {
    ASSERT_FALSE(Settings().signedBundle.empty()) << "no --signed-bundle= given";
    MakeSupportedGame(gameFolder);
    program = startFolder + "\\QuellmarPatch.exe";
    ASSERT_TRUE(CopyFileA(Settings().signedBundle.c_str(), program.c_str(), TRUE)) << Settings().signedBundle;
    FolderTree expected = ReadTree(gameFolder);
    for (const auto& [path, description] : ReadTree(Settings().signedPatch)) expected[path] = description;
    settings.SetInstalledPath(REG_SZ, gameFolder);
    Start();
    ExpectInstallSucceeds();
    EXPECT_EQ(ReadTree(gameFolder), expected);
}

struct DamagedPackage {
    const char* name;
    std::string bytes;
};

class DamagedPatchBox : public PatchProgramTest, public ::testing::WithParamInterface<DamagedPackage> {};

TEST_P(DamagedPatchBox, FailsWritingNothing) {
    MakeSupportedGame(gameFolder);
    WriteFileBytes(startFolder + "\\Patch.box", GetParam().bytes);
    settings.SetInstalledPath(REG_SZ, gameFolder);
    Start();
    ExpectInstallFails();
}

INSTANTIATE_TEST_SUITE_P(
    PatchBox, DamagedPatchBox,
    ::testing::Values(DamagedPackage{"CutShort", box::BuildPackage(kBundledPatch).substr(0, 70100)},
                      DamagedPackage{"Empty", ""}),
    [](const ::testing::TestParamInfo<DamagedPackage>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace e2e
