/*
 * Checks CheckTarget, which decides from a game folder whether the patch may be installed, using
 * an in-memory probe that records each existence check and each checksum. Each case pins both the
 * outcome and the exact list of probes, so a change in probing order fails even when the outcome
 * stays the same. The cases show the order: the two executables and the readme must exist, a
 * Russian or Polish pack means an unsupported edition, and without a German pack the readme's
 * checksum alone decides. With a German pack, the executables' checksums decide, and the marker
 * file is probed only after a mismatch. An overload also writes every probe and checksum to an
 * InstallLog.
 */
#include "installer/target_check.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "recording_log.h"

namespace {

// Main executable, second executable, then the two known readme checksums; these repeated-digit
// values stay easy to read in the logged lines.
constexpr ExpectedChecksums kExpected{0x11111111, 0x22222222, 0x33333333, 0x44444444};

// A folder that exists only in memory: the files present with their CRC-32,
// and every probe made, in order.
class RecordingProbe final : public TargetProbe {
public:
    explicit RecordingProbe(std::map<std::string, std::uint32_t> presentFiles) : files(std::move(presentFiles)) {}

    bool FileExists(const char* path) override {
        calls.push_back(std::string("exists ") + path);
        // Presence is an exact match on the whole path text, so a path joined differently counts
        // as absent.
        return files.count(path) != 0;
    }
    std::uint32_t FileCrc32(const char* path) override {
        calls.push_back(std::string("crc ") + path);
        const auto file = files.find(path);
        // A file absent from the map sums to 0, and so does one listed with 0, which stands for an
        // unreadable file.
        return file == files.end() ? 0 : file->second;
    }

    std::map<std::string, std::uint32_t> files;
    // Every call in order, with the path as CheckTarget passed it.
    std::vector<std::string> calls;
};

const std::string kFolder = "C:\\Games\\Quellmar";
const std::string kMainExe = kFolder + "\\System\\Quellmar.exe";
const std::string kSecondExe = kFolder + "\\System\\Quellmar_w2k.exe";
const std::string kReadme = kFolder + "\\Readme.txt";
const std::string kRussian = kFolder + "\\Quellmar\\Languages\\Russian.box";
const std::string kPolish = kFolder + "\\Quellmar\\Languages\\Polish.box";
const std::string kGerman = kFolder + "\\Quellmar\\Languages\\German.box";
// Written after installing; when one executable differs from the expected checksum, its presence
// gives AlreadyInstalled, and its absence gives DamagedInstallation.
const std::string kMarker = kFolder + "\\Patches\\1.01.id";

std::string Exists(const std::string& path) { return "exists " + path; }
std::string Crc(const std::string& path) { return "crc " + path; }

// The probes every case past the language packs makes first.
std::vector<std::string> ThroughGermanPack(std::vector<std::string> then) {
    // All three required files exist and neither Russian nor Polish pack does, so all six
    // existence probes are made before any checksum.
    std::vector<std::string> calls{Exists(kMainExe), Exists(kSecondExe), Exists(kReadme),
                                   Exists(kRussian), Exists(kPolish),    Exists(kGerman)};
    calls.insert(calls.end(), then.begin(), then.end());
    return calls;
}

struct CheckCase {
    const char* what;
    std::map<std::string, std::uint32_t> files;
    TargetOutcome outcome;
    std::vector<std::string> calls;
};

TEST(CheckTarget, ReachesEachOutcomeWithExactlyTheProbesItsOrderNeeds) {
    const std::uint32_t other = 0x5A5A5A5A;
    // Probing stops at the first answer that settles the outcome: an empty folder costs one probe,
    // and a main executable that differs is followed by the marker without summing the second
    // executable.
    const CheckCase cases[] = {
        {"empty folder", {}, TargetOutcome::NoInstallation, {Exists(kMainExe)}},
        {"second executable missing",
         {{kMainExe, kExpected.mainExe}, {kReadme, 1}, {kGerman, 1}},
         TargetOutcome::NoInstallation,
         {Exists(kMainExe), Exists(kSecondExe)}},
        {"readme missing",
         {{kMainExe, kExpected.mainExe}, {kSecondExe, kExpected.secondExe}},
         TargetOutcome::NoInstallation,
         {Exists(kMainExe), Exists(kSecondExe), Exists(kReadme)}},
        {"Russian and Polish packs: Polish not probed",
         {{kMainExe, 1}, {kSecondExe, 1}, {kReadme, 1}, {kRussian, 1}, {kPolish, 1}},
         TargetOutcome::UnsupportedEdition,
         {Exists(kMainExe), Exists(kSecondExe), Exists(kReadme), Exists(kRussian)}},
        {"Polish pack",
         {{kMainExe, 1}, {kSecondExe, 1}, {kReadme, 1}, {kPolish, 1}, {kGerman, 1}},
         TargetOutcome::UnsupportedEdition,
         {Exists(kMainExe), Exists(kSecondExe), Exists(kReadme), Exists(kRussian), Exists(kPolish)}},
        {"no German pack, first edition's readme",
         {{kMainExe, other}, {kSecondExe, other}, {kReadme, kExpected.readme1}},
         TargetOutcome::UnsupportedEdition,
         ThroughGermanPack({Crc(kReadme)})},
        {"no German pack, second edition's readme, matching executables and marker",
         {{kMainExe, kExpected.mainExe}, {kSecondExe, kExpected.secondExe}, {kReadme, kExpected.readme2},
          {kMarker, 1}},
         TargetOutcome::UnsupportedEdition,
         ThroughGermanPack({Crc(kReadme)})},
        {"no German pack, unknown readme: the executables and marker play no part",
         {{kMainExe, kExpected.mainExe}, {kSecondExe, kExpected.secondExe}, {kReadme, other}, {kMarker, 1}},
         TargetOutcome::DamagedInstallation,
         ThroughGermanPack({Crc(kReadme)})},
        {"both executables match: supported even with the marker there",
         {{kMainExe, kExpected.mainExe}, {kSecondExe, kExpected.secondExe}, {kReadme, kExpected.readme1},
          {kGerman, 1}, {kMarker, 1}},
         TargetOutcome::Supported,
         ThroughGermanPack({Crc(kMainExe), Crc(kSecondExe)})},
        {"main executable differs, marker there: second executable not summed",
         {{kMainExe, other}, {kSecondExe, kExpected.secondExe}, {kReadme, 1}, {kGerman, 1}, {kMarker, 1}},
         TargetOutcome::AlreadyInstalled,
         ThroughGermanPack({Crc(kMainExe), Exists(kMarker)})},
        {"second executable differs, no marker",
         {{kMainExe, kExpected.mainExe}, {kSecondExe, other}, {kReadme, 1}, {kGerman, 1}},
         TargetOutcome::DamagedInstallation,
         ThroughGermanPack({Crc(kMainExe), Crc(kSecondExe), Exists(kMarker)})},
        {"an executable that cannot be read sums to 0 and never matches",
         {{kMainExe, 0}, {kSecondExe, kExpected.secondExe}, {kReadme, 1}, {kGerman, 1}},
         TargetOutcome::DamagedInstallation,
         ThroughGermanPack({Crc(kMainExe), Exists(kMarker)})},
    };
    for (const CheckCase& c : cases) {
        // A fresh probe for each case, so its call list holds only that case's probes.
        RecordingProbe probe(c.files);
        EXPECT_EQ(CheckTarget(kFolder, probe, kExpected), c.outcome) << c.what;
        EXPECT_EQ(probe.calls, c.calls) << c.what;
    }
}

TEST(CheckTarget, JoinsEveryPathToTheFolderTextExactlyAsTyped) {
    const struct {
        std::string folderText;
        std::string firstProbe;
    } cases[] = {
        {"", "\\System\\Quellmar.exe"},  // the root of the current drive
        {"c:\\", "c:\\\\System\\Quellmar.exe"},
        {" D:\\Games\\Quellmar. ", " D:\\Games\\Quellmar. \\System\\Quellmar.exe"},
    };
    for (const auto& c : cases) {
        RecordingProbe probe({});
        EXPECT_EQ(CheckTarget(c.folderText, probe, kExpected), TargetOutcome::NoInstallation);
        EXPECT_EQ(probe.calls, std::vector<std::string>{Exists(c.firstProbe)}) << c.folderText;
    }

    // Past the first probe, every one of the seven is joined the same way.
    RecordingProbe probe({});
    for (const char* present : {"System\\Quellmar.exe", "System\\Quellmar_w2k.exe", "Readme.txt",
                                "Quellmar\\Languages\\German.box"})
        probe.files[std::string("c:\\\\") + present] = 1;
    EXPECT_EQ(CheckTarget("c:\\", probe, kExpected), TargetOutcome::DamagedInstallation);
    const std::vector<std::string> expected{
        "exists c:\\\\System\\Quellmar.exe",
        "exists c:\\\\System\\Quellmar_w2k.exe",
        "exists c:\\\\Readme.txt",
        "exists c:\\\\Quellmar\\Languages\\Russian.box",
        "exists c:\\\\Quellmar\\Languages\\Polish.box",
        "exists c:\\\\Quellmar\\Languages\\German.box",
        "crc c:\\\\System\\Quellmar.exe",
        "exists c:\\\\Patches\\1.01.id",
    };
    // With the German pack present, the readme is never summed; the main executable's mismatch
    // leads straight to the marker.
    EXPECT_EQ(probe.calls, expected);
}

TEST(CheckTarget, LogsEachProbeWithItsAnswerAndEachChecksumAgainstWhatItShouldBe) {
    const struct {
        const char* what;
        std::map<std::string, std::uint32_t> files;
        std::vector<std::string> events;
    } cases[] = {
        {"an edition known by its readme",
         {{kMainExe, 1}, {kSecondExe, 1}, {kReadme, kExpected.readme2}},
         {"probe " + kMainExe + ": present", "probe " + kSecondExe + ": present", "probe " + kReadme + ": present",
          "probe " + kRussian + ": absent", "probe " + kPolish + ": absent", "probe " + kGerman + ": absent",
          "CRC-32 of " + kReadme + ": 44444444, expected 33333333 or 44444444: matches"}},
        {"the supported version",
         {{kMainExe, kExpected.mainExe}, {kSecondExe, kExpected.secondExe}, {kReadme, 1}, {kGerman, 1}},
         {"probe " + kMainExe + ": present", "probe " + kSecondExe + ": present", "probe " + kReadme + ": present",
          "probe " + kRussian + ": absent", "probe " + kPolish + ": absent", "probe " + kGerman + ": present",
          "CRC-32 of " + kMainExe + ": 11111111, expected 11111111: matches",
          "CRC-32 of " + kSecondExe + ": 22222222, expected 22222222: matches"}},
        {"a damaged installation",
         {{kMainExe, 0xABCDEF01}, {kSecondExe, kExpected.secondExe}, {kReadme, 1}, {kGerman, 1}},
         {"probe " + kMainExe + ": present", "probe " + kSecondExe + ": present", "probe " + kReadme + ": present",
          "probe " + kRussian + ": absent", "probe " + kPolish + ": absent", "probe " + kGerman + ": present",
          "CRC-32 of " + kMainExe + ": abcdef01, expected 11111111: differs", "probe " + kMarker + ": absent"}},
    };
    for (const auto& c : cases) {
        RecordingProbe probe(c.files);
        RecordingLog log;
        // The log overload probes the same way, so each probe's answer appears as present or
        // absent, in the order of the probes.
        CheckTarget(kFolder, probe, kExpected, log);
        EXPECT_EQ(log.events, c.events) << c.what;
    }
}

}  // namespace
