#include "ui/modal_dialog.h"

namespace ui {
namespace {

// The template sets no position style of its own, so the dialog opens in the
// middle of the work area of the monitor it is on.
void CentreOnScreen(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor)) return;
    const RECT& area = monitor.rcWork;
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const int x = area.left + (area.right - area.left - width) / 2;
    const int y = area.top + (area.bottom - area.top - height) / 2;
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

ModalDialog::ModalDialog(int templateId_) : templateId(templateId_) {}

INT_PTR ModalDialog::DoModal(HWND parent) {
    const INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(templateId), parent,
                                           DialogProc, reinterpret_cast<LPARAM>(this));
    window = nullptr;
    return result;
}

void ModalDialog::EndDialog(INT_PTR result) { ::EndDialog(window, result); }

int ModalDialog::ShowMessageBox(const std::string& text, const std::string& caption, unsigned type) {
    return ::MessageBoxA(window, text.c_str(), caption.c_str(), type);
}

bool ModalDialog::OnMessage(UINT message, WPARAM wParam, LPARAM, INT_PTR&) {
    // The old class library's defaults: OK and Cancel end the dialog with
    // their own ids. Escape and the close box arrive as IDCANCEL.
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED &&
        (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(LOWORD(wParam));
        return true;
    }
    return false;
}

INT_PTR CALLBACK ModalDialog::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<ModalDialog*>(lParam);
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        self->window = dialog;
        CentreOnScreen(dialog);
        return self->OnInitDialog();
    }
    // Messages sent before WM_INITDIALOG (WM_SETFONT and the like) find no
    // object yet and go to the system's defaults.
    auto* self = reinterpret_cast<ModalDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
    if (self == nullptr) return FALSE;
    INT_PTR result = FALSE;
    if (!self->OnMessage(message, wParam, lParam, result)) return FALSE;
    return result;
}

}  // namespace ui
