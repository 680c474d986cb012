#include "installer/target_check.h"

#include "checksum/crc32.h"
#include "installer/file_exists.h"
#include "installer/join_path.h"
#include "patch_checksums.h"

bool DiskProbe::FileExists(const char* path) { return ::FileExists(path); }

std::uint32_t DiskProbe::FileCrc32(const char* path) { return ::FileCrc32(path); }

ExpectedChecksums BuiltInChecksums() {
    return {kExpectedCrcMainExe, kExpectedCrcSecondExe, kExpectedCrcReadme1, kExpectedCrcReadme2};
}

TargetOutcome CheckTarget(const std::string& folderText, TargetProbe& probe, const ExpectedChecksums& expected) {
    const std::string mainExe = JoinPath(folderText, probe_paths::kMainExe);
    const std::string secondExe = JoinPath(folderText, probe_paths::kSecondExe);
    const std::string readme = JoinPath(folderText, probe_paths::kReadme);
    const std::string russianPack = JoinPath(folderText, probe_paths::kRussianPack);
    const std::string polishPack = JoinPath(folderText, probe_paths::kPolishPack);
    const std::string germanPack = JoinPath(folderText, probe_paths::kGermanPack);
    const std::string patchMarker = JoinPath(folderText, probe_paths::kPatchMarker);

    // Each test below runs only when those before it decided nothing; the
    // short-circuits keep the probes in exactly this order.
    if (!probe.FileExists(mainExe.c_str()) || !probe.FileExists(secondExe.c_str()) ||
        !probe.FileExists(readme.c_str()))
        return TargetOutcome::NoInstallation;

    if (probe.FileExists(russianPack.c_str()) || probe.FileExists(polishPack.c_str()))
        return TargetOutcome::UnsupportedEdition;

    if (!probe.FileExists(germanPack.c_str())) {
        // Without the German pack only the readme tells the editions from damage.
        const std::uint32_t readmeCrc = probe.FileCrc32(readme.c_str());
        return readmeCrc == expected.readme1 || readmeCrc == expected.readme2 ? TargetOutcome::UnsupportedEdition
                                                                               : TargetOutcome::DamagedInstallation;
    }

    if (probe.FileCrc32(mainExe.c_str()) == expected.mainExe && probe.FileCrc32(secondExe.c_str()) == expected.secondExe)
        return TargetOutcome::Supported;

    return probe.FileExists(patchMarker.c_str()) ? TargetOutcome::AlreadyInstalled
                                                 : TargetOutcome::DamagedInstallation;
}
