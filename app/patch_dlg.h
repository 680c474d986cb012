// The patch dialog (template 102): the install folder, "Browse", the
// progress bar, "Cancel" and the default button "Install Patch".
#pragma once
#include <windows.h>

#include <optional>
#include <string>

#include "installer/install_log.h"
#include "installer/patch_source.h"
#include "ui/control.h"
#include "ui/modal_dialog.h"

class CPatchDlg : public ui::ModalDialog {
public:
    // `patch` is what "Install Patch" installs. The folder shown first is
    // `commandLineFolder` when given, else the one the game recorded. What
    // "Install Patch" does goes to `log`.
    CPatchDlg(PatchSource patch, std::optional<std::string> commandLineFolder, InstallLog& log);

protected:
    BOOL OnInitDialog() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void DoDataExchange();
    bool OnPaint();
    HCURSOR OnQueryDragIcon() const;
    void OnCancelButton();
    void OnBrowse();
    void OnInstallPatch();

    ui::Control progressBar;
    ui::Control installPathEdit;
    ui::Control installButton;
    ui::Control cancelButton;
    ui::Control browseButton;
    std::string promptText;
    HICON icon;  // a shared resource icon: never destroyed
    PatchSource patch;
    std::optional<std::string> commandLineFolder;  // /D=
    InstallLog& log;
};
