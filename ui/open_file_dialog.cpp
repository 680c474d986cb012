/*
 * Seeds a MAX_PATH buffer with the requested file name, runs the system open dialog over it, and
 * returns the buffer's path only when the dialog succeeds.
 */
#include "ui/open_file_dialog.h"

#include <commdlg.h>

#include <cstring>

#include "ui/application.h"
#include "ui/modal_dialog.h"

namespace ui {

std::optional<std::string> ChooseFileToOpen(const OpenFileRequest& request) {
    char fileName[MAX_PATH] = "";
    // A name of MAX_PATH characters or more is skipped, leaving the box empty; the extra byte
    // copies the terminator.
    if (request.initialFileName.size() < sizeof fileName) {
        std::memcpy(fileName, request.initialFileName.c_str(), request.initialFileName.size() + 1);
    }

    const Application* app = Application::Current();
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    // With no current application or main window, the dialog has no owner.
    dialog.hwndOwner = app != nullptr && app->mainWindow != nullptr ? app->mainWindow->Handle() : nullptr;
    dialog.lpstrFile = fileName;
    dialog.nMaxFile = sizeof fileName;
    dialog.lpstrInitialDir = request.initialFolder;
    dialog.lpstrTitle = request.title;
    dialog.lpstrDefExt = "";
    dialog.Flags = request.flags;
    if (!GetOpenFileNameA(&dialog)) return std::nullopt;
    return std::string(fileName);
}

}  // namespace ui
