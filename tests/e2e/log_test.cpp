// /LOG=: what a silent install logs from start to exit code, what a failure
// on a file the game holds logs through the dialog, and that a run killed
// part-way leaves a log of whole lines up to the kill.
#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "patch_checksums.h"
#include "tests/e2e/driver/driver_error.h"
#include "tests/e2e/fixtures/e2e_settings.h"
#include "tests/e2e/fixtures/folder_tree.h"
#include "tests/e2e/fixtures/game_files.h"
#include "tests/e2e/fixtures/patch_program_test.h"
#include "tests/support/log_events.h"

namespace e2e {
namespace {

using test_support::EventsIn;

// Eight lowercase hex digits, zero-padded, as the log writes checksums: 0x1a2b gives "00001a2b".
// The ninth byte holds the terminator.
std::string Hex(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(value));
    return text;
}

// rfind starting at position 0 can only match at the very start, so this is a prefix test; an
// empty start always matches.
bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// Each test gets a log path inside the work folder whose folder and file names contain spaces, so
// every /LOG= argument below wraps it in quotes.
class LogTest : public PatchProgramTest {
protected:
    void SetUp() override {
        PatchProgramTest::SetUp();
        const std::string logFolder = workFolder + "\\Log Files";
        CreateDirectoryA(logFolder.c_str(), nullptr);
        logPath = logFolder + "\\patch run.log";
    }

    // Reads the whole file on each call, so it reflects the log as it stands after the program has
    // ended or been killed.
    std::vector<std::string> LogEvents() const { return EventsIn(ReadFileBytes(logPath)); }

    std::string logPath;
};

TEST_F(LogTest, ASilentInstallLogsEveryStepUpToItsExitCode) {
    MakeSupportedGame(gameFolder);
    const std::string newMain = "Quellmar 1.01, main program";
    WritePatch({{"System\\Quellmar.exe", newMain}, {"Patches\\1.01.id", "1.01"}});
    // The game folder is the last argument and is not quoted; the expected "command line:" event
    // repeats this exact string after the quoted program path.
    const std::string arguments = "/S /LOG=\"" + logPath + "\" /D=" + gameFolder;

    ASSERT_EQ(RunUnseen(arguments), 0u);

    const std::string game = gameFolder + "\\";
    const std::string record = game + "QuellmarPatch.qprecord";
    const std::string package = startFolder + "\\Patch.box";
    // Taken from the written package itself, so the expected size line follows whatever WritePatch
    // produced.
    const std::string packageSize = std::to_string(ReadFileBytes(package).size());
    const std::string mainCrc = Hex(kExpectedCrcMainExe);
    const std::string secondCrc = Hex(kExpectedCrcSecondExe);
    // The package has 4 entries, the two files plus the Patches and System folders, but the plan
    // has 3 changes: replacing Quellmar.exe, making Patches and writing 1.01.id, since System is
    // already in the game. 1.01.id is 4 bytes, the length of "1.01".
    EXPECT_EQ(LogEvents(),
              (std::vector<std::string>{
                  "The Quellmar 1.01 Patch, version 1.0.0.1",
                  "command line: \"" + Settings().program + "\" " + arguments,
                  "package: " + package + "; expected game checksums " + mainCrc + " " + secondCrc + " " +
                      Hex(kExpectedCrcReadme1) + " " + Hex(kExpectedCrcReadme2),
                  "game folder from /D=: " + gameFolder,
                  "Install Patch on the folder " + gameFolder,
                  "probe " + game + "System\\Quellmar.exe: present",
                  "probe " + game + "System\\Quellmar_w2k.exe: present",
                  "probe " + game + "Readme.txt: present",
                  "probe " + game + "Quellmar\\Languages\\Russian.box: absent",
                  "probe " + game + "Quellmar\\Languages\\Polish.box: absent",
                  "probe " + game + "Quellmar\\Languages\\German.box: present",
                  "CRC-32 of " + game + "System\\Quellmar.exe: " + mainCrc + ", expected " + mainCrc + ": matches",
                  "CRC-32 of " + game + "System\\Quellmar_w2k.exe: " + secondCrc + ", expected " + secondCrc +
                      ": matches",
                  "the check finds: the supported version",
                  "package " + package + ": " + packageSize + " bytes, 4 entries",
                  "wrote the plan of 3 changes to the install record " + record + ", flushed to the disk",
                  "moved the original " + game + "System\\Quellmar.exe aside to " + game + "System\\Quellmar.exe.qpbak",
                  "replaced " + game + "System\\Quellmar.exe, " + std::to_string(newMain.size()) + " bytes",
                  "made the folder " + game + "Patches",
                  "wrote new " + game + "Patches\\1.01.id, 4 bytes",
                  "committed the install in its record, flushed to the disk",
                  "remove the original kept as " + game + "System\\Quellmar.exe.qpbak: done",
                  "remove the install record " + record + ": done",
                  "message [The Quellmar 1.01 Patch] The Patch was successfully installed.",
                  "end, exit code 0",
              }));
}

TEST_F(LogTest, AFailureOnAFileTheGameHoldsNamesTheFileAndSaysItIsInUse) {
    MakeSupportedGame(gameFolder);
    WriteFileBytes(gameFolder + "\\Data\\North.map", "north harbour, version 1");
    WritePatch({{"Patches\\1.01.id", "1.01"}, {"Data\\North.map", "north harbour, version 2"}});
    const FolderTree before = ReadTree(gameFolder);
    // Share mode 0 makes any other open of the file fail while this handle lives, which is how a
    // running game holding it is imitated.
    const HANDLE heldByTheGame = CreateFileA((gameFolder + "\\Data\\North.map").c_str(), GENERIC_READ, 0, nullptr,
                                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(heldByTheGame, INVALID_HANDLE_VALUE);
    settings.SetInstalledPath(REG_SZ, gameFolder);

    // Through the dialog this time: the log is not only for silent runs.
    Start("/LOG=\"" + logPath + "\"");
    Press(kInstallButton);
    EXPECT_EQ(WaitMessageBox("ERROR").text, "The installation failed. \nPlease make sure Quellmar is not running.");
    DismissMessageBox();
    EXPECT_EQ(WaitExit(), kEndedWithOk);
    // Closed only after the program has ended, so the file stays held for the whole run.
    CloseHandle(heldByTheGame);
    EXPECT_EQ(ReadTree(gameFolder), before);

    const std::vector<std::string> events = LogEvents();
    // Only the prefix is compared, leaving whatever follows the last ": " unchecked.
    const auto failure = std::find_if(events.begin(), events.end(), [](const std::string& event) {
        return StartsWith(event, "failed at Data\\North.map: could not replace the file: the file is in use by "
                                 "another program: ");
    });
    // On failure prints every event, so the log can be read from the test output.
    ASSERT_NE(failure, events.end()) << ::testing::PrintToString(events);
    // Found before the first change: there is nothing to undo.
    EXPECT_EQ(std::vector<std::string>(failure + 1, events.end()),
              (std::vector<std::string>{
                  "message [ERROR] The installation failed. \\nPlease make sure Quellmar is not running.",
                  "end, exit code 1",
              }));
}

// 2000 files of 16384 bytes, about 31 MiB in all, keep the install busy long enough to be killed
// while it writes. Each file is filled with the low byte of its index, so neighbouring files
// differ.
TEST_F(LogTest, ARunKilledPartWayLeavesWholeLinesUpToTheKill) {
    MakeSupportedGame(gameFolder);
    PackageFiles bulk;
    for (int i = 0; i < 2000; ++i) {
        bulk.emplace_back("Data\\Bulk\\part" + std::to_string(i) + ".bin", std::string(16384, static_cast<char>(i)));
    }
    WritePatch(bulk);
    Launch("/S /LOG=\"" + logPath + "\" /D=" + gameFolder);

    // Killed as soon as files are being written.
    for (const ULONGLONG end = GetTickCount64() + 15000; !app->HasExited(); Sleep(5)) {
        // Read afresh on every pass; the try block covers the moments before the program has
        // created the log.
        std::string text;
        try {
            text = ReadFileBytes(logPath);
        } catch (const std::runtime_error&) {
            // not made yet
        }
        // The raw file is searched with the two leading spaces this line carries there, whereas
        // the events compared below start with "wrote new" itself.
        if (text.find("  wrote new ") != std::string::npos) break;
        // The loop also stops without error if the program exits by itself; the exit code check
        // below then fails.
        if (GetTickCount64() > end) throw DriverError("no file written within 15 s");
    }
    app->Kill();
    // Expects 99, the exit code this test takes a kill to produce; the message covers a run that
    // ended by itself first.
    EXPECT_EQ(app->WaitExit(), 99u) << "the install ended before it could be killed";

    const std::vector<std::string> events = LogEvents();  // every line whole
    ASSERT_FALSE(events.empty());
    // No end line: the run never reached its exit, so the log stops mid-install.
    EXPECT_TRUE(std::none_of(events.begin(), events.end(),
                             [](const std::string& event) { return StartsWith(event, "end, exit code"); }));
    // The last event must be a complete file line, down to its byte count, which shows the kill
    // did not leave half a line behind.
    EXPECT_TRUE(StartsWith(events.back(), "wrote new " + gameFolder + "\\Data\\Bulk\\part")) << events.back();
    EXPECT_NE(events.back().find(".bin, 16384 bytes"), std::string::npos) << events.back();
}

}  // namespace
}  // namespace e2e
