// What a message box shows: caption, text, buttons, owner and icon. The icon
// is read off the screen and matched against the system's standard icons,
// since another process's icon handle cannot be inspected.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

enum class BoxIcon { None, Error, Information, Warning, Question, Unrecognised };
const char* IconName(BoxIcon icon);

struct MessageBoxView {
    HWND owner = nullptr;
    std::string caption;
    std::string text;
    std::vector<std::string> buttons;  // the visible ones
    BoxIcon icon = BoxIcon::None;
};

MessageBoxView ReadMessageBox(HWND box);
// Presses the box's OK button and waits until the box has gone.
void DismissMessageBox(HWND box);

}  // namespace e2e
