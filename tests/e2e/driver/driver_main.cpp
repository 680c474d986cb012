// qp_driver: works a program's dialogs from outside, step by step, for the
// demo and for quick checks by hand; and keeps Wine's desktop alive for a
// test session.
//
//   qp_driver [-t STEP_MS] COMMAND...
//     run CMDLINE        start the program in the current folder
//     win TITLE          wait for its dialog with this title
//     gone TITLE         wait until no window has this title
//     gettext ID         print a control's text     settext ID TEXT
//     click ID           press a button             key RETURN|ESCAPE|TAB|F1
//     focus ID           click into a control       (keys go to the focus)
//     close              the dialog's close box     getpos ID / waitpos ID N
//     box CAPTION[|...]  wait for a message box with one of these captions,
//                        print its caption, text and icon
//     ok                 press OK in that box       shot PNG_PATH
//     exit               wait for the program's end and return its exit code
//     hold               keep Wine's desktop process alive; never returns
//
// Every wait is bounded by STEP_MS (default 15000). On any failure the
// driver prints why, kills the program and exits with 124.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/driver/driver_error.h"
#include "tests/e2e/driver/message_box.h"
#include "tests/e2e/driver/remote_app.h"
#include "tests/e2e/driver/remote_controls.h"
#include "tests/e2e/driver/screenshot.h"

namespace {

ULONGLONG startTime = GetTickCount64();

void Log(const std::string& line) {
    std::printf("[%6llu ms] %s\n", GetTickCount64() - startTime, line.c_str());
    std::fflush(stdout);
}

[[noreturn]] void Hold() {
    CreateWindowA("STATIC", "hold", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    for (MSG message;;) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1000, QS_ALLINPUT);
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    }
}

WORD KeyNamed(const std::string& name) {
    if (name == "RETURN") return VK_RETURN;
    if (name == "ESCAPE") return VK_ESCAPE;
    if (name == "TAB") return VK_TAB;
    if (name == "F1") return VK_F1;
    throw e2e::DriverError("unknown key " + name);
}

std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = '|';
    }
    return text;
}

std::vector<std::string> SplitAtBars(const std::string& list) {
    std::vector<std::string> parts;
    for (std::size_t start = 0, bar; start <= list.size(); start = bar + 1) {
        bar = list.find('|', start);
        if (bar == std::string::npos) bar = list.size();
        parts.push_back(list.substr(start, bar - start));
    }
    return parts;
}

class Session {
public:
    explicit Session(DWORD step_) : step(step_) {}

    // Runs the command at args[i] and returns how many arguments it used.
    int Run(int count, char** args, int i) {
        const std::string command = args[i];
        auto argument = [&](int k) -> std::string {
            if (i + k >= count) throw e2e::DriverError(command + " needs more arguments");
            return args[i + k];
        };
        if (command == "run") {
            app = std::make_unique<e2e::RemoteApp>(argument(1), "", step);
            return 2;
        }
        if (command == "hold") Hold();
        if (command == "shot") {
            if (app && !app->HasExited()) app->WaitIdle();
            Log(std::string(e2e::SaveScreenshot(argument(1)) ? "shot " : "no shot ") + argument(1));
            return 2;
        }
        if (!app) throw e2e::DriverError(command + " before run");
        if (command == "win") {
            dialog = app->WaitWindow(argument(1));
            Log("win [" + argument(1) + "]");
            return 2;
        }
        if (command == "gone") {
            if (!app->WaitWindowGone(argument(1))) throw e2e::DriverError("the window \"" + argument(1) + "\" stayed");
            return 2;
        }
        if (command == "box") {
            std::string shown;
            box = app->WaitAnyWindow(SplitAtBars(argument(1)), shown);
            app->WaitIdle();
            const e2e::MessageBoxView view = e2e::ReadMessageBox(box);
            Log("box [" + view.caption + "] icon=" + e2e::IconName(view.icon) + " text=[" + OneLine(view.text) + "]");
            return 2;
        }
        if (command == "ok") {
            e2e::DismissMessageBox(Current(box, "box"));
            return 1;
        }
        if (command == "exit") {
            const DWORD code = app->WaitExit();
            Log("exitcode=" + std::to_string(code));
            std::exit(static_cast<int>(code));
        }
        HWND window = Current(dialog, "win");
        if (command == "gettext") {
            const std::string id = argument(1);
            Log("gettext " + id + "=[" + e2e::ReadText(e2e::Control(window, std::atoi(id.c_str()))) + "]");
            return 2;
        }
        if (command == "settext") {
            e2e::WriteText(e2e::Control(window, std::atoi(argument(1).c_str())), argument(2));
            return 3;
        }
        if (command == "click") {
            e2e::Click(e2e::Control(window, std::atoi(argument(1).c_str())));
            return 2;
        }
        if (command == "focus") {
            e2e::FocusByClick(e2e::Control(window, std::atoi(argument(1).c_str())));
            return 2;
        }
        if (command == "key") {
            e2e::PressKey(app->ThreadId(), KeyNamed(argument(1)));
            return 2;
        }
        if (command == "close") {
            e2e::PressCloseBox(window);
            return 1;
        }
        if (command == "getpos") {
            const std::string id = argument(1);
            Log("pos " + id + "=" + std::to_string(e2e::ProgressPosition(e2e::Control(window, std::atoi(id.c_str())))));
            return 2;
        }
        if (command == "waitpos") {
            HWND bar = e2e::Control(window, std::atoi(argument(1).c_str()));
            const int wanted = std::atoi(argument(2).c_str());
            int position = 0;
            for (const ULONGLONG end = GetTickCount64() + step; (position = e2e::ProgressPosition(bar)) < wanted;
                 Sleep(20)) {
                if (GetTickCount64() > end) throw e2e::DriverError("progress stayed below " + argument(2));
            }
            Log("pos " + argument(1) + "=" + std::to_string(position));
            return 3;
        }
        throw e2e::DriverError("unknown command " + command);
    }

private:
    static HWND Current(HWND window, const char* command) {
        if (window == nullptr) throw e2e::DriverError(std::string("no window yet: use ") + command + " first");
        return window;
    }

    DWORD step;
    std::unique_ptr<e2e::RemoteApp> app;
    HWND dialog = nullptr;
    HWND box = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    int i = 1;
    DWORD step = 15000;
    if (argc > 2 && std::string(argv[1]) == "-t") {
        step = static_cast<DWORD>(std::atol(argv[2]));
        i = 3;
    }
    Session session(step);
    try {
        while (i < argc) i += session.Run(argc, argv, i);
    } catch (const e2e::DriverError& error) {
        Log(std::string("FAIL ") + error.what());
        return 124;  // leaving main ends the session, which kills the program
    }
    return 0;
}
