/*
 * Runs the patch dialog. When the dialog opens, it binds the controls, sets the icons, fills in
 * the folder and puts back an interrupted install into that folder. Its buttons end the dialog,
 * browse for a folder or run "Install Patch". Installer code reaches the dialog through a
 * short-lived adapter that forwards message boxes, progress-bar messages and the dialog's end.
 */
#include "app/patch_dlg.h"

#include <cstring>
#include <utility>

#include "app/browse_for_folder.h"
#include "app/minimised_icon.h"
#include "app/recorded_folder.h"
#include "installer/install_patch.h"
#include "installer/installer_dialog.h"
#include "installer/logged_dialog.h"
#include "res/resource_ids.h"

namespace {

// What "Install Patch" sees of the dialog: its message boxes, its progress
// bar and its end.
class InstallerDialogAdapter : public InstallerDialog {
public:
    // Holds references only: each adapter lives on the stack of one handler, inside the dialog's
    // lifetime.
    InstallerDialogAdapter(ui::ModalDialog& dialog_, const ui::Control& progressBar_)
        : dialog(dialog_), progressBar(progressBar_) {}

    void ShowMessage(const std::string& text, const std::string& caption, unsigned type) override {
        dialog.ShowMessageBox(text, caption, type);
    }
    void SendProgress(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override {
        progressBar.Send(message, wParam, lParam);
    }
    void EndDialog(int result) override { dialog.EndDialog(result); }

private:
    ui::ModalDialog& dialog;
    const ui::Control& progressBar;
};

}  // namespace

// The icon comes from the program's own resources; the prompt text is kept here and set into the
// dialog when its controls are bound.
CPatchDlg::CPatchDlg(PatchSource patch_, std::optional<std::string> commandLineFolder_, InstallLog& log_)
    : ui::ModalDialog(IDD_PATCH_DIALOG),
      promptText("Please select the directory where Quellmar is installed"),
      icon(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME))),
      patch(std::move(patch_)),
      commandLineFolder(std::move(commandLineFolder_)),
      log(log_) {}

void CPatchDlg::DoDataExchange() {
    const HWND dialog = Handle();
    progressBar.Bind(dialog, IDC_PROGRESS);
    installPathEdit.Bind(dialog, IDC_INSTALL_PATH);
    installButton.Bind(dialog, IDC_INSTALL);
    cancelButton.Bind(dialog, IDC_CANCEL_PATCH);
    browseButton.Bind(dialog, IDC_BROWSE);
    SetDlgItemTextA(dialog, IDC_PROMPT, promptText.c_str());
}

BOOL CPatchDlg::OnInitDialog() {
    DoDataExchange();
    SendMessageA(Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageA(Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));

    const std::optional<std::string> shown = commandLineFolder ? commandLineFolder : RecordedInstallFolder();
    installPathEdit.SetText(shown ? shown->c_str() : "c:\\");
    // An install into the prefilled folder that was interrupted is put back
    // before the dialog shows (when a file it needs is in use, the program
    // ends here after saying so).
    InstallerDialogAdapter adapter(*this, progressBar);
    LoggedDialog logged(adapter, log);
    RecoverInterruptedInstall(logged, installPathEdit.Text(), log);
    return TRUE;  // focus on the first tab stop, "Install Patch"
}

// Only clicks on the three own buttons are handled here; every other message or notification goes
// to the base dialog.
bool CPatchDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    switch (message) {
    case WM_PAINT:
        return OnPaint();
    case WM_QUERYDRAGICON:
        result = reinterpret_cast<INT_PTR>(OnQueryDragIcon());
        return true;
    case WM_HELP:
        // The program has no help text of its own: F1 shows nothing.
        result = TRUE;
        return true;
    case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED) break;
        switch (LOWORD(wParam)) {
        case IDC_CANCEL_PATCH:
            OnCancelButton();
            return true;
        case IDC_BROWSE:
            OnBrowse();
            return true;
        case IDC_INSTALL:
            OnInstallPatch();
            return true;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return ui::ModalDialog::OnMessage(message, wParam, lParam, result);
}

bool CPatchDlg::OnPaint() {
    const HWND dialog = Handle();
    // When the dialog is not minimised, returning false lets the base class paint as usual.
    if (!IsIconic(dialog)) return false;

    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(dialog, &paint);
    // The icon's background is erased first, then the icon is drawn centred in the client area.
    SendMessageA(dialog, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    RECT client{};
    GetClientRect(dialog, &client);
    const IconPosition at = MinimisedIconPosition(client.right - client.left, client.bottom - client.top,
                                                  GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
    DrawIcon(dc, at.x, at.y, icon);
    EndPaint(dialog, &paint);
    return true;
}

HCURSOR CPatchDlg::OnQueryDragIcon() const { return icon; }

// Ends with IDOK, so the exit code after Cancel is 1, the same as after an install outcome.
void CPatchDlg::OnCancelButton() { EndDialog(IDOK); }

void CPatchDlg::OnBrowse() {
    char folder[MAX_PATH];
    // At most 259 characters plus the NUL fit the MAX_PATH buffer; a 300-character text keeps only
    // its first 259.
    const std::string text = installPathEdit.Text().substr(0, MAX_PATH - 1);
    std::memcpy(folder, text.c_str(), text.size() + 1);
    // The buffer is both start and result; on a cancel it stays as copied, so the edit gets back
    // its own, possibly shortened, text.
    BrowseForFolder(folder, "Select Quellmar Directory", folder);
    installPathEdit.SetText(folder);
}

void CPatchDlg::OnInstallPatch() {
    InstallerDialogAdapter dialog(*this, progressBar);
    InstallPatch(dialog, installPathEdit.Text(), patch, log);
}
