/*
 * Remembers the most recently constructed Application in a file-local pointer, which is cleared
 * only when that same object is destroyed.
 */
#include "ui/application.h"

namespace ui {
namespace {
Application* current = nullptr;
}

Application::Application() { current = this; }

Application::~Application() {
    if (current == this) current = nullptr;
}

Application* Application::Current() { return current; }

int RunApplication() {
    Application* app = Application::Current();
    if (app == nullptr) return 0;
    app->InitInstance();
    // The result is exitCode; the BOOL that InitInstance returns is not used here.
    return app->exitCode;
}

}  // namespace ui
