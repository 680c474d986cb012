#include "installer/target_check.h"

#include "bundle/built_in_checksums.h"
#include "checksum/crc32.h"
#include "installer/file_exists.h"
#include "installer/join_path.h"
#include "patch_checksums.h"

bool DiskProbe::FileExists(const char* path) { return ::FileExists(path); }

std::uint32_t DiskProbe::FileCrc32(const char* path) { return ::FileCrc32(path); }

namespace {
// In a section of their own, where `boxtool bundle` reads them from the
// program's file; `used` keeps the section even where the compiler folds the
// values into the code.
[[gnu::section(QP_CHECKSUM_SECTION), gnu::used]] const std::uint32_t kBuiltInChecksums[4] = {
    kExpectedCrcMainExe, kExpectedCrcSecondExe, kExpectedCrcReadme1, kExpectedCrcReadme2};
}  // namespace

ExpectedChecksums BuiltInChecksums() {
    return {kBuiltInChecksums[0], kBuiltInChecksums[1], kBuiltInChecksums[2], kBuiltInChecksums[3]};
}

const char* OutcomeText(TargetOutcome outcome) {
    switch (outcome) {
    case TargetOutcome::NoInstallation:
        return "no installation";
    case TargetOutcome::UnsupportedEdition:
        return "an unsupported edition";
    case TargetOutcome::DamagedInstallation:
        return "a damaged installation";
    case TargetOutcome::AlreadyInstalled:
        return "the patch already installed";
    case TargetOutcome::Supported:
        return "the supported version";
    }
    return "an unknown outcome";
}

namespace {

// The probe's answers as the check uses them, each one logged.
class LoggedProbe {
public:
    LoggedProbe(TargetProbe& probe_, InstallLog& log_) : probe(probe_), log(log_) {}

    bool Present(const std::string& path) {
        const bool present = probe.FileExists(path.c_str());
        log.Event("probe " + path + ": " + (present ? "present" : "absent"));
        return present;
    }

    // True when the file's CRC-32 is one of `expected` (one or two values).
    bool ChecksumMatches(const std::string& path, std::uint32_t expected, std::uint32_t alsoExpected) {
        const std::uint32_t crc = probe.FileCrc32(path.c_str());
        const bool matches = crc == expected || crc == alsoExpected;
        const std::string also = alsoExpected == expected ? "" : " or " + Crc32Text(alsoExpected);
        log.Event("CRC-32 of " + path + ": " + Crc32Text(crc) + ", expected " + Crc32Text(expected) + also + ": " +
                  (matches ? "matches" : "differs"));
        return matches;
    }
    bool ChecksumMatches(const std::string& path, std::uint32_t expected) {
        return ChecksumMatches(path, expected, expected);
    }

private:
    TargetProbe& probe;
    InstallLog& log;
};

}  // namespace

TargetOutcome CheckTarget(const std::string& folderText, TargetProbe& diskProbe, const ExpectedChecksums& expected,
                          InstallLog& log) {
    const std::string mainExe = JoinPath(folderText, probe_paths::kMainExe);
    const std::string secondExe = JoinPath(folderText, probe_paths::kSecondExe);
    const std::string readme = JoinPath(folderText, probe_paths::kReadme);
    const std::string russianPack = JoinPath(folderText, probe_paths::kRussianPack);
    const std::string polishPack = JoinPath(folderText, probe_paths::kPolishPack);
    const std::string germanPack = JoinPath(folderText, probe_paths::kGermanPack);
    const std::string patchMarker = JoinPath(folderText, probe_paths::kPatchMarker);
    LoggedProbe probe(diskProbe, log);

    // Each test below runs only when those before it decided nothing; the
    // short-circuits keep the probes in exactly this order.
    if (!probe.Present(mainExe) || !probe.Present(secondExe) || !probe.Present(readme))
        return TargetOutcome::NoInstallation;

    if (probe.Present(russianPack) || probe.Present(polishPack)) return TargetOutcome::UnsupportedEdition;

    if (!probe.Present(germanPack)) {
        // Without the German pack only the readme tells the editions from damage.
        return probe.ChecksumMatches(readme, expected.readme1, expected.readme2) ? TargetOutcome::UnsupportedEdition
                                                                                 : TargetOutcome::DamagedInstallation;
    }

    if (probe.ChecksumMatches(mainExe, expected.mainExe) && probe.ChecksumMatches(secondExe, expected.secondExe))
        return TargetOutcome::Supported;

    return probe.Present(patchMarker) ? TargetOutcome::AlreadyInstalled : TargetOutcome::DamagedInstallation;
}
