/*
 * Works another process's windows through messages: it reads and writes control text, clicks,
 * moves the focus, presses keys and reads progress bars. Queries are sent with a 5-second bound,
 * so a hung program gives a DriverError instead of a hang. Actions are posted, so they return
 * before the program has handled them, and callers must wait afterwards.
 */
#include "tests/e2e/driver/remote_controls.h"

#include <commctrl.h>

#include <vector>

#include "tests/e2e/driver/driver_error.h"

namespace e2e {
namespace {

LRESULT SendBounded(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    // With SMTO_ABORTIFHUNG the call also returns at once, with a failure, if the system already
    // counts the window as hung.
    if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &result)) {
        throw DriverError("the program did not answer message " + std::to_string(message));
    }
    return static_cast<LRESULT>(result);
}

void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!PostMessageA(window, message, wParam, lParam)) throw DriverError("cannot post to the program's window");
}

}  // namespace

HWND Control(HWND dialog, int id) {
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr) throw DriverError("no control " + std::to_string(id));
    return control;
}

std::string ReadText(HWND window) {
    // WM_GETTEXT, not GetWindowText: that one does not read the edit
    // controls of other processes.
    const auto length = static_cast<std::size_t>(SendBounded(window, WM_GETTEXTLENGTH, 0, 0));
    // One extra char holds the terminating null, which WM_GETTEXT's wParam counts.
    std::vector<char> text(length + 1, '\0');
    SendBounded(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    return text.data();
}

void WriteText(HWND window, const std::string& text) {
    SendBounded(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void Click(HWND button) { Post(button, BM_CLICK, 0, 0); }

void FocusByClick(HWND control) {
    // Posts a press and a release at client point (2, 2), inside the control's top-left corner.
    Post(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    Post(control, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

HWND FocusedWindow(DWORD threadId) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(threadId, &info)) throw DriverError("cannot read the program's focus");
    return info.hwndFocus;
}

void PressKey(DWORD threadId, WORD virtualKey) {
    HWND target = FocusedWindow(threadId);
    if (target == nullptr) throw DriverError("no window of the program has the focus");
    const UINT scanCode = MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC);
    // Repeat count 1 sits in the low word and the scan code in bits 16 to 23. Key-up adds bit 30
    // (previously down) and bit 31 (being released).
    const LPARAM down = static_cast<LPARAM>(1 | scanCode << 16);
    Post(target, WM_KEYDOWN, virtualKey, down);
    Post(target, WM_KEYUP, virtualKey, down | static_cast<LPARAM>(0xC0000000u));
}

void PressCloseBox(HWND window) { Post(window, WM_SYSCOMMAND, SC_CLOSE, 0); }

int ProgressPosition(HWND progressBar) { return static_cast<int>(SendBounded(progressBar, PBM_GETPOS, 0, 0)); }

int ProgressUpperLimit(HWND progressBar) {
    // With FALSE as wParam, PBM_GETRANGE returns the upper limit.
    return static_cast<int>(SendBounded(progressBar, PBM_GETRANGE, FALSE, 0));
}

}  // namespace e2e
