// The patch dialog (template 102): the install folder, "Browse", the
// progress bar, "Cancel" and the default button "Install Patch".
#pragma once
#include <windows.h>

#include <string>

#include "ui/control.h"
#include "ui/modal_dialog.h"

class CPatchDlg : public ui::ModalDialog {
public:
    // `packagePath` is where "Install Patch" reads the package from.
    explicit CPatchDlg(std::string packagePath);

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
    std::string packagePath;
};
