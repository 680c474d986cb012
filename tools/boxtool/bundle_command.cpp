// boxtool bundle INSTALLER PACKAGE -o OUTPUT [--crc-main HEX] [--crc-second HEX]
//                [--crc-readme1 HEX] [--crc-readme2 HEX]
// One file for the player: the installer program, then the package, then the
// record that says where the package lies, its CRC-32 and the game checksums.
#include <cstdio>
#include <optional>
#include <string>

#include "bundle/built_in_checksums.h"
#include "bundle/bundle_locator.h"
#include "bundle/pe_image.h"
#include "box/box_format.h"
#include "checksum/crc32.h"
#include "installer/package_soundness.h"
#include "tools/boxtool/commands.h"
#include "tools/boxtool/output_file.h"
#include "tools/boxtool/package_report.h"

namespace {

// Filled by RunBundle. installer, package and output are all required, and this is checked after
// the whole command line has been read.
struct BundleOptions {
    std::string installer;
    std::string package;
    std::string output;
    // The checksums given on the command line, as typed.
    std::optional<std::string> crcMain, crcSecond, crcReadme1, crcReadme2;
};

// Prints with the tool's prefix and returns false, so a check can end with return Fail(...) or sit
// in a chain of && and ||.
bool Fail(const std::string& message) {
    std::fprintf(stderr, "boxtool: %s\n", message.c_str());
    return false;
}

// 1 to 8 hexadecimal digits, "0x" in front or not, and not 0: a file that
// cannot be read has the checksum 0.
bool ParseChecksum(const std::optional<std::string>& text, std::uint32_t* value) {
    // An absent option leaves *value untouched, which keeps the checksum CheckInstaller read from
    // the installer.
    if (!text) return true;
    std::string digits = *text;
    // "0x" is stripped only when digits follow it, so "0x" alone keeps its x and fails the hex
    // test.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) digits.erase(0, 2);
    const bool hex = !digits.empty() && digits.size() <= 8 &&
                     digits.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
    // Text that is not hex and a true zero both come out as 0, so the one test below refuses both.
    // For example "0x1A2B" gives 0x1A2B, while "00000000" and "xyz" are refused.
    const std::uint32_t parsed = hex ? static_cast<std::uint32_t>(std::stoul(digits, nullptr, 16)) : 0;
    if (parsed == 0)
        return Fail("\"" + *text + "\" is no checksum: 1 to 8 hexadecimal digits, not all 0, as boxtool crc prints");
    *value = parsed;
    return true;
}

// The installer's own size (it carries nothing after it) and its built-in
// checksums; false, after saying why, for a program that cannot be bundled.
bool CheckInstaller(const std::string& installer, std::int64_t* size, bundle::GameChecksums* builtIn) {
    const char* path = installer.c_str();
    // Only NoBundle, a program with nothing after it, may go on. Found and Damaged both mean
    // trailing data that the appended package would follow.
    switch (bundle::FindBundle(path).state) {
    case bundle::BundleState::CannotRead:
        return Fail("cannot read \"" + installer + "\"");
    case bundle::BundleState::NotAProgram:
        return Fail("\"" + installer + "\" is not a Windows program");
    case bundle::BundleState::Damaged:
    case bundle::BundleState::Found:
        return Fail("\"" + installer + "\" already carries a bundle (or other data after its program)");
    case bundle::BundleState::NoBundle:
        break;
    }
    // The installer is read again as a PE image to learn where its image ends and whether it
    // carries a certificate.
    const platform::ReadOnlyFile file(path, platform::ShareMode::OthersRead, platform::AccessHint::Random);
    bundle::PeLayout layout;
    if (!bundle::ReadPeLayout(file, &layout)) return Fail("cannot read \"" + installer + "\"");
    if (layout.certificateSize != 0)
        return Fail("\"" + installer + "\" is signed: bundle the unsigned program, then sign the output");
    if (!bundle::ReadBuiltInChecksums(path, builtIn))
        return Fail("\"" + installer + "\" is not the patch installer: it holds no built-in game checksums");
    *size = layout.imageEnd;
    return true;
}

// The bundle as written, checked as the installer will check it.
bool CheckWritten(const std::string& file, const bundle::Record& written, PackageSummary* summary) {
    // The temporary output is read back the way the installer reads it. The trailing record must
    // be found and equal the record just written. The package at that offset and size must then
    // verify against the stored CRC.
    const bundle::BundleLookup lookup = bundle::FindBundle(file.c_str());
    std::string entry;
    return lookup.state == bundle::BundleState::Found && lookup.record == written &&
           VerifyPackage(PackageSource::InBundle(file, static_cast<std::int32_t>(written.packageOffset),
                                                 static_cast<std::int32_t>(written.packageSize), written.packageCrc),
                         summary, &entry) == PackageProblem::None;
}

int Bundle(const BundleOptions& options) {
    // The record starts zeroed. CheckInstaller fills game with the built-in checksums, and each
    // --crc option given then overrides one of them.
    bundle::Record record{};
    std::int64_t installerSize = 0;
    // The installer is checked before any checksum text, and the first failure stops the chain.
    if (!CheckInstaller(options.installer, &installerSize, &record.game) ||
        !ParseChecksum(options.crcMain, &record.game.mainExe) ||
        !ParseChecksum(options.crcSecond, &record.game.secondExe) ||
        !ParseChecksum(options.crcReadme1, &record.game.readme1) ||
        !ParseChecksum(options.crcReadme2, &record.game.readme2))
        return kExitFailure;
    PackageSummary summary;
    std::string entry;
    // The package is verified before the output is opened, so a refused package leaves nothing
    // written.
    const PackageProblem problem = VerifyPackage(options.package, &summary, &entry);
    if (problem != PackageProblem::None) {
        PrintRefusal(options.package.c_str(), problem, entry, "; nothing was written");
        return kExitFailure;
    }
    record.packageOffset = installerSize;
    record.packageSize = summary.bytes;
    // The package's end is compared, not only its size, because the record holds positions in the
    // whole file. This also bounds the int32 casts in CheckWritten.
    if (record.packageOffset + record.packageSize > box::kMaxPackageSize) {
        Fail("the installer and the package together would reach 2 GiB, beyond the positions of the format");
        return kExitFailure;
    }

    // Writing goes to partialPath() until Commit, and every early return below skips Commit.
    OutputFile out(options.output);
    CCrc32 crc;
    // Only the package copy feeds crc, so packageCrc covers the bytes actually copied, not the
    // file as it was verified. CheckWritten compares the two.
    if (!out.IsOpen() || !out.Append(options.installer, installerSize) ||
        !out.Append(options.package, record.packageSize, &crc))
        return kExitFailure;
    record.packageCrc = crc.value;
    // Zero bytes, as many as PaddingAfter gives for the package's end, go between the package and
    // the encoded record.
    const std::string padding(bundle::PaddingAfter(record.packageOffset + record.packageSize), '\0');
    const std::string bytes = bundle::EncodeRecord(record);
    if (!out.Write(padding.data(), static_cast<std::uint32_t>(padding.size())) ||
        !out.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())) || !out.Close())
        return kExitFailure;
    // The inputs may have changed while they were copied.
    if (!CheckWritten(out.partialPath(), record, &summary)) {
        Fail("the bundle written does not check out; did an input change meanwhile?");
        return kExitFailure;
    }
    // The partial file becomes the output only after the read-back check. The summary printed is
    // the one that check filled.
    if (!out.Commit()) return kExitFailure;
    PrintBundleSummary(options.output.c_str(), summary, record);
    return kExitSuccess;
}

}  // namespace

// -o and the four --crc options each take the next argument, and a repeated option overwrites the
// earlier value. Any other argument that starts with a dash and is longer than one character is an
// unknown option. Everything else fills installer and then package, so a lone "-" counts as a file
// name.
int RunBundle(int argc, char** argv) {
    BundleOptions options;
    const struct {
        const char* name;
        std::optional<std::string>* value;
    } checksumOptions[] = {{"--crc-main", &options.crcMain},
                           {"--crc-second", &options.crcSecond},
                           {"--crc-readme1", &options.crcReadme1},
                           {"--crc-readme2", &options.crcReadme2}};
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        std::optional<std::string>* checksum = nullptr;
        for (const auto& option : checksumOptions)
            if (argument == option.name) checksum = option.value;
        if (argument == "-o" || checksum) {
            // An option given as the last argument has no value and is a usage error.
            if (i + 1 == argc) return UsageError(argv[0], (argument + " needs a value").c_str());
            if (checksum)
                *checksum = argv[++i];
            else
                options.output = argv[++i];
        } else if (argument.size() > 1 && argument[0] == '-') {
            return UsageError(argv[0], ("unknown option \"" + argument + "\"").c_str());
        } else if (positional == 2) {
            return UsageError(argv[0], "bundle takes one INSTALLER and one PACKAGE");
        } else {
            (positional++ == 0 ? options.installer : options.package) = argument;
        }
    }
    if (positional != 2 || options.output.empty())
        return UsageError(argv[0], "bundle needs an INSTALLER, a PACKAGE and -o OUTPUT");
    return Bundle(options);
}
