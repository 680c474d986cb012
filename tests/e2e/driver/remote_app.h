// A program under test, started by the driver and watched from outside.
// Every wait is bounded by the step time; the destructor kills the program if
// it still runs, so a failed test leaves nothing behind.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

class RemoteApp {
public:
    // Starts `commandLine` in `workingFolder` (empty: the driver's own).
    RemoteApp(const std::string& commandLine, const std::string& workingFolder, DWORD stepMilliseconds);
    ~RemoteApp();
    RemoteApp(const RemoteApp&) = delete;
    RemoteApp& operator=(const RemoteApp&) = delete;

    // The program's visible dialog-class window with exactly this title.
    HWND WaitWindow(const std::string& title) const;
    // The first of these windows to show; `shown` gets its title.
    HWND WaitAnyWindow(const std::vector<std::string>& titles, std::string& shown) const;
    // True when no visible window of the program has this title any more.
    bool WaitWindowGone(const std::string& title) const;
    // The titles of the program's visible top-level windows.
    std::vector<std::string> VisibleWindowTitles() const;
    // Waits until the program waits for input with none pending, so that
    // what it shows has been painted.
    void WaitIdle() const;
    // The exit code, once the program has ended.
    DWORD WaitExit() const;
    // The same, looking at the program's windows all the while: `shown` gets
    // the class and title of every visible top-level window it ever had.
    DWORD WaitExitWatchingWindows(std::vector<std::string>& shown) const;
    // Ends the program at once, as the system's task manager does.
    void Kill();
    bool HasExited() const;
    DWORD ThreadId() const { return process.dwThreadId; }

private:
    HWND FindWindowTitled(const std::string& title) const;

    PROCESS_INFORMATION process{};
    DWORD step;
};

}  // namespace e2e
