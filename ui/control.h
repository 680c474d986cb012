// A child control of a dialog, bound by its id once the dialog exists.
#pragma once
#include <windows.h>

#include <string>

namespace ui {

class Control {
public:
    void Bind(HWND dialog, int id) { window = GetDlgItem(dialog, id); }
    HWND Handle() const { return window; }

    // The whole text, however long.
    std::string Text() const;
    void SetText(const std::string& text) const;
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) const;

private:
    HWND window = nullptr;
};

}  // namespace ui
