// A modal dialog made from a dialog template resource. One static dialog
// procedure finds the dialog object through the window and hands every
// message to it, so each dialog is a class with ordinary member handlers.
#pragma once
#include <windows.h>

#include <string>

namespace ui {

class ModalDialog {
public:
    explicit ModalDialog(int templateId);
    virtual ~ModalDialog() = default;
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    // Creates the dialog from its template, centred on the screen, and runs it
    // until EndDialog. Returns the EndDialog result, or -1 when the dialog
    // could not be created.
    INT_PTR DoModal(HWND parent);

    // Ends the modal loop with `result` once the current handler returns.
    void EndDialog(INT_PTR result);

    // A message box owned by this dialog; returns once it has been dismissed.
    int ShowMessageBox(const std::string& text, const std::string& caption, unsigned type);

    HWND Handle() const { return window; }

protected:
    // WM_INITDIALOG, after the window has been centred. The result is the
    // dialog procedure's: TRUE lets the system focus the first tab stop.
    virtual BOOL OnInitDialog() { return TRUE; }

    // Any other message. Returns true when handled, with the dialog
    // procedure's result in `result`; false leaves it to the system.
    virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result);

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    int templateId;
    HWND window = nullptr;
};

}  // namespace ui
