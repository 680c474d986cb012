/*
 * Starts the program under test with CreateProcess and keeps its PROCESS_INFORMATION, through
 * which every other method watches it. Window lookups enumerate the process's visible top-level
 * windows and match dialog-class windows by exact title. Each wait polls until the step time runs
 * out and then throws DriverError; most also throw early if the program ends first. Destruction
 * kills a program that still runs and then closes both handles.
 */
#include "tests/e2e/driver/remote_app.h"

#include <algorithm>

#include "tests/e2e/driver/driver_error.h"

namespace e2e {
namespace {

constexpr DWORD kPollMilliseconds = 25;

PROCESS_INFORMATION Start(const std::string& commandLine, const std::string& workingFolder) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // CreateProcessA may write into its command-line buffer, so it gets a modifiable copy.
    std::string mutableLine = commandLine;
    if (!CreateProcessA(nullptr, mutableLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        workingFolder.empty() ? nullptr : workingFolder.c_str(), &startup, &started)) {
        throw DriverError("cannot start " + commandLine + " (error " + std::to_string(GetLastError()) + ")");
    }
    return started;
}

// The visible top-level windows of one process, in the system's z-order.
std::vector<HWND> VisibleWindowsOf(DWORD processId) {
    struct Search {
        DWORD processId;
        std::vector<HWND> windows;
    } search{processId, {}};
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto* s = reinterpret_cast<Search*>(parameter);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            // The owning process id is compared, so windows of every thread of the program count,
            // and hidden ones do not.
            if (owner == s->processId && IsWindowVisible(window)) s->windows.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.windows;
}

std::string WindowText(HWND window) {
    // Longer titles are cut to 511 characters, so an exact match needs a shorter title.
    char text[512] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string ClassName(HWND window) {
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

}  // namespace

RemoteApp::RemoteApp(const std::string& commandLine, const std::string& workingFolder, DWORD stepMilliseconds)
    : process(Start(commandLine, workingFolder)), step(stepMilliseconds) {}

RemoteApp::~RemoteApp() {
    Kill();
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

void RemoteApp::Kill() {
    if (HasExited()) return;
    // Exit code 99 marks a killed program. The wait of up to 5 seconds lets it actually end before
    // the destructor closes the handles.
    TerminateProcess(process.hProcess, 99);
    WaitForSingleObject(process.hProcess, 5000);
}

bool RemoteApp::HasExited() const { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; }

HWND RemoteApp::FindWindowTitled(const std::string& title) const {
    for (HWND window : VisibleWindowsOf(process.dwProcessId)) {
        // "#32770" is the system's dialog class, so dialogs and message boxes match, while other
        // top-level windows with the same title do not.
        if (ClassName(window) == "#32770" && WindowText(window) == title) return window;
    }
    return nullptr;
}

std::vector<std::string> RemoteApp::VisibleWindowTitles() const {
    std::vector<std::string> titles;
    for (HWND window : VisibleWindowsOf(process.dwProcessId)) titles.push_back(WindowText(window));
    return titles;
}

HWND RemoteApp::WaitWindow(const std::string& title) const {
    std::string shown;
    return WaitAnyWindow({title}, shown);
}

HWND RemoteApp::WaitAnyWindow(const std::vector<std::string>& titles, std::string& shown) const {
    // The deadline is fixed on entry. Each round tries every title in the given order, so when two
    // windows are showing at once, the earlier title in the list wins.
    for (const ULONGLONG end = GetTickCount64() + step; GetTickCount64() < end; Sleep(kPollMilliseconds)) {
        for (const std::string& title : titles) {
            if (HWND window = FindWindowTitled(title)) {
                shown = title;
                return window;
            }
        }
        // Checking for exit after each search ends the wait with a clear error instead of letting
        // the whole step time run out.
        if (HasExited()) throw DriverError("the program ended while waiting for the window \"" + titles[0] + "\"");
    }
    throw DriverError("no window \"" + titles[0] + "\" within " + std::to_string(step) + " ms");
}

bool RemoteApp::WaitWindowGone(const std::string& title) const {
    for (const ULONGLONG end = GetTickCount64() + step; GetTickCount64() < end; Sleep(kPollMilliseconds)) {
        // Returns false rather than throwing when the window stays; the caller decides what that
        // means.
        if (FindWindowTitled(title) == nullptr) return true;
    }
    return false;
}

void RemoteApp::WaitIdle() const {
    if (WaitForInputIdle(process.hProcess, step) != 0) throw DriverError("the program stayed busy");
    Sleep(150);  // the last WM_PAINT may follow the moment of idleness
}

DWORD RemoteApp::WaitExitWatchingWindows(std::vector<std::string>& shown) const {
    // A short poll: a window that shows even briefly is seen. A message box
    // or a dialog would stay until answered, and the wait would run out.
    for (const ULONGLONG end = GetTickCount64() + step; GetTickCount64() < end; Sleep(5)) {
        for (HWND window : VisibleWindowsOf(process.dwProcessId)) {
            const std::string seen = ClassName(window) + " \"" + WindowText(window) + "\"";
            // Each distinct class-and-title pair is kept once, in the order it was first seen.
            if (std::find(shown.begin(), shown.end(), seen) == shown.end()) shown.push_back(seen);
        }
        // Once the process has exited, WaitExit returns at once with its exit code.
        if (HasExited()) return WaitExit();
    }
    std::string windows;
    for (const std::string& window : shown) windows += " " + window;
    throw DriverError("the program did not end within " + std::to_string(step) + " ms; its windows:" + windows);
}

DWORD RemoteApp::WaitExit() const {
    if (WaitForSingleObject(process.hProcess, step) != WAIT_OBJECT_0) {
        throw DriverError("the program did not end within " + std::to_string(step) + " ms");
    }
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    return code;
}

}  // namespace e2e
