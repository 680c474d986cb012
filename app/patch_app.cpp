#include "app/patch_app.h"

#include <commctrl.h>

#include <optional>
#include <string>

#include "app/patch_dlg.h"
#include "app/recorded_folder.h"
#include "installer/installer_messages.h"
#include "launch/command_line.h"
#include "launch/exit_codes.h"
#include "launch/file_log.h"
#include "launch/silent_run.h"
#include "launch/usage.h"
#include "installer/patch_source.h"
#include "platform/program_path.h"

CPatchApp theApp;

namespace {

// The absolute form of `name` against the current directory as it is now;
// `name` itself when that cannot be had.
std::string FullPathNow(const char* name) {
    const DWORD needed = GetFullPathNameA(name, 0, nullptr, nullptr);
    if (needed == 0) return name;
    std::string path(needed, '\0');
    const DWORD length = GetFullPathNameA(name, needed, path.data(), nullptr);
    if (length == 0 || length >= needed) return name;
    path.resize(length);
    return path;
}

// A message box of its own (no dialog exists yet), unless the run is silent.
void Tell(const CommandLine& commandLine, const std::string& text, const char* caption, UINT type) {
    if (!commandLine.silent) MessageBoxA(nullptr, text.c_str(), caption, type);
}

// The folder of a silent run: /D=, else the one the game recorded; nothing
// when neither names one.
std::optional<std::string> SilentFolder(const CommandLine& commandLine, InstallLog& log) {
    if (commandLine.folder) {
        log.Event("game folder from /D=: " + *commandLine.folder);
        return commandLine.folder;
    }
    const std::optional<std::string> recorded = RecordedInstallFolder();
    // An empty value names no folder: the check would look at the root of
    // whatever drive is current.
    if (!recorded || recorded->empty()) {
        log.Event("no game folder: /D= names none and the game's settings record none");
        return std::nullopt;
    }
    log.Event("game folder from the game's settings: " + *recorded);
    return recorded;
}

}  // namespace

BOOL CPatchApp::InitInstance() {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS;
    InitCommonControlsEx(&controls);

    const std::string wholeLine = GetCommandLineA();
    const CommandLine commandLine = ParseCommandLine(wholeLine);
    std::optional<FileInstallLog> fileLog;
    if (commandLine.logFile) fileLog.emplace(*commandLine.logFile);
    InstallLog& log = fileLog ? static_cast<InstallLog&>(*fileLog) : NoInstallLog();
    log.Event("The Quellmar 1.01 Patch, version " QP_VERSION);
    log.Event("command line: " + wholeLine);

    if (fileLog && !fileLog->IsOpen()) {
        Tell(commandLine, "The log file cannot be created:\n" + *commandLine.logFile, installer_messages::kErrorCaption,
             MB_ICONERROR);
        exitCode = exit_codes::kBadCommandLine;
        return FALSE;
    }
    exitCode = Run(commandLine, log);
    log.Event("end, exit code " + std::to_string(exitCode));
    return FALSE;
}

int CPatchApp::Run(const CommandLine& commandLine, InstallLog& log) {
    using namespace installer_messages;
    if (!commandLine.problem.empty()) {
        log.Event("bad command line: " + commandLine.problem);
        Tell(commandLine, "The command line is not understood: " + commandLine.problem + "\n\n" + kUsageText,
             kErrorCaption, MB_ICONERROR);
        return exit_codes::kBadCommandLine;
    }
    if (commandLine.usage) {
        Tell(commandLine, kUsageText, kSuccessCaption, MB_ICONINFORMATION);
        return exit_codes::kUsageShown;
    }

    // The package this file carries, when it is a bundle; otherwise
    // "Patch.box" in the folder the installer was started from, whatever the
    // current directory becomes later. An own path that cannot be had leaves
    // the bundle question open, and so counts as a damaged bundle.
    std::string programPath;
    platform::OwnProgramPath(&programPath);
    const PatchSource patch = FindPatchSource(programPath, FullPathNow("Patch.box"));
    log.Event(DescribePatchSource(patch));
    if (commandLine.silent) {
        // The system must not show anything either: a folder on a drive with
        // no disk in it would otherwise bring up its "no disk" box.
        SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
        const std::optional<std::string> folder = SilentFolder(commandLine, log);
        return folder ? RunSilently(*folder, patch, log) : exit_codes::kBadCommandLine;
    }

    CPatchDlg dialog(patch, commandLine.folder, log);
    mainWindow = &dialog;
    // The process ends with how the dialog ended: 1 (IDOK) after "Cancel" or
    // an outcome of "Install Patch", 2 (IDCANCEL) after Escape or the close
    // box, -1 when the dialog could not be created.
    const int ended = static_cast<int>(dialog.DoModal(nullptr));
    mainWindow = nullptr;
    return ended;
}
