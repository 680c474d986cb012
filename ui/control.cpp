/*
 * Thin wrappers that apply Win32 text and message calls to the bound control's window handle.
 */
#include "ui/control.h"

namespace ui {

std::string Control::Text() const {
    const int length = GetWindowTextLengthA(window);
    // A length of zero, or a failed query, gives an empty string.
    if (length <= 0) return {};
    // One extra byte holds the terminator that GetWindowTextA writes. The string is then cut to
    // the count actually copied.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = GetWindowTextA(window, text.data(), length + 1);
    text.resize(copied > 0 ? static_cast<std::size_t>(copied) : 0);
    return text;
}

void Control::SetText(const std::string& text) const { SetWindowTextA(window, text.c_str()); }

LRESULT Control::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return SendMessageA(window, message, wParam, lParam);
}

}  // namespace ui
