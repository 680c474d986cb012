// Which game installation, if any, the install folder holds: decided from the
// presence of seven files and the CRC-32 of at most three of them.
#pragma once
#include <cstdint>
#include <string>

#include "bundle/game_checksums.h"
#include "installer/install_log.h"

enum class TargetOutcome {
    NoInstallation,       // one of the three required files is missing
    UnsupportedEdition,   // an edition this patch does not apply to
    DamagedInstallation,  // the files do not match any known state
    AlreadyInstalled,     // the executables differ and the patch marker is there
    Supported             // the one version this patch applies to
};

// The outcome in words, for the log: "the supported version", ...
const char* OutcomeText(TargetOutcome outcome);

// The file paths probed, relative to the install folder, in the order of the check.
namespace probe_paths {
constexpr const char* kMainExe = "System\\Quellmar.exe";
constexpr const char* kSecondExe = "System\\Quellmar_w2k.exe";
constexpr const char* kReadme = "Readme.txt";
constexpr const char* kRussianPack = "Quellmar\\Languages\\Russian.box";
constexpr const char* kPolishPack = "Quellmar\\Languages\\Polish.box";
constexpr const char* kGermanPack = "Quellmar\\Languages\\German.box";
constexpr const char* kPatchMarker = "Patches\\1.01.id";
}  // namespace probe_paths

// The two questions the check asks of the file system.
class TargetProbe {
public:
    virtual ~TargetProbe() = default;
    virtual bool FileExists(const char* path) = 0;
    // 0 when the file cannot be read (missing, a folder, locked) or is empty.
    virtual std::uint32_t FileCrc32(const char* path) = 0;
};

// Answers them from the disk.
class DiskProbe final : public TargetProbe {
public:
    bool FileExists(const char* path) override;
    std::uint32_t FileCrc32(const char* path) override;
};

// The CRC-32 values the check compares with: built in, or recorded with a bundle.
using ExpectedChecksums = bundle::GameChecksums;

// The values this build was configured with.
ExpectedChecksums BuiltInChecksums();

// Classifies the folder named by `folderText`, used exactly as typed. Probes
// run in a fixed order and stop as soon as the outcome is known, so a
// checksum is computed only where it decides something. Each probe with its
// answer and each checksum with the values it is held against go to `log`.
TargetOutcome CheckTarget(const std::string& folderText, TargetProbe& probe, const ExpectedChecksums& expected,
                          InstallLog& log = NoInstallLog());
