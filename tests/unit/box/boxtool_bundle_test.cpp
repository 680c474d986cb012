// boxtool bundle and verify, run as a patch author runs them, on programs
// and packages made here; and extract refusing what the installer refuses.
#include "boxtool_runner.h"
#include "tests/support/box_writer.h"
#include "tests/support/windows_program.h"

namespace boxtest {
namespace {

namespace fs = std::filesystem;

// The checksums built into the generated installer; the bundle keeps each one unless a --crc
// option replaces it.
const bundle::GameChecksums kBuiltIn{0x83B0E025, 0x40BA1B8A, 0x809BB77E, 0xDF031264};
// Two files under three folders, Patches, Data and Data\Maps, which the summary counts as 2 files
// in 3 folders.
const std::string kPackage = box::BuildPackage({{"Patches\\1.01.id", "1.01"}, {"Data\\Maps\\new.map", "map"}});

class BoxtoolBundleTest : public BoxtoolTest {
protected:
    void SetUp() override {
        BoxtoolTest::SetUp();
        // The first field marks the program as the patch installer; Other.exe, made with false, is
        // refused as not the installer.
        installer = WriteFile("QuellmarPatch.exe", test_support::WindowsProgram({true, kBuiltIn}));
        package = WriteFile("Patch.box", kPackage);
        output = PathOf("Out.exe");
    }

    // A refused bundle leaves neither the output nor its partial file.
    void ExpectNoOutput(const std::string& what) const {
        EXPECT_FALSE(fs::exists(output)) << what;
        EXPECT_FALSE(fs::exists(output + ".partial")) << what;
    }

    std::string installer;
    std::string package;
    std::string output;
};

TEST_F(BoxtoolBundleTest, BundlesWithTheChecksumsGivenAndTheInstallersOwnForTheRest) {
    // --crc-main takes a 0x prefix and mixed case, --crc-readme2 bare hex; second and readme1 keep
    // the installer's own values.
    const ToolResult bundled =
        Run({"bundle", installer, package, "-o", output, "--crc-main", "0xAbC12345", "--crc-readme2", "deadbeef"});
    ASSERT_EQ(bundled.status, 0) << bundled.err;
    EXPECT_EQ(bundled.err, "");
    const bundle::GameChecksums expected{0xABC12345, kBuiltIn.secondExe, kBuiltIn.readme1, 0xDEADBEEF};
    // The output must equal, byte for byte, the installer bundled with the package and the chosen
    // checksums.
    EXPECT_TRUE(ReadFile(output) == test_support::Bundled(ReadFile(installer), kPackage, expected));
    const std::string summary = ": bundled installer; package of 2 files in 3 folders, " +
                                std::to_string(kPackage.size()) + " bytes, CRC-32 ";
    EXPECT_NE(bundled.out.find(output + summary), std::string::npos) << bundled.out;
    // The summary prints each checksum as 8 lowercase hex digits.
    EXPECT_NE(bundled.out.find("game checksums main abc12345, second 40ba1b8a, readme1 809bb77e, readme2 deadbeef"),
              std::string::npos)
        << bundled.out;

    // Verify reads the same back, also once the output is signed.
    const std::string signedOutput = WriteFile("Signed.exe", test_support::Signed(ReadFile(output)));
    for (const std::string& file : {output, signedOutput}) {
        const ToolResult verified = Run({"verify", file});
        EXPECT_EQ(verified.status, 0) << verified.err;
        // verify prints what bundle printed, with its own file name in place of the output path;
        // substr cuts that path off the bundle output.
        EXPECT_EQ(Lines(verified.out), file + Lines(bundled.out).substr(output.size())) << file;
    }
    const ToolResult plain = Run({"verify", package});
    // A bare package verifies too, with only the package line and no checksums.
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(Lines(plain.out),
              package + ": package of 2 files in 3 folders, " + std::to_string(kPackage.size()) + " bytes\n");
}

TEST_F(BoxtoolBundleTest, RefusesWhatCannotMakeASoundBundleAndWritesNothing) {
    // An empty package and one cut 3 bytes short are refused in the same way as a missing file.
    const std::string cut = WriteFile("cut.box", kPackage.substr(0, kPackage.size() - 3));
    const std::string empty = WriteFile("empty.box", box::BuildPackage({}));
    const std::string bundledAlready = WriteFile(
        "Bundled.exe", test_support::Bundled(test_support::WindowsProgram({true, kBuiltIn}), kPackage, kBuiltIn));
    const std::string signedInstaller =
        WriteFile("SignedInstaller.exe", test_support::Signed(test_support::WindowsProgram({true, kBuiltIn})));
    const std::string otherProgram = WriteFile("Other.exe", test_support::WindowsProgram({false}));
    // Each case pairs the arguments after bundle with text the error must contain: "0" is refused,
    // "0x" has no digits, 123456789 has nine, one more than 32 bits hold, and 12g4 is not hex.
    const struct {
        Names arguments;
        const char* message;
    } cases[] = {
        {{installer, cut, "-o", output}, "is refused: the trailer points at a directory outside the package"},
        {{installer, empty, "-o", output}, "is refused: the package holds no file"},
        {{installer, PathOf("missing.box"), "-o", output}, "is refused: the file cannot be opened"},
        {{package, package, "-o", output}, "is not a Windows program"},
        {{bundledAlready, package, "-o", output}, "already carries a bundle"},
        {{signedInstaller, package, "-o", output}, "is signed: bundle the unsigned program, then sign the output"},
        {{otherProgram, package, "-o", output}, "is not the patch installer"},
        {{installer, package, "-o", output, "--crc-main", "0"}, "\"0\" is no checksum"},
        {{installer, package, "-o", output, "--crc-second", "0x"}, "\"0x\" is no checksum"},
        {{installer, package, "-o", output, "--crc-readme1", "123456789"}, "\"123456789\" is no checksum"},
        {{installer, package, "-o", output, "--crc-readme2", "12g4"}, "\"12g4\" is no checksum"},
    };
    for (const auto& c : cases) {
        // Every case runs the bundle command, which the struct leaves out.
        Names arguments{"bundle"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ToolResult result = Run(arguments);
        // A refusal exits with 1, apart from the 2 of a bad command line.
        EXPECT_EQ(result.status, 1) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        ExpectNoOutput(c.message);
    }
}

TEST_F(BoxtoolBundleTest, ABadCommandLineExitsWithTwo) {
    // Cases: a missing package, a missing -o, an extra package, --crc-main without its value, an
    // unknown --crc option, and verify with none or with two files.
    for (const Names& arguments : std::vector<Names>{{"bundle", installer, package},
                                                     {"bundle", installer, "-o", output},
                                                     {"bundle", installer, package, package, "-o", output},
                                                     {"bundle", installer, package, "-o", output, "--crc-main"},
                                                     {"bundle", installer, package, "-o", output, "--crc-other", "1"},
                                                     {"verify"},
                                                     {"verify", package, package}}) {
        const ToolResult result = Run(arguments);
        EXPECT_EQ(result.status, 2) << arguments.size();
        // arguments[0] is the command, so the usage text must name the one given.
        EXPECT_NE(result.err.find("Usage: boxtool " + arguments[0]), std::string::npos) << result.err;
        ExpectNoOutput("a bad command line");
    }
}

TEST_F(BoxtoolBundleTest, VerifyNamesTheFirstProblem) {
    ASSERT_EQ(Run({"bundle", installer, package, "-o", output}).status, 0);
    const std::string whole = ReadFile(output);
    std::string flipped = whole;
    // Flips one bit two bytes past the installer's own length, which verify must report as a
    // CRC-32 mismatch.
    flipped[ReadFile(installer).size() + 2] ^= 0x01;
    // Each file fails at a different stage: a cut or foreign package, a flipped byte, a truncated
    // bundle, a bare installer, a missing file.
    const struct {
        std::string file;
        const char* message;
    } cases[] = {
        {WriteFile("cut.box", kPackage.substr(0, kPackage.size() - 1)), "the trailer points at a directory outside"},
        {WriteFile("page.box", "<html><body>Not found</body></html>\n"), "the trailer points at a directory outside"},
        {WriteFile("flipped.exe", flipped), "differ from the CRC-32 recorded for them"},
        {WriteFile("cut.exe", whole.substr(0, whole.size() - 1)), "a damaged bundle: the bundle record"},
        {installer, "is a Windows program that carries no package"},
        {PathOf("missing.box"), "cannot open"},
    };
    for (const auto& c : cases) {
        const ToolResult result = Run({"verify", c.file});
        EXPECT_EQ(result.status, 1) << c.file;
        // A failing verify writes nothing to standard output; the problem goes to standard error.
        EXPECT_EQ(result.out, "") << c.file;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
}

TEST_F(BoxtoolBundleTest, ExtractRefusesWhatTheInstallerRefusesWritingNothing) {
    // A package cut short and an empty file are both refused with status 1.
    for (const std::string& refused : {WriteFile("cut.box", kPackage.substr(0, kPackage.size() - 3)),
                                       WriteFile("empty.box", "")}) {
        const ToolResult result = Run({"extract", refused, PathOf("out")});
        EXPECT_EQ(result.status, 1) << refused;
        EXPECT_NE(result.err.find("is refused"), std::string::npos) << result.err;
        // Nothing is created at the destination, not even the folder.
        EXPECT_FALSE(fs::exists(PathOf("out"))) << refused;
    }
}

}  // namespace
}  // namespace boxtest
