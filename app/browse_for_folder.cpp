#include "app/browse_for_folder.h"

#include <commdlg.h>

#include <cstring>

#include "app/browse_paths.h"
#include "ui/open_file_dialog.h"

BOOL BrowseForFolder(char* out, const char* title, const char* initialPath) {
    // Read whole now: `out` may be the same buffer and is written only after
    // the dialog has closed.
    const std::string startFolder = initialPath;

    ui::OpenFileRequest request;
    request.title = title;
    request.initialFolder = startFolder.c_str();
    request.initialFileName = ProposedFileName(startFolder).value_or("");
    // No existence test, so the placeholder "(none)" can be confirmed. The
    // current directory must not follow the user around: "Patch.box" is
    // looked for where the program started.
    request.flags = OFN_HIDEREADONLY | OFN_NOTESTFILECREATE | OFN_NOCHANGEDIR | OFN_EXPLORER | OFN_ENABLESIZING;

    const std::optional<std::string> chosen = ui::ChooseFileToOpen(request);
    if (!chosen) return FALSE;
    const std::optional<std::string> folder = FolderOfChoice(*chosen);
    if (!folder) return FALSE;
    std::memcpy(out, folder->c_str(), folder->size() + 1);
    return TRUE;
}
