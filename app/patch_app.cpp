#include "app/patch_app.h"

#include <commctrl.h>

#include <string>

#include "app/patch_dlg.h"

CPatchApp theApp;

namespace {

// The absolute form of `name` against the current directory as it is now;
// `name` itself when that cannot be had.
std::string FullPathNow(const char* name) {
    const DWORD needed = GetFullPathNameA(name, 0, nullptr, nullptr);
    if (needed == 0) return name;
    std::string path(needed, '\0');
    const DWORD length = GetFullPathNameA(name, needed, path.data(), nullptr);
    if (length == 0 || length >= needed) return name;
    path.resize(length);
    return path;
}

}  // namespace

BOOL CPatchApp::InitInstance() {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS;
    InitCommonControlsEx(&controls);

    // "Patch.box" is the one in the folder the installer was started from,
    // whatever the current directory becomes later.
    CPatchDlg dialog(FullPathNow("Patch.box"));
    mainWindow = &dialog;
    // The process ends with how the dialog ended: 1 (IDOK) after "Cancel" or
    // an outcome of "Install Patch", 2 (IDCANCEL) after Escape or the close
    // box, -1 when the dialog could not be created.
    exitCode = static_cast<int>(dialog.DoModal(nullptr));
    mainWindow = nullptr;
    return FALSE;
}
