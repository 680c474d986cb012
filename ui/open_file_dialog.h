// The system's common open-file dialog, owned by the application's main
// window, which stays disabled while it is up.
#pragma once
#include <windows.h>

#include <optional>
#include <string>

namespace ui {

struct OpenFileRequest {
    const char* title = nullptr;
    const char* initialFolder = nullptr;
    // Shown in the file-name box; it must fit the dialog's MAX_PATH buffer.
    std::string initialFileName;
    DWORD flags = 0;
};

// The full path the user confirmed; nothing after a cancel, the close box, or
// a failure of the dialog (a choice too long for MAX_PATH among them).
std::optional<std::string> ChooseFileToOpen(const OpenFileRequest& request);

}  // namespace ui
