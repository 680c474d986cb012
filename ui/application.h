// The program's one application object and the start-up that runs it: the
// part of the old class library's start-up that this program relies on.
#pragma once
#include <windows.h>

namespace ui {

class ModalDialog;

class Application {
public:
    // Registers this object as the program's one application object.
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs the program's work; FALSE ends the program at once (no message loop).
    virtual BOOL InitInstance() = 0;

    static Application* Current();

    // The window that owns the common dialogs the program opens, or null.
    ModalDialog* mainWindow = nullptr;
    // What the process returns when InitInstance has finished.
    int exitCode = 0;
};

// Calls InitInstance of the registered application object and returns its
// exitCode; 0 when no object is registered.
int RunApplication();

}  // namespace ui
