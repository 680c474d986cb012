// Reading and working the controls of another process's dialog. Messages
// that return something are sent with a time limit, so a hung program
// cannot hang the driver; clicks and keys are posted, because they may open
// a modal box that does not return until it is dismissed.
#pragma once
#include <windows.h>

#include <string>

namespace e2e {

HWND Control(HWND dialog, int id);
std::string ReadText(HWND window);
void WriteText(HWND window, const std::string& text);
void Click(HWND button);
// Gives the keyboard focus to a control the way a mouse click does.
void FocusByClick(HWND control);
// The window that has the keyboard focus in the program's thread.
HWND FocusedWindow(DWORD threadId);
// One key press, delivered to whatever has the focus in that thread, as the
// system delivers keyboard input.
void PressKey(DWORD threadId, WORD virtualKey);
// Asks the window to close as its caption's close box does.
void PressCloseBox(HWND window);
int ProgressPosition(HWND progressBar);
int ProgressUpperLimit(HWND progressBar);

}  // namespace e2e
